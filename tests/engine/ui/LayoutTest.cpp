/*
 * Checks where the layout groups put their children and how large they make them, in canvas units
 * with y counted up from the bottom of a 1080 high canvas. Each test builds a small tree, calls
 * PrepareFrame to run the layout and then compares world rects. Any change to the tree or to a
 * group's settings needs another PrepareFrame before the rects are read again. The list tests
 * share one vertical group, the others build their own.
 */
#include "UiTestSupport.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace uitest;
using eng::RectTransform;
using eng::UiRect;

namespace {

// A 600-wide list at the top-left of the canvas, its rows 100 high.
class ListTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas("Canvas");
    list = SceneObject::Create("List", canvas);
    RectTransform* r = list->AddComponent<RectTransform>();
    r->Place({0, 1}, {0, 0}, {600, 1000});
    group = list->AddComponent<eng::VerticalLayoutGroup>();
    group->spacing = 10;
    // The first two values are the sides and take 40 off the width; the last two are top and
    // bottom.
    group->padding = {20, 20, 5, 5};
  }
  // The width of 50 is there to be overridden: the group stretches rows to 560 and keeps their
  // height of 100.
  SceneObject* Row(const std::string& name) { return MakeRect(name, list, {0, 0}, {50, 100}); }
  // Each row's top, measured down from the top of the canvas.
  std::vector<std::pair<std::string, float>> Tops() {
    // Runs the layout first, so callers can change the list and call Tops() again straight away.
    ui.PrepareFrame();
    std::vector<std::pair<std::string, float>> out;
    for (eng::Transform* t : list->transform().children())
      if (t->gameObject().activeInHierarchy())
        out.push_back({t->gameObject().name(), 1080.f - RectTransform::Of(t->gameObject())->GetWorldRect().yMax()});
    return out;
  }
  using Tops_t = std::vector<std::pair<std::string, float>>;

  SceneObject* canvas = nullptr;
  SceneObject* list = nullptr;
  eng::VerticalLayoutGroup* group = nullptr;
};

}  // namespace

TEST_F(ListTest, StacksActiveChildrenInSiblingOrder) {
  SceneObject* a = Row("A");
  SceneObject* b = Row("B");
  Row("C");
  // Each row starts 110 below the one before, its height of 100 plus the spacing of 10, with the
  // first at the top padding of 5.
  EXPECT_EQ(Tops(), (Tops_t{{"A", 5}, {"B", 115}, {"C", 225}}));
  // Full width less padding, own height.
  EXPECT_EQ(RectTransform::Of(*a)->GetWorldRect(), (UiRect{20, 975, 560, 100}));

  b->SetActive(false);  // no gap where it was
  EXPECT_EQ(Tops(), (Tops_t{{"A", 5}, {"C", 115}}));
  b->SetActive(true);
  a->transform().SetAsLastSibling();
  EXPECT_EQ(Tops(), (Tops_t{{"B", 5}, {"C", 115}, {"A", 225}}));
  // From B, C, A this moves A from index 2 to 1 and pushes C down a slot.
  a->transform().SetSiblingIndex(1);
  EXPECT_EQ(Tops(), (Tops_t{{"B", 5}, {"A", 115}, {"C", 225}}));
}

TEST_F(ListTest, ClonedCardJoinsTheEndAndIgnoredOnesStayPut) {
  SceneObject* card = Row("Card");
  Row("Other");
  SceneObject* free = MakeRect("Badge", list, {0, 0}, {30, 30});
  free->AddComponent<eng::LayoutElement>()->ignoreLayout = true;
  SceneObject* clone = SceneObject::Instantiate(*card, list);
  // The badge still counts as a sibling at index 2, so the clone gets index 3.
  EXPECT_EQ(clone->transform().GetSiblingIndex(), 3);
  // The clone takes the third slot, 225, as the badge uses none. The badge stays centred in the
  // 1000 high list: 500 less half its height of 30 gives 485.
  EXPECT_EQ(Tops(), (Tops_t{{"Card", 5}, {"Other", 115}, {"Badge", 485}, {"Card(Clone)", 225}}));
}

