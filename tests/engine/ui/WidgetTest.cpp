#include "UiTestSupport.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/ui/ImGuiUiRenderer.h"
#include "engine/ui/ScrollRect.h"

#include <glm/gtc/matrix_transform.hpp>

using namespace uitest;
using eng::Value;

TEST(ImageFill, AmountStaysBetweenZeroAndOne) {
  const struct {
    float in, out;
  } cases[] = {{0.25f, 0.25f}, {1.5f, 1.f}, {-0.2f, 0.f}, {NAN, 0.f}, {INFINITY, 1.f}};
  eng::Image img;
  const eng::TypeInfo* type = eng::TypeRegistry::Of<eng::Image>();
  ASSERT_NE(type, nullptr);
  const eng::FieldInfo* f = type->FindField("fillAmount");
  ASSERT_NE(f, nullptr);
  for (const auto& c : cases) {
    img.fillAmount = c.in;
    EXPECT_EQ(static_cast<float>(img.fillAmount), c.out) << c.in;
    img.fillAmount = 0.5f;
    f->set(&img, Value(c.in));  // data files and scenarios write it by name
    EXPECT_EQ(f->get(&img).AsFloat(), c.out) << c.in;
  }
}

namespace {

// A 400 x 300 view over 1200-high content pinned by its top.
class ScrollTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    SceneObject* canvas = MakeCanvas("Canvas");
    view = MakeRect("View", canvas, {0, 0}, {400, 300});
    view->AddComponent<eng::Image>();
    scroll = view->AddComponent<eng::ScrollRect>();
    SceneObject* c = SceneObject::Create("Content", view);
    content = c->AddComponent<eng::RectTransform>();
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 1200};
    scroll->content = content;
    scroll->inertia = false;
  }
  float Top() const { return content->GetWorldRect().yMax(); }
  void Drag(float dy) {
    auto touch = [&](eng::TouchPhase phase, float y) {
      eng::Input::BeginFrame();
      eng::Input::SetTouches({eng::Touch{0, Px({960, y}), {0, 0}, phase}});
      Frame();
    };
    touch(eng::TouchPhase::Began, 540);
    touch(eng::TouchPhase::Moved, 540 + dy);
    touch(eng::TouchPhase::Ended, 540 + dy);
  }

  SceneObject* view = nullptr;
  eng::ScrollRect* scroll = nullptr;
  eng::RectTransform* content = nullptr;
  static constexpr float kViewTop = 690.f, kViewBottom = 390.f;
};

}  // namespace

TEST_F(ScrollTest, DragsAndWheelStayInsideTheContent) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.f);
  Drag(-100);  // pulling down at the top: nothing above to show
  EXPECT_FLOAT_EQ(Top(), kViewTop);
  Drag(400);
  EXPECT_FLOAT_EQ(Top(), kViewTop + 400);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f - 400.f / 900.f, 1e-5f);
  Drag(5000);  // flung past the end: the bottom rests on the view's bottom
  EXPECT_FLOAT_EQ(content->GetWorldRect().y, kViewBottom);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.f);

  // Wheel up shows what is above.
  eng::Input::BeginFrame();
  eng::Input::SetMousePosition(Px({960, 540}));
  eng::Input::AddScroll({0, 2});
  Frame();
  EXPECT_FLOAT_EQ(content->GetWorldRect().y, kViewBottom - 2 * scroll->scrollSensitivity);
}

TEST_F(ScrollTest, ContentThatShrinksOrIsSmallerComesBackIntoView) {
  scroll->SetVerticalNormalizedPosition(0.f);
  content->sizeDelta.y = 500;  // a record was removed
  ui.PrepareFrame();
  EXPECT_FLOAT_EQ(content->GetWorldRect().y, kViewBottom);
  content->sizeDelta.y = 100;  // smaller than the view: rests at the top (its pivot)
  ui.PrepareFrame();
  EXPECT_FLOAT_EQ(Top(), kViewTop);
  Drag(300);
  EXPECT_FLOAT_EQ(Top(), kViewTop);
}

TEST_F(ScrollTest, InertiaCarriesOnAndSlowsDown) {
  scroll->inertia = true;
  Drag(100);
  const float afterRelease = Top();
  Frame();
  const float step1 = Top() - afterRelease;
  Frame();
  const float step2 = Top() - afterRelease - step1;
  EXPECT_GT(step1, 0.f);
  EXPECT_LT(step2, step1);
}

TEST(WorldLabels, ProjectToTheWindowOrNotAtAllBehindTheCamera) {
  // A camera at the origin looking down -Z, 90 degrees up and down, square window.
  const glm::mat4 viewProj = glm::perspective(glm::radians(90.f), 1.f, 0.1f, 100.f);
  const struct {
    glm::vec3 world;
    bool visible;
    glm::vec2 px;
  } cases[] = {
      {{0, 0, -5}, true, {400, 400}},   // straight ahead: the middle
      {{0, 5, -5}, true, {400, 0}},     // at the top edge (y down on screen)
      {{-5, 0, -5}, true, {0, 400}},    // the left edge
      {{0, 0, 5}, false, {}},           // behind
  };
  for (const auto& c : cases) {
    glm::vec2 at(-1.f);
    EXPECT_EQ(eng::ImGuiUiRenderer::WorldToScreen(c.world, viewProj, {800, 800}, at), c.visible);
    if (c.visible) {
      EXPECT_NEAR(at.x, c.px.x, 1e-2f);
      EXPECT_NEAR(at.y, c.px.y, 1e-2f);
    }
  }
}
