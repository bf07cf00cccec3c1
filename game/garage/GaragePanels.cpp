/*
 * Builds the garage's canvas piece by piece and hands the controller the widgets it will later
 * change. Each builder creates its widgets under the canvas, stores the changing ones in public
 * Garage fields and binds presses to operations by name. The texts and empty bars set here are
 * starting values. Call order matters: later siblings draw over earlier ones, and CashOffer needs
 * the button that TopBar returns if that button is to open the offer.
 */
#include "game/garage/GaragePanels.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyTarget.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UiBuilder.h"
#include "game/garage/Garage.h"
#include "game/ads/RewardedAdAdapter.h"
#include "game/garage/UIDrage.h"
#include "game/modes/CashLabel.h"
#include "game/modes/FreeCashOffer.h"
#include "game/menu/MenuWidgets.h"

namespace game {
namespace {

using eng::SceneObject;
using W = MenuWidgets;
using C = MenuWidgets::Colors;

constexpr glm::vec4 kPreview{1.f, 1.f, 1.f, 0.38f};

// Component and operation are given as strings, so the compiler can't check them: renaming a
// Garage method means changing the matching text here too. The argument is passed on with the
// call, such as the spec name for UpgradeSpec.
void Bind(eng::Button* b, Garage& g, const std::string& op, eng::Value arg = {}) {
  W::Bind(b, &g.gameObject(), "Garage", op, std::move(arg));
}

// An advert button: a RewardedAdAdapter under `placement` whose reward runs
// the garage's `reaction`.
void RewardButton(eng::Button* b, Garage& g, const std::string& placement, const std::string& reaction, eng::Value arg = {}) {
  // The press and the reward are two separate bindings: the button calls the adapter on its own
  // object, and the adapter's completion event then calls the garage. Binding the button straight
  // to the reaction would pay out without an advert.
  auto* adapter = b->gameObject().AddComponent<RewardedAdAdapter>();
  adapter->PlacementName = placement;
  adapter->OnRewardComplete.AddBinding(&g.gameObject(), "Garage", reaction, std::move(arg));
  W::Bind(b, &b->gameObject(), "RewardedAdAdapter", "CallRewardedAd");
}

// A bar of the specs card: the preview fill under the current fill, both
// empty. Returns {current, preview}.
std::pair<eng::Image*, eng::Image*> SpecBar(SceneObject* row, glm::vec4 color) {
  eng::Image* current = W::ProgressBar("Bar", row, {0.f, 0.5f}, {215.f, 0.f}, {220.f, 34.f}, color);
  // The preview must share the fill's parent, because the sibling order set below only ranks
  // children of one parent. The row stands in if the fill has no parent.
  SceneObject* track = current->transform().parent() ? &current->transform().parent()->gameObject() : row;
  SceneObject* previewObject = UiBuilder::Stretch("Preview", track, 6.f);
  auto* preview = previewObject->AddComponent<eng::Image>();
  preview->color = kPreview;
  preview->cornerRadius = current->cornerRadius;
  preview->fillMethod = eng::FillMethod::Horizontal;
  preview->fillAmount = 0.f;
  preview->raycastTarget = false;
  current->transform().SetAsLastSibling();  // the current value draws over its preview
  return {current, preview};
}

// The widgets of one row, handed back so that Specs can store them in the matching Garage fields.
// For a row without an upgrade, count, price and button stay null.
struct RowParts {
  eng::Image* fill;
  eng::Image* next;
  eng::Text* count;
  eng::Text* price;
  eng::Button* button;
};

// Row `i` of the specs card; `name` names its objects ("Speed": "SpeedRow",
// "SpeedUpgrade"), `spec` is the upgrade's spec name (none: a bar only).
RowParts SpecRow(Garage& g, SceneObject* card, int i, const std::string& name, const std::string& title, const std::string& spec,
                 glm::vec4 color) {
  // Rows step down by 112 units and are 100 high, which leaves 12 between them: row 0 sits at
  // -150, row 4 at -598. The columns share the row's 720 width: bar 215 to 435, count 440 to 530,
  // badge 532 to 628, button from 634 to the right edge.
  SceneObject* row = UiBuilder::Rect(name + "Row", card, {0.f, 1.f}, {30.f, -150.f - static_cast<float>(i) * 112.f},
                                     {GaragePanels::kSpecsWidth - 60.f, 100.f});
  UiBuilder::Label("Name", row, {0.f, 0.5f}, {0.f, 0.f}, {210.f, 60.f}, title, 30.f, C::kWhite, eng::TextAnchor::MiddleLeft, true);
  const auto [fill, next] = SpecBar(row, color);
  RowParts parts{fill, next, nullptr, nullptr, nullptr};
  if (spec.empty()) return parts;  // durability: a bar only
  parts.count = UiBuilder::Label("Count", row, {0.f, 0.5f}, {440.f, 0.f}, {90.f, 60.f}, "0 / 5", 30.f, C::kDim,
                                 eng::TextAnchor::MiddleCenter, true);
  eng::Image* badge = UiBuilder::Panel("PriceBadge", row, {0.f, 0.5f}, {532.f, 0.f}, {96.f, 58.f}, C::kGold, 29.f);
  badge->raycastTarget = false;
  parts.price = UiBuilder::Label("Price", &badge->gameObject(), {0.5f, 0.5f}, {0.f, 0.f}, {96.f, 58.f}, "100", 30.f, C::kInk,
                                 eng::TextAnchor::MiddleCenter, true);
  parts.button = W::IconButton(name + "Upgrade", row, {1.f, 0.5f}, {0.f, 0.f}, 86.f, "plus", C::kGreen);
  parts.button->disabledColor = {0.42f, 0.44f, 0.48f, 0.6f};  // plainly off: locked car or MAX
  Bind(parts.button, g, "UpgradeSpec", spec);
  return parts;
}

}  // namespace

// The plate runs from 180 to 810, which lines its right end up with the specs card (30 + 780). The
// plus button is returned because the offer it opens isn't built until CashOffer; here it gets
// just its click sound.
eng::Button* GaragePanels::TopBar(Garage& g, SceneObject* canvas) {
  eng::Button* back = W::IconButton("Back", canvas, {0.f, 1.f}, {40.f, -40.f}, 116.f, "arrow_left", C::kSlate);
  Bind(back, g, "Back");
  eng::KeyTarget::Mark(back, eng::KeyRole::WhenNothingOpen);  // the back key leaves for the menu
  eng::Image* plate = UiBuilder::Panel("NamePlate", canvas, {0.f, 1.f}, {180.f, -43.f}, {630.f, 110.f}, C::kPanel, 55.f);
  g.vehicleNameText = UiBuilder::Label("VehicleName", &plate->gameObject(), {0.5f, 0.5f}, {0.f, 0.f}, {590.f, 100.f}, "", 54.f,
                                       C::kWhite, eng::TextAnchor::MiddleCenter, true);
  eng::Button* plus = nullptr;
  g.currency = W::CashBadge("CashBadge", canvas, {1.f, 1.f}, {-40.f, -40.f}, &plus);
  // Needs g.currency, so it comes after the badge is made.
  CashLabel::On(g.currency.get());
  Bind(plus, g, "ClickSound");
  return plus;
}

// Spans the whole canvas, so it has to be the first panel built: later siblings lie over it, which
// keeps their buttons within reach of the pointer.
void GaragePanels::DragArea(Garage& g, SceneObject* canvas) {
  SceneObject* area = UiBuilder::Stretch("DragArea", canvas);
  auto* hit = area->AddComponent<eng::Image>();
  hit->color = {0.f, 0.f, 0.f, 0.f};  // invisible, but it takes the drags
  g.uIDrage = area->AddComponent<UIDrage>();
}

void GaragePanels::Browse(Garage& g, SceneObject* canvas) {
  // 780 + 70 puts the left arrow at 850, 40 units clear of the specs card's right edge at 810.
  eng::Button* prev = W::IconButton("Prev", canvas, {0.f, 0.5f}, {kSpecsWidth + 70.f, 20.f}, 130.f, "arrow_left", C::kBlue);
  eng::Button* next = W::IconButton("Next", canvas, {1.f, 0.5f}, {-60.f, 20.f}, 130.f, "arrow_right", C::kBlue);
  Bind(prev, g, "PreVehicle");
  Bind(next, g, "NextVehicle");
  g.prev = &prev->gameObject();
  g.next = &next->gameObject();
}

void GaragePanels::Specs(Garage& g, SceneObject* canvas) {
  eng::Image* card = UiBuilder::Panel("SpecsCard", canvas, {0.f, 0.5f}, {30.f, -10.f}, {kSpecsWidth, 740.f}, C::kPanel, 32.f);
  card->shadowColor = C::kShadow;
  SceneObject* o = &card->gameObject();
  UiBuilder::Panel("Stripe", o, {0.f, 1.f}, {30.f, -34.f}, {120.f, 12.f}, C::kOrange, 6.f);
  UiBuilder::Label("Title", o, {0.f, 1.f}, {30.f, -52.f}, {500.f, 70.f}, "UPGRADES", 46.f, C::kWhite, eng::TextAnchor::MiddleLeft, true);

  // The sixth argument is the name UpgradeSpec receives, and in two rows it differs from the
  // title: UpgradeSystem::SpecNamed knows brakes as "breaks" and grip as "roadgrip". Changing the
  // spelling here alone would leave a button whose name matches no spec.
  const RowParts speed = SpecRow(g, o, 0, "Speed", "SPEED", "speed", C::kOrange);
  const RowParts handling = SpecRow(g, o, 1, "Handling", "HANDLING", "handling", C::kBlue);
  const RowParts brakes = SpecRow(g, o, 2, "Brakes", "BRAKES", "breaks", C::kRed);
  const RowParts grip = SpecRow(g, o, 3, "Grip", "GRIP", "roadgrip", C::kGreen);
  const RowParts durability = SpecRow(g, o, 4, "Durability", "DURABILITY", "", C::kGold);

  g.speedFill = speed.fill, g.speedNextFill = speed.next, g.speedUpgradeText = speed.count;
  g.speedUpgradePrice = speed.price, g.speedUpgradeButton = speed.button;
  g.handleFill = handling.fill, g.handleNextFill = handling.next, g.handlingUpgradeText = handling.count;
  g.handlingUpgradePrice = handling.price, g.handlingUpgradeButton = handling.button;
  g.breakFill = brakes.fill, g.breakNextFill = brakes.next, g.brakeUpgradeText = brakes.count;
  g.brakeUpgradePrice = brakes.price, g.brakeUpgradeButton = brakes.button;
  g.gripFill = grip.fill, g.gripNextFill = grip.next, g.gripUpgradeText = grip.count;
  g.gripUpgradePrice = grip.price, g.gripUpgradeButton = grip.button;
  g.durabiltyFill = durability.fill, g.durabiltyNextFill = durability.next;
}

// Both stand centred on the view beside the specs card: play covers 1090 to 1650 and the unlock
// card 850 to 1890, each around 1370. They overlap, so the controller has to show one at a time;
// neither is switched off here.
void GaragePanels::PlayAndUnlock(Garage& g, SceneObject* canvas) {
  eng::Button* play = W::BigButton("Play", canvas, {0.f, 0.f}, {kStageCentreX - 280.f, 50.f}, {560.f, 150.f}, "PLAY", C::kOrange);
  Bind(play, g, "OnVehicleSelect");
  g.play = play;
  g.playText = play->gameObject().GetComponentInChildren<eng::Text>(true);

  eng::Image* card = UiBuilder::Panel("UnlockPanel", canvas, {0.f, 0.f}, {kStageCentreX - 520.f, 40.f}, {1040.f, 190.f}, C::kPanel, 32.f);
  card->shadowColor = C::kShadow;
  SceneObject* o = &card->gameObject();
  g.unlockPanelForVideos = o;
  W::Padlock("Padlock", o, {0.f, 0.5f}, {36.f, 0.f}, 96.f, C::kGold);
  UiBuilder::Label("Locked", o, {0.f, 0.5f}, {130.f, 36.f}, {250.f, 60.f}, "LOCKED", 38.f, C::kDim, eng::TextAnchor::MiddleLeft, true);
  g.priceText = UiBuilder::Label("Price", o, {0.f, 0.5f}, {130.f, -30.f}, {250.f, 70.f}, "0", 54.f, C::kGold,
                                 eng::TextAnchor::MiddleLeft, true);
  eng::Button* buy = W::BigButton("Buy", o, {0.f, 0.5f}, {390.f, 0.f}, {280.f, 130.f}, "BUY", C::kOrange);
  Bind(buy, g, "BuyVehicle");
  eng::Button* advert = W::BigButton("WatchToUnlock", o, {1.f, 0.5f}, {-30.f, 0.f}, {310.f, 130.f}, "", C::kBlue);
  RewardButton(advert, g, Garage::kUnlockPlacement, "VehicleUnlockVideoCount");
  SceneObject* a = &advert->gameObject();
  UiBuilder::Panel("Icon", a, {0.f, 0.5f}, {28.f, 0.f}, {56.f, 56.f}, C::kWhite, 0.f, "play")->raycastTarget = false;
  UiBuilder::Label("Caption", a, {0.f, 0.5f}, {100.f, 24.f}, {200.f, 50.f}, "WATCH AD", 32.f, C::kWhite, eng::TextAnchor::MiddleLeft, true);
  g.unlockVideoCountText = UiBuilder::Label("Count", a, {0.f, 0.5f}, {100.f, -26.f}, {200.f, 50.f}, "0 / 1", 36.f, C::kGold,
                                            eng::TextAnchor::MiddleLeft, true);
}

void GaragePanels::CashOffer(Garage& g, SceneObject* canvas, eng::Button* opener) {
  SceneObject* card = nullptr;
  SceneObject* offer = W::Modal("WatchVideoPanel", canvas, {900.f, 520.f}, "NOT ENOUGH CASH", &card);
  UiBuilder::Label("Text", card, {0.5f, 1.f}, {0.f, -170.f}, {800.f, 120.f}, "Watch an advert to get 1000 cash?", 40.f, C::kInk,
                   eng::TextAnchor::MiddleCenter, false);
  eng::Button* watch = W::BigButton("Watch", card, {0.5f, 0.f}, {150.f, 50.f}, {380.f, 130.f}, "WATCH", C::kGreen);
  // The text above spells out 1000, so changing Garage::kCoinsReward means changing that text as
  // well.
  RewardButton(watch, g, FreeCashOffer::kPlacement, "RewardedAdForCoins", Garage::kCoinsReward);
  eng::Button* close = W::BigButton("Close", card, {0.5f, 0.f}, {-250.f, 50.f}, {300.f, 130.f}, "LATER", C::kSlate);
  W::Bind(close, offer, "", "SetActive", false);
  eng::KeyTarget::Mark(close, eng::KeyRole::Close);
  offer->SetActive(false);
  g.watchVideoPanel = offer;
  // A second binding on the plus, beside the click sound from TopBar. A null opener is allowed:
  // the offer can still be opened through g.watchVideoPanel.
  if (opener) W::Bind(opener, offer, "", "SetActive", true);
}

// Full opacity hides the garage behind it, but only if this is built last, above the other panels.
void GaragePanels::Loading(Garage& g, SceneObject* canvas) {
  SceneObject* overlay = UiBuilder::Stretch("Loading", canvas);
  overlay->AddComponent<eng::Image>()->color = {0.04f, 0.07f, 0.14f, 1.f};
  UiBuilder::Label("Title", overlay, {0.5f, 0.5f}, {0.f, 120.f}, {1000.f, 110.f}, "LOADING", 72.f, C::kWhite,
                   eng::TextAnchor::MiddleCenter, true);
  g.loadingBar = W::ProgressBar("Bar", overlay, {0.5f, 0.5f}, {0.f, -10.f}, {1100.f, 60.f}, C::kOrange);
  g.loadingPer = UiBuilder::Label("Percent", overlay, {0.5f, 0.5f}, {0.f, -110.f}, {400.f, 80.f}, "0%", 48.f, C::kDim,
                                  eng::TextAnchor::MiddleCenter, true);
  overlay->SetActive(false);
  g.loading = overlay;
}

}  // namespace game
