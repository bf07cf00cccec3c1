/*
 * Checks UI layout arithmetic by building small object trees and comparing the resulting rects
 * with hand-computed ones. The layout tests run on the UiTest fixture, which sets a 1920 x 1080
 * screen, so a canvas centre is (960, 540) with y pointing up. They set anchors, pivots, sizes or
 * parents and then read rects straight back, without running a frame in between. The last test
 * needs no fixture or scene: it asks a bare Canvas for its scale at various window sizes.
 */
#include "UiTestSupport.h"

using namespace uitest;
using eng::RectTransform;
using eng::UiRect;

namespace {

// Anchors are fractions of the parent rect, and sizeDelta is added to the span between them, so it
// is the full size only when both anchors coincide.
struct RectCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  UiRect expected;  // inside a parent at (100, 200), 800 x 400
};

}  // namespace

TEST_F(UiTest, RectFromAnchorsPivotAndStretch) {
  // For the 10 inset, the anchors span 800 x 400 and sizeDelta takes off 20, giving 780 x 380. The
  // pivot sits at the parent's middle (500, 400), so the corner is (500 - 390, 400 - 190) = (110,
  // 210).
  const RectCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 375, 100, 50}},
      {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {460, 355, 100, 50}},
      {"top-left corner, top-left pivot", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 50}, {105, 545, 100, 50}},
      {"bottom-right, pivot at its corner", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 50}, {800, 200, 100, 50}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200, 800, 400}},
      {"stretch with 10 inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 210, 780, 380}},
      {"top strip 60 high", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {100, 540, 800, 60}},
      {"left half", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {100, 200, 400, 400}},
  };
  SceneObject* canvas = MakeCanvas("Canvas");
  SceneObject* parent = SceneObject::Create("Parent", canvas);
  RectTransform* pr = parent->AddComponent<RectTransform>();
  // With anchors and pivot at the canvas's bottom-left, anchoredPosition is directly the parent's
  // world corner.
  pr->anchorMin = pr->anchorMax = pr->pivot = {0, 0};
  pr->anchoredPosition = {100, 200};
  pr->sizeDelta = {800, 400};
  SceneObject* child = SceneObject::Create("Child", parent);
  RectTransform* r = child->AddComponent<RectTransform>();
  for (const RectCase& c : cases) {
    // One child serves all cases, so every layout field must be overwritten or a case would
    // inherit values from the one before.
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    r->pivot = c.pivot;
    r->anchoredPosition = c.anchoredPosition;
    r->sizeDelta = c.sizeDelta;
    EXPECT_EQ(r->GetWorldRect(), c.expected) << c.name;
  }
}

TEST_F(UiTest, RectFollowsChangesUpTheTree) {
  // The cached rect must notice a change two levels up and a new parent.
  SceneObject* canvas = MakeCanvas("Canvas");
  SceneObject* a = MakeRect("A", canvas, {0, 0}, {400, 400});
  SceneObject* b = SceneObject::Create("B", a);
  b->AddComponent<RectTransform>()->StretchToParent(50);
  SceneObject* c = MakeRect("C", b, {0, 0}, {10, 10});
  RectTransform* rc = RectTransform::Of(*c);
  // A spans 760 to 1160 in x, B's inset of 50 leaves 810 to 1110, and C's 10 units centre on 960,
  // hence 955.
  EXPECT_EQ(rc->GetWorldRect(), (UiRect{955, 535, 10, 10}));
  RectTransform::Of(*a)->anchoredPosition = {100, 0};
  EXPECT_EQ(rc->GetWorldRect(), (UiRect{1055, 535, 10, 10}));
  RectTransform::Of(*b)->StretchToParent(0);
  RectTransform::Of(*a)->sizeDelta = {40, 40};
  rc->SetSize({20, 20});
  // A keeps its shift, so the shared centre is (1060, 540) and C starts 10 lower on each axis.
  EXPECT_EQ(rc->GetWorldRect(), (UiRect{1050, 530, 20, 20}));
  // C keeps its anchored placement rather than its world position, so it lands on the canvas
  // centre.
  c->transform().SetParent(&canvas->transform(), false);
  EXPECT_EQ(rc->GetWorldRect(), (UiRect{950, 530, 20, 20}));
  // The window changes size: the canvas and everything in it follow.
  ui.SetScreenSize({960, 540});
  EXPECT_EQ(rc->GetWorldRect(), (UiRect{950, 530, 20, 20}));  // same canvas units, half the pixels
  ui.SetScreenSize({2400, 1080});
  EXPECT_EQ(rc->GetWorldRect(), (UiRect{1190, 530, 20, 20}));  // wider canvas
}

