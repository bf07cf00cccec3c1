/*
 * Checks which clicks reach a button, by building small scenes and counting the handler's calls. A
 * table of scene changes is run twice per entry, once through TryClick and once through simulated
 * mouse input, so that the two routes can't drift apart. The later tests feed raw mouse or touch
 * frames to cover release, tap, scroll and drag. Raw input goes in between BeginFrame and Frame,
 * since Frame is what lets the UI act on it.
 */
#include "UiTestSupport.h"

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace uitest;
using eng::Button;
using eng::ClickResult;

namespace {

// One 300 x 120 button in the middle of a canvas, and what each case does to it.
struct ClickCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table can't capture: whatever a case needs has
  // to come in through these two arguments.
  void (*arrange)(SceneObject* canvas, Button* b);
  bool pressed;
  // Matched as a substring, and just in the scripted pass, since a mouse click returns no reason.
  const char* why;  // a fragment of the reason when not pressed
};

const ClickCase kCases[] = {
    {"plain", [](SceneObject*, Button*) {}, true, ""},
    {"hidden by its parent", [](SceneObject*, Button* b) {
       SceneObject* holder = MakeRect("Holder", &b->transform().parent()->gameObject(), {0, 0}, {1920, 1080});
       b->transform().SetParent(&holder->transform(), false);
       holder->SetActive(false);
     }, false, "hidden: \"Holder\" is inactive"},
    {"switched off itself", [](SceneObject*, Button* b) { b->gameObject().SetActive(false); }, false, "hidden"},
    {"not interactable", [](SceneObject*, Button* b) { b->interactable = false; }, false, "not interactable"},
    {"component disabled", [](SceneObject*, Button* b) { b->SetEnabled(false); }, false, "disabled"},
    {"covered by a later sibling", [](SceneObject* canvas, Button*) {
       // Spans x 810 to 1210 on the canvas, the button 810 to 1110, so the button is covered
       // completely.
       MakePanel("Popup", canvas, {50, 0}, {400, 400});
     }, false, "covered by \"Popup\""},
    {"an earlier sibling is below it", [](SceneObject* canvas, Button* b) {
       MakePanel("Backdrop", canvas, {0, 0}, {1000, 1000});
       // Backdrop was added after the button and would be drawn over it; moving the button to the
       // end of the sibling list puts it back on top.
       b->transform().SetAsLastSibling();
     }, true, ""},
    {"covered by a panel on a higher canvas", [](SceneObject*, Button*) {
       SceneObject* top = MakeCanvas("Overlay", 5);
       MakePanel("Shade", top, {0, 0}, {1920, 1080});
     }, false, "covered by \"Shade\""},
    {"a lower canvas does not cover it", [](SceneObject* canvas, Button*) {
       // The other canvas is created later but has the lower order, 1 against 3, so sort order has
       // to decide here and not creation order.
       canvas->GetComponent<eng::Canvas>()->sortOrder = 3;
       SceneObject* low = MakeCanvas("Background", 1);
       MakePanel("Wall", low, {0, 0}, {1920, 1080});
     }, true, ""},
    {"an overlay that is not a raycast target", [](SceneObject* canvas, Button*) {
       MakePanel("Glow", canvas, {0, 0}, {600, 600})->raycastTarget = false;
     }, true, ""},
    {"its own label takes the tap for it", [](SceneObject*, Button* b) {
       // As large as the button and on top of it, so the hit lands on the label and must be passed
       // up to the parent button.
       SceneObject* label = MakeRect("Label", &b->gameObject(), {0, 0}, {300, 120});
       label->AddComponent<eng::Text>()->text = "Buy";
     }, true, ""},
    {"a non-interactable button on top still blocks", [](SceneObject* canvas, Button*) {
       // Covers just the middle 100 x 100 of the button, which is enough to block it. The greyed
       // button swallows the click though it can't act on it.
       MakeButton("Greyed", canvas, {0, 0}, {100, 100})->interactable = false;
     }, false, "covered by \"Greyed\""},
    {"scaled to nothing", [](SceneObject*, Button* b) { b->transform().SetLocalScale(glm::vec3(0.f)); }, false, "no size"},
    {"moved off screen", [](SceneObject*, Button* b) {
       // The centre goes to x 2960, so even the left edge, at 2810, is past the 1920 wide canvas.
       eng::RectTransform::Of(b->gameObject())->anchoredPosition = {2000, 0};
     }, false, "off screen"},
};

}  // namespace