TEST_F(ListTest, ContentSizeFitterGrowsWithTheList) {
  auto* fit = list->AddComponent<eng::ContentSizeFitter>();
  fit->verticalFit = eng::FitMode::PreferredSize;
  ui.PrepareFrame();
  EXPECT_FLOAT_EQ(RectTransform::Of(*list)->size().y, 10.f);  // padding only
  for (int i = 0; i < 4; ++i) Row("R" + std::to_string(i));
  ui.PrepareFrame();
  // 440 in all: spacing goes between rows only, so four rows have three gaps.
  EXPECT_FLOAT_EQ(RectTransform::Of(*list)->size().y, 5 + 4 * 100 + 3 * 10 + 5);
  // Still anchored at its top: it grows downwards.
  EXPECT_FLOAT_EQ(RectTransform::Of(*list)->GetWorldRect().yMax(), 1080.f);
}

TEST_F(ListTest, TextRowsTakeTheHeightOfTheirWrappedLines) {
  SceneObject* row = Row("Text");
  auto* t = row->AddComponent<eng::Text>();
  t->fontSize = 40;
  t->text = "one";
  ui.PrepareFrame();
  // One line at font size 40; the text's height replaces the 100 the row was made with.
  EXPECT_FLOAT_EQ(RectTransform::Of(*row)->size().y, 40.f);
  // Long enough to wrap at the 560 the list gives it, not at its own 50.
  t->text = "a fairly long line of words that cannot fit in one row";
  ui.PrepareFrame();
  const float h = RectTransform::Of(*row)->size().y;
  EXPECT_FLOAT_EQ(h, t->PreferredHeightFor(560.f));
  EXPECT_GT(h, 40.f);
  // An upper bound as well, because wrapping at the row's old width of 50 would stack the twelve
  // words far higher.
  EXPECT_LT(h, 200.f);
}

TEST_F(UiTest, HorizontalGroupSpreadsAndAligns) {
  SceneObject* canvas = MakeCanvas("Canvas");
  SceneObject* bar = MakeRect("Bar", canvas, {0, 0}, {1000, 100});
  auto* g = bar->AddComponent<eng::HorizontalLayoutGroup>();
  // The children keep their own sizes, and without forced expansion the spare 680 stays outside
  // them for the alignment to split.
  g->childControlWidth = g->childControlHeight = false;
  g->childForceExpandWidth = false;
  g->spacing = 20;
  g->childAlignment = eng::TextAnchor::MiddleCenter;
  SceneObject* a = MakeRect("A", bar, {0, 0}, {100, 40});
  SceneObject* b = MakeRect("B", bar, {0, 0}, {200, 60});
  ui.PrepareFrame();
  // 320 of content centred in 1000: starts 340 in; each centred vertically.
  EXPECT_EQ(RectTransform::Of(*a)->GetWorldRect(), (UiRect{460 + 340, 490 + 30, 100, 40}));
  // A's start at 340 plus its width of 100 and the spacing of 20 gives 460; vertically, (100 - 60)
  // / 2 leaves 20.
  EXPECT_EQ(RectTransform::Of(*b)->GetWorldRect(), (UiRect{460 + 460, 490 + 20, 200, 60}));
}

TEST_F(UiTest, GridFillsRowsByConstraint) {
  SceneObject* canvas = MakeCanvas("Canvas");
  SceneObject* grid = SceneObject::Create("Grid", canvas);
  grid->AddComponent<RectTransform>()->Place({0, 1}, {0, 0}, {700, 500});
  auto* g = grid->AddComponent<eng::GridLayoutGroup>();
  g->cellSize = {200, 100};
  g->spacing = {10, 20};
  std::vector<SceneObject*> cells;
  // The 1 x 1 size is a dummy that cellSize must replace.
  for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("C" + std::to_string(i), grid, {0, 0}, {1, 1}));
  ui.PrepareFrame();
  // Flexible: three 200-wide cells fit in 700.
  EXPECT_EQ(RectTransform::Of(*cells[3])->GetWorldRect(), (UiRect{0, 1080 - 220, 200, 100}));
  EXPECT_EQ(RectTransform::Of(*cells[2])->GetWorldRect(), (UiRect{420, 980, 200, 100}));
  g->constraint = eng::GridConstraint::FixedColumnCount;
  g->constraintCount = 2;
  ui.PrepareFrame();
  EXPECT_EQ(RectTransform::Of(*cells[2])->GetWorldRect(), (UiRect{0, 860, 200, 100}));
  // Two columns put cell 4 in a third row, 240 down, so its bottom is at 1080 - 340.
  EXPECT_EQ(RectTransform::Of(*cells[4])->GetWorldRect(), (UiRect{0, 740, 200, 100}));
  // Two columns with one gap make 410, three rows with two gaps make 340; the half-empty last row
  // counts in full.
  EXPECT_EQ(g->PreferredSize(), glm::vec2(410, 340));
}
