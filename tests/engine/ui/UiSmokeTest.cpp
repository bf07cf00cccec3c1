#include "UiTestSupport.h"

#include <GLES3/gl3.h>

#include <cstdlib>

#include "engine/platform/Screenshot.h"
#include "engine/platform/SdlWindow.h"
#include "engine/ui/ImGuiUiRenderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/OnScreenKeypad.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace uitest;
using eng::Image;

namespace {

// The pixel under a canvas point of a 1280 x 720 window (canvas scale 2/3).
struct Picture {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  glm::ivec3 At(glm::vec2 canvasPoint) const {
    const int x = static_cast<int>(canvasPoint.x * w / 1920.f);
    const int y = static_cast<int>((1080.f - canvasPoint.y) * h / 1080.f);
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  // Pixels inside a canvas rect close to a colour.
  int Count(eng::UiRect r, glm::ivec3 rgb) const {
    int n = 0;
    for (float y = r.y; y < r.yMax(); y += 1.5f)
      for (float x = r.x; x < r.xMax(); x += 1.5f)
        if (glm::all(glm::lessThanEqual(glm::abs(At({x, y}) - rgb), glm::ivec3(40)))) ++n;
    return n;
  }
};

::testing::AssertionResult Near(glm::ivec3 got, glm::ivec3 want) {
  if (glm::all(glm::lessThanEqual(glm::abs(got - want), glm::ivec3(24)))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x
                                       << ", " << want.y << ", " << want.z << ")";
}

}  // namespace

// Draws a panel, a button, a half-filled bar, a ring and rich text in a real
// window and checks the colours where they were drawn. tests/smoke/ui_draw.sh
// runs it under Xvfb; elsewhere it is skipped.
TEST(UiSmoke, DrawsPanelsTextBarsAndButtons) {
  const char* out = std::getenv("USEDCARS_UI_SMOKE_OUT");
  if (!out) GTEST_SKIP() << "needs a display: run by tests/smoke/ui_draw.sh";
  eng::Engine::Reset();
  eng::SdlWindow window;
  eng::SdlWindow::Settings settings;
  settings.width = 1280;
  settings.height = 720;
  settings.resizable = false;
  settings.highDpi = false;
  settings.vsync = false;
  ASSERT_TRUE(window.Open(settings)) << (eng::Debug::EngineLines().empty() ? "" : eng::Debug::EngineLines().back());
  eng::UiSystem ui;
  eng::ImGuiUiRenderer renderer(ui);
  ASSERT_TRUE(renderer.Init());
  const glm::ivec2 px = window.DrawableSize();
  renderer.SetViewport(window.WindowSize(), px);

  SceneObject* canvas = MakeCanvas("Canvas");
  Image* panel = MakePanel("Panel", canvas, {-500, 200}, {600, 300});
  panel->color = {0.85f, 0.15f, 0.15f, 1.f};
  panel->cornerRadius = 40;
  panel->outlineColor = {1, 1, 1, 1};
  panel->outlineWidth = 6;
  panel->shadowColor = {0, 0, 0, 0.6f};
  panel->shadowOffset = {12, -12};

  Image* track = MakePanel("Track", canvas, {0, -100}, {800, 60});
  track->color = {0.5f, 0.5f, 0.5f, 1.f};
  Image* fill = MakePanel("Fill", &track->gameObject(), {0, 0}, {800, 60});
  fill->color = {0.1f, 0.8f, 0.2f, 1.f};
  fill->fillMethod = eng::FillMethod::Horizontal;
  fill->fillAmount = 0.5f;

  eng::Button* sell = MakeButton("Sell", canvas, {500, 200}, {400, 120});
  auto* sellImage = sell->GetComponent<Image>();
  sellImage->color = {1.f, 0.85f, 0.1f, 1.f};
  sellImage->sprite = "rounded";
  SceneObject* label = MakeRect("Label", &sell->gameObject(), {0, 0}, {400, 120});
  auto* sellText = label->AddComponent<eng::Text>();
  sellText->text = "<b>SELL</b>";
  sellText->fontSize = 64;
  sellText->alignment = eng::TextAnchor::MiddleCenter;
  sellText->color = {0, 0, 0, 1};

  SceneObject* words = MakeRect("Words", canvas, {-400, -330}, {1000, 120});
  auto* hello = words->AddComponent<eng::Text>();
  hello->text = "Hello <color=#00ff00>world</color> <i>ok</i>";
  hello->fontSize = 96;
  hello->color = {1, 1, 1, 1};

  Image* ring = MakePanel("Ring", canvas, {500, -300}, {240, 240});
  ring->sprite = "circle";
  ring->color = {0.f, 0.9f, 0.9f, 1.f};
  ring->fillMethod = eng::FillMethod::Radial360;
  ring->fillAmount = 0.75f;  // from the bottom, clockwise: all but the lower right quarter

  // A list of five 100-high rows in a 260-high view: the rest is clipped.
  Image* view = MakePanel("View", canvas, {-80, -330}, {300, 260});
  view->color = {0.3f, 0.3f, 0.35f, 1.f};
  auto* scroll = view->gameObject().AddComponent<eng::ScrollRect>();
  SceneObject* content = SceneObject::Create("Content", &view->gameObject());
  auto* cr = content->AddComponent<eng::RectTransform>();
  cr->anchorMin = {0, 1};
  cr->anchorMax = {1, 1};
  cr->pivot = {0.5f, 1};
  cr->sizeDelta = {0, 500};
  content->AddComponent<eng::VerticalLayoutGroup>();
  scroll->content = cr;
  for (int i = 0; i < 5; ++i)
    MakePanel("Row" + std::to_string(i), content, {0, 0}, {10, 100})->color =
        i % 2 ? glm::vec4(1.f, 0.5f, 0.f, 1.f) : glm::vec4(0.6f, 0.2f, 0.8f, 1.f);

  // A field being edited: its caret after the text.
  Image* box = MakePanel("Price", canvas, {0, 410}, {500, 90});
  auto* field = box->gameObject().AddComponent<eng::InputField>();
  SceneObject* fieldText = MakeRect("Text", &box->gameObject(), {0, 0}, {470, 80});
  field->textComponent = fieldText->AddComponent<eng::Text>();
  field->textComponent->fontSize = 60;
  field->textComponent->alignment = eng::TextAnchor::MiddleLeft;
  field->SetText("12500");
  field->ActivateInputField();
  field->MoveCaret(1);

  eng::Engine::AddSystem(&ui);
  eng::Engine::RunFrame(1.f / 60.f);
  glViewport(0, 0, px.x, px.y);
  glClearColor(0.08f, 0.10f, 0.20f, 1.f);  // the 3D view's sky, under the UI
  glClear(GL_COLOR_BUFFER_BIT);
  // A label over a point of the world: the origin, seen by an identity camera, is the window's middle.
  renderer.AddWorldLabel({0, 0, 0}, glm::mat4(1.f), "<b>$500</b>", 48.f, {1, 1, 1, 1});
  renderer.Render();
  ASSERT_TRUE(window.SaveScreenshot(out));
  Picture pic{eng::Screenshot::ReadPixels(px.x, px.y), px.x, px.y};
  eng::Engine::RemoveSystem(&ui);
  ASSERT_EQ(pic.rgba.size(), static_cast<std::size_t>(px.x * px.y * 4));

  const glm::ivec3 navy(20, 26, 51), red(217, 38, 38), green(26, 204, 51), grey(128, 128, 128),
      yellow(255, 217, 26), cyan(0, 230, 230), white(255, 255, 255);
  EXPECT_TRUE(Near(pic.At({20, 20}), navy));
  EXPECT_TRUE(Near(pic.At({460, 740}), red));                      // the panel's middle
  EXPECT_TRUE(Near(pic.At({163, 740}), white));                    // its outline
  EXPECT_TRUE(Near(pic.At({767, 700}), navy * 4 / 10)) << "shadow";  // beside it, darkened
  EXPECT_TRUE(Near(pic.At({760, 440}), green));                    // the bar's filled half
  EXPECT_TRUE(Near(pic.At({1160, 440}), grey));                    // its empty half
  EXPECT_TRUE(Near(pic.At({1280, 740}), yellow));                  // the button, beside its label
  EXPECT_GT(pic.Count({1360, 700, 200, 80}, glm::ivec3(0)), 100);   // the black label on it
  EXPECT_TRUE(Near(pic.At({1400, 280}), cyan));                    // the ring's upper left
  EXPECT_TRUE(Near(pic.At({1520, 180}), navy));                    // its empty lower right
  EXPECT_GT(pic.Count({860, 510, 200, 60}, white), 60);  // the world label
  const eng::UiRect textRect{560 - 500, 210 - 60, 1000, 120};
  EXPECT_GT(pic.Count(textRect, white), 150);
  EXPECT_GT(pic.Count(textRect, glm::ivec3(0, 255, 0)), 150);
  const glm::ivec3 purple(153, 51, 204), orange(255, 128, 0);
  EXPECT_TRUE(Near(pic.At({880, 330}), purple));  // the first row
  EXPECT_TRUE(Near(pic.At({880, 190}), orange));  // the second
  EXPECT_TRUE(Near(pic.At({880, 90}), purple));   // the third, cut at the view's bottom (y 80)
  EXPECT_TRUE(Near(pic.At({880, 60}), navy));     // what lies below the view is clipped
  EXPECT_GT(pic.Count({720, 910, 300, 80}, glm::ivec3(50)), 200);   // the field's text

  // F3 opens the inspector over it: the scene tree and the selected object's fields.
  eng::Input::BeginFrame();
  eng::Input::SetKey(eng::KeyCode::F3, true);
  renderer.Inspect(&sell->gameObject());
  eng::Engine::RunFrame(1.f / 60.f);
  glClear(GL_COLOR_BUFFER_BIT);
  renderer.Render();
  EXPECT_TRUE(renderer.inspectorVisible());
  std::string second(out);
  second.insert(second.size() - 4, "_inspector");
  ASSERT_TRUE(window.SaveScreenshot(second));
  const Picture withInspector{eng::Screenshot::ReadPixels(px.x, px.y), px.x, px.y};
  EXPECT_FALSE(Near(withInspector.At({200, 700}), red)) << "the scene window covers the panel";
  renderer.Shutdown();
  eng::Engine::Reset();
}

// The number pad a touch screen gets for a number field: drawn on top of a
// game panel covering the bottom of the screen, its keys and their labels visible.
TEST(UiSmoke, DrawsTheNumberPadOverGamePanels) {
  const char* out = std::getenv("USEDCARS_UI_SMOKE_OUT");
  if (!out) GTEST_SKIP() << "needs a display: run by tests/smoke/ui_draw.sh";
  eng::Engine::Reset();
  eng::SdlWindow window;
  eng::SdlWindow::Settings settings;
  settings.width = 1280;
  settings.height = 720;
  settings.resizable = false;
  settings.highDpi = false;
  settings.vsync = false;
  ASSERT_TRUE(window.Open(settings));
  eng::UiSystem ui;
  ui.touchTextEntry = true;
  eng::ImGuiUiRenderer renderer(ui);
  ASSERT_TRUE(renderer.Init());
  const glm::ivec2 px = window.DrawableSize();
  renderer.SetViewport(window.WindowSize(), px);

  SceneObject* hud = MakeCanvas("Hud", 500);
  MakePanel("Toolbar", hud, {0, -440}, {1920, 200})->color = {0.85f, 0.15f, 0.15f, 1.f};
  Image* box = MakePanel("Price", hud, {0, 300}, {500, 110});
  auto* field = box->gameObject().AddComponent<eng::InputField>();
  field->contentType = eng::ContentType::DecimalNumber;
  field->ActivateInputField();

  eng::Engine::AddSystem(&ui);
  for (int i = 0; i < 20; ++i) eng::Engine::RunFrame(1.f / 60.f);  // the pad slides all the way up
  ASSERT_TRUE(ui.keypad());
  glViewport(0, 0, px.x, px.y);
  glClearColor(0.08f, 0.10f, 0.20f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
  renderer.Render();
  std::string shot(out);
  shot.insert(shot.size() - 4, "_keypad");
  ASSERT_TRUE(window.SaveScreenshot(shot));
  const Picture pic{eng::Screenshot::ReadPixels(px.x, px.y), px.x, px.y};
  const auto rectOf = [&](const char* key) {
    return eng::RectTransform::Of(ui.keypad()->KeyButton(key)->gameObject())->GetDrawnRect();
  };
  const eng::UiRect ok = rectOf("OK"), five = rectOf("5");
  eng::Engine::RemoveSystem(&ui);
  ASSERT_EQ(pic.rgba.size(), static_cast<std::size_t>(px.x * px.y * 4));

  EXPECT_TRUE(Near(pic.At({ok.x + 12, ok.center().y}), glm::ivec3(56, 153, 82)));  // OK's green, over the toolbar
  EXPECT_TRUE(Near(pic.At({five.x + 12, five.center().y}), glm::ivec3(237, 240, 245)));
  EXPECT_GT(pic.Count(five, glm::ivec3(50)), 40);  // its dark label
  renderer.Shutdown();
  eng::Engine::Reset();
}