// A player's click (real mouse input through the frame loop) and TryClick agree, case by case.
TEST_F(UiTest, ClickReachesOnlyTheTopmostInteractableVisibleButton) {
  for (const ClickCase& c : kCases) {
    for (bool scripted : {true, false}) {
      // Each pass needs a fresh scene, because arrange changes it for good and a second pass would
      // start from the leftovers.
      eng::Engine::Reset();
      SceneObject* canvas = MakeCanvas("Canvas");
      int clicks = 0;
      Button* b = MakeButton("Buy", canvas, {0, 0}, {300, 120}, &clicks);
      c.arrange(canvas, b);
      if (scripted) {
        const ClickResult r = ui.TryClick(*b);
        EXPECT_EQ(r.ok, c.pressed) << c.name << ": " << r.why;
        if (!c.pressed) {
          EXPECT_NE(r.why.find(c.why), std::string::npos) << c.name << ": " << r.why;
        }
      } else {
        // Aims at where the button was first placed, even if the case has since moved or hidden
        // it.
        MouseClick(Px({960, 540}));
      }
      // Expecting exactly one also catches a click that is delivered twice.
      EXPECT_EQ(clicks, c.pressed ? 1 : 0) << c.name << (scripted ? " (scripted)" : " (mouse)");
    }
  }
}

TEST_F(UiTest, ReleaseAwayFromTheButtonIsNoClick) {
  SceneObject* canvas = MakeCanvas("Canvas");
  int clicks = 0;
  Button* b = MakeButton("Buy", canvas, {0, 0}, {300, 120}, &clicks);
  eng::Input::BeginFrame();
  eng::Input::SetMousePosition(Px({960, 540}));
  eng::Input::SetMouseButton(0, true);
  Frame();
  // Proves that the press registered; otherwise the zero clicks below could just mean that the
  // mouse missed.
  EXPECT_TRUE(b->isPressed());
  EXPECT_EQ(b->state(), eng::SelectionState::Pressed);
  eng::Input::BeginFrame();
  // The button ends at x 1110, so this release is well outside it.
  eng::Input::SetMousePosition(Px({1500, 540}));
  eng::Input::SetMouseButton(0, false);
  Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(b->isPressed());
}

TEST_F(UiTest, TouchTapWithinOneFrameClicks) {
  SceneObject* canvas = MakeCanvas("Canvas");
  int clicks = 0;
  MakeButton("Buy", canvas, {0, 0}, {300, 120}, &clicks);
  eng::Input::BeginFrame();
  // The touch is first seen already Ended, with no Began frame before it, and must still count as
  // a whole tap.
  eng::Input::SetTouches({eng::Touch{3, Px({960, 540}), {0, 0}, eng::TouchPhase::Ended}});
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ButtonScrolledOutOfItsViewCannotBeTapped) {
  SceneObject* canvas = MakeCanvas("Canvas");
  SceneObject* view = MakeRect("View", canvas, {0, 0}, {400, 300});
  view->AddComponent<eng::Image>();
  auto* scroll = view->AddComponent<eng::ScrollRect>();
  SceneObject* content = MakeRect("Content", view, {0, 0}, {400, 1200});
  scroll->content = eng::RectTransform::Of(*content);
  // Content top at the view's top; the button 1000 below it.
  eng::RectTransform::Of(*content)->anchoredPosition = {0, -450};
  int clicks = 0;
  Button* far = MakeButton("Far", content, {0, -500}, {200, 80}, &clicks);
  // The button's centre is 950 below the canvas centre, so it is off the screen as well, but the
  // scroll view has to be the reason given.
  const ClickResult r = ui.TryClick(*far);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.why, "scrolled out of view");
  // Content centre moves from -450 to 450, which puts the button at -50, inside the view's -150 to
  // 150.
  scroll->SetVerticalNormalizedPosition(0.f);  // scrolled to the bottom
  EXPECT_TRUE(ui.TryClick(*far).ok);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, DraggingAListCancelsThePressOnItsItem) {
  SceneObject* canvas = MakeCanvas("Canvas");
  SceneObject* view = MakeRect("View", canvas, {0, 0}, {400, 300});
  view->AddComponent<eng::Image>();
  auto* scroll = view->AddComponent<eng::ScrollRect>();
  SceneObject* content = MakeRect("Content", view, {0, -450}, {400, 1200});
  scroll->content = eng::RectTransform::Of(*content);
  int clicks = 0;
  MakeButton("Item", content, {0, 500}, {400, 100}, &clicks);  // at the top of the view
  // One call is one whole frame, and the same touch id carries through all three, so they read as
  // a single finger.
  auto touch = [&](eng::TouchPhase phase, glm::vec2 canvasPoint) {
    eng::Input::BeginFrame();
    eng::Input::SetTouches({eng::Touch{0, Px(canvasPoint), {0, 0}, phase}});
    Frame();
  };
  touch(eng::TouchPhase::Began, {960, 600});
  // The item starts at y 540 to 640. If it follows the finger by 80 it ends at 620 to 720, still
  // under the release at 680, so it is the drag that must cancel the click and not a miss.
  touch(eng::TouchPhase::Moved, {960, 680});
  touch(eng::TouchPhase::Ended, {960, 680});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(scroll->dragging());
  EXPECT_GT(scroll->verticalNormalizedPosition(), 0.f);
  EXPECT_LT(scroll->verticalNormalizedPosition(), 1.f);
}
