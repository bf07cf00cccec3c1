#include "game/core/BootScene.h"
#include "game/core/GameTitle.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsStartup.h"
#include "game/ads/FetchAdmobAdUnits.h"
#include "game/ads/SplashBase.h"
#include "game/core/MoneyManager.h"
#include "game/core/PreloadingScene.h"
#include "game/core/SettingHandler.h"
#include "game/core/UiBuilder.h"

namespace game {
namespace {

// A band along the bottom edge, the full width of the canvas.
eng::SceneObject* BottomBand(const std::string& name, eng::SceneObject* parent, float y, float height, glm::vec4 color) {
  eng::SceneObject* o = eng::SceneObject::Create(name, parent);
  eng::RectTransform* r = o->AddComponent<eng::RectTransform>();
  r->SetAnchors({0.f, 0.f}, {1.f, 0.f});
  r->pivot = {0.5f, 0.f};
  r->anchoredPosition = {0.f, y};
  r->sizeDelta = {0.f, height};
  o->AddComponent<eng::Image>()->color = color;
  return o;
}

}  // namespace

void BootScene::Build(eng::Scene& scene) {
  // Order matters: the cash component comes first, so it has seeded "Money"
  // with its 250 before the settings component's first-run step adds 4000.
  // A fresh install therefore always starts with 4250 cash.
  scene.CreateObject("MoneyManager")->AddComponent<MoneyManager>();
  scene.CreateObject("SettingHandler")->AddComponent<SettingHandler>();
  // The ad service, with its ad unit identifiers kept for the whole run (a
  // remote update may come after the menu has loaded).
  eng::SceneObject* ads = scene.CreateObject("AdsManager");
  ads->AddComponent<AdsManager>();
  ads->AddComponent<FetchAdmobAdUnits>();

  // The screen: a calm evening sky over the town's road, the title, the bar.
  eng::SceneObject* canvas = UiBuilder::Canvas("Canvas", 0);
  UiBuilder::Stretch("Background", canvas)->AddComponent<eng::Image>()->color = UiBuilder::Color(0x1E3A4C);
  UiBuilder::Panel("Moon", canvas, {1.f, 1.f}, {-220.f, -120.f}, {150.f, 150.f}, UiBuilder::Color(0xF4E9C8, 0.85f), 0.f, "circle");
  BottomBand("Pavement", canvas, 180.f, 24.f, UiBuilder::Color(0x3B5868));
  eng::SceneObject* road = BottomBand("Road", canvas, 0.f, 180.f, UiBuilder::Color(0x15293A));
  for (int i = -4; i <= 4; ++i)
    UiBuilder::Panel("Marking", road, {0.5f, 0.5f}, {static_cast<float>(i) * 320.f, 0.f}, {160.f, 14.f}, UiBuilder::Color(0xE9D8A6, 0.8f), 7.f);
  UiBuilder::Car("Car", canvas, {0.5f, 0.f}, {-420.f, 40.f}, UiBuilder::Color(0xE8833A));

  UiBuilder::Label("Title", canvas, {0.5f, 0.5f}, {0.f, 210.f}, {1600.f, 170.f}, kGameTitle, 124.f, UiBuilder::Color(0xFFFFFF),
                   eng::TextAnchor::MiddleCenter, true);
  UiBuilder::Label("Tagline", canvas, {0.5f, 0.5f}, {0.f, 95.f}, {1400.f, 70.f}, "Buy low. Sell high. Repeat.", 46.f,
                   UiBuilder::Color(0xA9C7D6), eng::TextAnchor::MiddleCenter);

  eng::Image* track = UiBuilder::Panel("LoadingTrack", canvas, {0.5f, 0.5f}, {0.f, -110.f}, {900.f, 44.f}, UiBuilder::Color(0x0E2230), 0.f, "pill");
  track->outlineColor = UiBuilder::Color(0x3B5868);
  track->outlineWidth = 3.f;
  eng::Image* bar = UiBuilder::Panel("LoadingBar", &track->gameObject(), {0.5f, 0.5f}, {0.f, 0.f}, {900.f, 44.f}, UiBuilder::Color(0xF2A33A), 0.f, "pill");
  bar->fillMethod = eng::FillMethod::Horizontal;
  bar->fillOrigin = 0;
  bar->fillAmount = 0.f;
  eng::Text* loading = UiBuilder::Label("Loading", canvas, {0.5f, 0.5f}, {0.f, -190.f}, {900.f, 60.f}, "Loading...", 40.f,
                                        UiBuilder::Color(0xDDE7EC), eng::TextAnchor::MiddleCenter);
  loading->gameObject().SetActive(false);
  UiBuilder::Label("Version", canvas, {1.f, 0.f}, {-30.f, 210.f}, {400.f, 40.f}, "v" + eng::Application::version, 26.f,
                   UiBuilder::Color(0x7F9BAA), eng::TextAnchor::MiddleRight);

  // Consent first: the bar shows once it is answered (the splash's accept).
  auto* splash = scene.CreateObject("Splash")->AddComponent<SplashLoadingDummy>();
  splash->LoadingPanel = &track->gameObject();
  splash->LoadingSlider = bar;
  track->gameObject().SetActive(false);
  auto* startup = splash->gameObject().AddComponent<AdsStartup>();
  startup->splash = splash;
  startup->progress = bar;

  PreloadingScene* preloading = scene.CreateObject("PreloadingScene")->AddComponent<PreloadingScene>();
  preloading->waitTime = kBarSpeed;
  preloading->loadingBar = bar;
  preloading->loading = &loading->gameObject();
}

}  // namespace game