TEST_F(UiTest, LocalScaleScalesTheDrawnRectAboutThePivot) {
  SceneObject* canvas = MakeCanvas("Canvas");
  SceneObject* panel = MakeRect("Panel", canvas, {0, 0}, {400, 200});
  RectTransform::Of(*panel)->pivot = {0, 0};  // grows from its bottom-left corner
  SceneObject* inner = MakeRect("Inner", panel, {0, 0}, {100, 100});
  panel->transform().SetLocalScale({0.5f, 0.5f, 1.f});
  EXPECT_EQ(RectTransform::Of(*panel)->GetWorldRect(), (UiRect{960, 540, 400, 200}));
  EXPECT_EQ(RectTransform::Of(*panel)->GetDrawnRect(), (UiRect{960, 540, 200, 100}));
  // Unscaled, Inner's corner is (1110, 590), which is (150, 50) from the panel's pivot. Halving
  // that offset gives (960 + 75, 540 + 25), so a parent's scale moves children as well as
  // shrinking them.
  EXPECT_EQ(RectTransform::Of(*inner)->GetDrawnRect(), (UiRect{1035, 565, 50, 50}));
  panel->transform().SetLocalScale({0.f, 0.f, 1.f});
  EXPECT_TRUE(RectTransform::Of(*inner)->GetDrawnRect().empty());
}

TEST(CanvasScale, FitsEveryAspectRatio) {
  struct Case {
    eng::CanvasScaleMode mode;
    int w, h;
    float scale;
  };
  // Against the 1920 x 1080 reference, Expand takes the smaller of the two ratios and Shrink the
  // larger: 2400 x 1080 has ratios 1.25 and 1. A match of 0.5 gives their geometric mean, sqrt(2 *
  // 1) for 3840 x 1080.
  const Case cases[] = {
      {eng::CanvasScaleMode::Expand, 1920, 1080, 1.f},
      {eng::CanvasScaleMode::Expand, 1280, 720, 2.f / 3.f},
      {eng::CanvasScaleMode::Expand, 2400, 1080, 1.f},      // 20:9 phone: wider canvas
      {eng::CanvasScaleMode::Expand, 2048, 1536, 2048.f / 1920.f},  // 4:3 tablet: taller canvas
      {eng::CanvasScaleMode::Expand, 1080, 2400, 0.5625f},  // portrait
      {eng::CanvasScaleMode::Expand, 0, 0, 1.f},            // minimised
      {eng::CanvasScaleMode::Shrink, 2400, 1080, 1.25f},
      {eng::CanvasScaleMode::MatchWidthOrHeight, 3840, 1080, std::sqrt(2.f)},  // match 0.5
      {eng::CanvasScaleMode::ConstantPixelSize, 3840, 2160, 1.f},
  };
  for (const Case& c : cases) {
    eng::Canvas canvas;
    canvas.scaleMode = c.mode;
    EXPECT_NEAR(canvas.ScaleFor(c.w, c.h), c.scale, 1e-5f) << c.w << "x" << c.h;
    if (c.mode == eng::CanvasScaleMode::Expand && c.w > 0) {
      // The whole reference rect stays on screen.
      const glm::vec2 size = canvas.SizeFor(c.w, c.h);
      // The slack absorbs float rounding from dividing pixels by the scale.
      EXPECT_GE(size.x, 1920.f - 1e-2f);
      EXPECT_GE(size.y, 1080.f - 1e-2f);
    }
  }
}
