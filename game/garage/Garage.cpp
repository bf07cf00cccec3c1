/*
 * Runs the garage screen: browsing vehicles, buying or unlocking the one on show, upgrading its
 * specs and leaving for the chosen mode. The static vehicleIndex says which vehicle the other
 * methods act on; NextVehicle and PreVehicle move it, and Vehicle then redraws the screen for it.
 * A purchase or a finished video count unlocks the detail and calls Vehicle again, so the screen
 * picks up the new state. Upgrade counters are kept in PlayerPrefs and copied into the vehicle's
 * record, whose values Update eases the bars toward. Both exits go through LoadAsync, which sets
 * leaving_ to bar a second one.
 */
#include "game/garage/Garage.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameConstants.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/core/SoundBase.h"
#include "game/garage/DragRotateObject.h"
#include "game/garage/UIDrage.h"
#include "game/garage/UpgradeSystem.h"
#include "game/garage/VehicleLockingDetail.h"
#include "game/modes/FreeCashOffer.h"
#include "game/modes/LoadingScreen.h"
#include "game/modes/ModeAdverts.h"
#include "game/modes/ModeCash.h"
#include "game/world/ImpactSound.h"

namespace game {

using Spec = VehicleRoster::Spec;

// The registered names are plain strings, so renaming a member does not rename its entry. canPlay
// is worked out on each read rather than stored. RewardedAdForCoins has two overloads, and the
// cast registers the int one.
ENG_REFLECTION(Garage) {
  t.Static("Instance", &Garage::Instance)
      .Field("gameVehicle", &Garage::gameVehicle)
      .Field("vehicleStartPos", &Garage::vehicleStartPos)
      .Static("vehicleIndex", &Garage::vehicleIndex)
      .Field("next", &Garage::next)
      .Field("prev", &Garage::prev)
      .Field("play", &Garage::play)
      .Field("priceText", &Garage::priceText)
      .Field("vehLockStatus", &Garage::vehLockStatus)
      .Field("vehName", &Garage::vehName)
      .Field("vehPrice", &Garage::vehPrice)
      .Field("unlockPanelForVideos", &Garage::unlockPanelForVideos)
      .Field("unlockVideoCountText", &Garage::unlockVideoCountText)
      .Field("currency", &Garage::currency)
      .Field("currentCash", &Garage::currentCash)
      .Field("loading", &Garage::loading)
      .Field("loadingBar", &Garage::loadingBar)
      .Field("loadingPer", &Garage::loadingPer)
      .Field("watchVideoPanel", &Garage::watchVideoPanel)
      .Field("uIDrage", &Garage::uIDrage)
      .Field("targetObject", &Garage::targetObject)
      .Field("hornSound", &Garage::hornSound)
      .Field("sceneName", &Garage::sceneName)
      .Field("vehicleNameText", &Garage::vehicleNameText)
      .Field("playText", &Garage::playText)
      .Field("speedFill", &Garage::speedFill)
      .Field("speedNextFill", &Garage::speedNextFill)
      .Field("breakFill", &Garage::breakFill)
      .Field("breakNextFill", &Garage::breakNextFill)
      .Field("gripFill", &Garage::gripFill)
      .Field("gripNextFill", &Garage::gripNextFill)
      .Field("handleFill", &Garage::handleFill)
      .Field("handleNextFill", &Garage::handleNextFill)
      .Field("durabiltyFill", &Garage::durabiltyFill)
      .Field("durabiltyNextFill", &Garage::durabiltyNextFill)
      .Field("speedUpgradeText", &Garage::speedUpgradeText)
      .Field("brakeUpgradeText", &Garage::brakeUpgradeText)
      .Field("gripUpgradeText", &Garage::gripUpgradeText)
      .Field("handlingUpgradeText", &Garage::handlingUpgradeText)
      .Field("speedUpgradePrice", &Garage::speedUpgradePrice)
      .Field("brakeUpgradePrice", &Garage::brakeUpgradePrice)
      .Field("gripUpgradePrice", &Garage::gripUpgradePrice)
      .Field("handlingUpgradePrice", &Garage::handlingUpgradePrice)
      .Field("speedUpgradeButton", &Garage::speedUpgradeButton)
      .Field("brakeUpgradeButton", &Garage::brakeUpgradeButton)
      .Field("gripUpgradeButton", &Garage::gripUpgradeButton)
      .Field("handlingUpgradeButton", &Garage::handlingUpgradeButton)
      .Property("canPlay", [](Garage& g) { return eng::Value(g.CanPlay()); })
      .Op("NextVehicle", &Garage::NextVehicle)
      .Op("PreVehicle", &Garage::PreVehicle)
      .Op("Vehicle", &Garage::Vehicle)
      .Op("BuyVehicle", &Garage::BuyVehicle)
      .Op("OnVehicleSelect", &Garage::OnVehicleSelect)
      .Op("Back", &Garage::Back)
      .Op("RewardedToUnlockCars", &Garage::RewardedToUnlockCars)
      .Op("VehicleUnlockVideoCount", &Garage::VehicleUnlockVideoCount)
      // The reaction of the cash offer's advert button (a RewardedAdAdapter).
      .Op("RewardedAdForCoins", static_cast<void (Garage::*)(int)>(&Garage::RewardedAdForCoins))
      .Op("RewardCoins", &Garage::RewardCoins)
      .Op("StaticAds", &Garage::StaticAds)
      .Op("ClickSound", &Garage::ClickSound)
      .Op("IncreaseVideoCounter", &Garage::IncreaseVideoCounter)
      .Op("UpgradeSpec", &Garage::UpgradeSpec);
}

namespace {

void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}

void SetText(const eng::Ref<eng::Text>& t, const std::string& s) {
  if (t) t->text = s;
}

// Callers pass value / 100, which may exceed a full bar: 103 gives 1.03 and is drawn as 1.
void SetFill(const eng::Ref<eng::Image>& i, float fill) {
  if (i) i->fillAmount = std::clamp(fill, 0.f, 1.f);
}

}  // namespace

// --- engine hooks ---------------------------------------------------------

void Garage::Awake() { Instance = this; }

// Copies the selected mode first, because Vehicle ends in RefreshPlay, which reads sceneName.
// Every vehicle but the first is hidden, so browsing starts with exactly one on show. An empty
// gameVehicle list is tolerated: ShowVehicle and Vehicle both return early.
void Garage::Start() {
  sceneName = GameConstants::SelectedMode;
  RefreshCash();
  for (int i = 1; i < static_cast<int>(gameVehicle.size()); ++i) ShowVehicle(i, false);
  vehicleIndex = 0;
  ShowVehicle(0, true);
  UpdateSpecsValues();
  Show(prev, false);
  Show(next, gameVehicle.size() > 1);
  Vehicle(0);
}

// Eases each bar toward the record's value instead of jumping, so a change of vehicle or an
// upgrade is seen as movement.
void Garage::Update() {
  const VehicleUpgradeData* record = Upgrades().Record(vehicleIndex);
  if (!record) return;
  // The clamp keeps a long frame from overshooting: at 1 the bar lands exactly on its target.
  const float k = std::clamp(kBarSpeed * eng::Time::deltaTime, 0.f, 1.f);
  auto approach = [k](const eng::Ref<eng::Image>& bar, float value) {
    if (!bar) return;
    const float fill = bar->fillAmount;
    // Closes the share k of the remaining gap: a fill of 0.5 with value 80 and k 0.1 becomes 0.53.
    bar->fillAmount = fill + (value / 100.f - fill) * k;
  };
  approach(speedFill, record->speed);
  approach(handleFill, record->handling);
  approach(breakFill, record->breaks);
  approach(gripFill, record->roadGrip);
  approach(durabiltyFill, record->durability);
}

// The index is static and outlives this object, so it is put back to the first vehicle for whoever
// reads it next.
void Garage::OnDisable() { vehicleIndex = 0; }

void Garage::OnDestroy() {
  // Another Garage may have taken over Instance in its Awake; only the current holder may clear
  // it.
  if (Instance.get() == this) Instance = nullptr;
}

// --- browsing ---------------------------------------------------------------

void Garage::NextVehicle() {
  // Checked before anything changes: with three vehicles, index 2 gives 3 >= 3 and the last one
  // stays on show without a horn.
  if (vehicleIndex + 1 >= static_cast<int>(gameVehicle.size())) return;
  ImpactSound::Landed = false;
  // The old vehicle has to be hidden while vehicleIndex still points at it.
  ShowVehicle(vehicleIndex, false);
  ++vehicleIndex;
  ShowVehicle(vehicleIndex, true);
  Show(next, vehicleIndex + 1 < static_cast<int>(gameVehicle.size()));
  Show(prev, vehicleIndex > 0);
  Vehicle(vehicleIndex);
  if (GameConstants::Music && hornSound) hornSound->Play();
}

void Garage::PreVehicle() {
  if (vehicleIndex <= 0) return;
  ImpactSound::Landed = false;
  ShowVehicle(vehicleIndex, false);
  --vehicleIndex;
  ShowVehicle(vehicleIndex, true);
  Show(prev, vehicleIndex > 0);
  // After a step back there is at least one vehicle ahead, so this needs no check.
  Show(next, true);
  if (GameConstants::Music && hornSound) hornSound->Play();
  Vehicle(vehicleIndex);
}

// Makes the given vehicle the current one and redraws whatever depends on it: drag target, pose,
// name, specs, lock state and play button. It is also the refresh after an unlock, so it must be
// able to run again for the vehicle already on show. It does not hide the previous vehicle;
// callers that change the index do that.
void Garage::Vehicle(int index) {
  VehicleLockingDetail* detail = Detail(index);
  // A detail exists only for an index in range with a filled slot, so gameVehicle can be indexed
  // and dereferenced below without further checks.
  if (!detail) return;
  ShowVehicle(index, true);  // its lock detail has read the store once it is on
  // targetObject may be shorter than gameVehicle; the drag control then keeps its former target.
  if (uIDrage && index < static_cast<int>(targetObject.size())) uIDrage->targetObject = targetObject[static_cast<std::size_t>(index)];
  eng::SceneObject* car = gameVehicle[static_cast<std::size_t>(index)].get();
  if (vehicleStartPos) {
    car->transform().SetPositionAndRotation(vehicleStartPos->position(), vehicleStartPos->rotation());
  }
  // Moving the car does not clear its motion, so without this it could drift or fall on from its
  // last speed.
  if (auto* body = car->GetComponent<eng::Rigidbody>()) {
    body->SetVelocity(glm::vec3(0.f));
    body->SetAngularVelocity(glm::vec3(0.f));
  }
  // Must come before the two spec calls below, which take no index and read vehicleIndex.
  vehicleIndex = index;
  vehPrice = detail->vehPrice;
  SetText(vehicleNameText, VehicleRoster::At(index).name);
  UpdateSpecsValues();
  UpgradeVehicleSpecs();
  vehLockStatus = detail->unlock;
  if (vehLockStatus) {
    if (play) play->gameObject().SetActive(true);
    Show(unlockPanelForVideos, false);
    // Written only for an unlocked vehicle, so looking at a locked one leaves the earlier choice
    // in place.
    GameConstants::selectedVehicle = index;
  } else {
    SetText(priceText, eng::Format::Plain(vehPrice));
    // The lock state decides whether the button is shown at all; RefreshPlay separately decides
    // whether it can be pressed.
    if (play) play->gameObject().SetActive(false);
    Show(unlockPanelForVideos, true);
    UpgradePanelStatus(false);
  }
  RefreshPlay();
}

// --- buying and unlocking -------------------------------------------------

void Garage::BuyVehicle() {
  ClickSound();
  VehicleLockingDetail* detail = Detail(vehicleIndex);
  if (!detail || detail->unlock) return;  // nothing to buy: never charged twice
  // Read again from the detail, so the charge does not depend on what Vehicle last copied into
  // these fields.
  vehName = detail->vehName;
  vehPrice = detail->vehPrice;
  // The balance itself decides, not the last one shown.
  if (!FreeCashOffer::Spend(vehPrice, watchVideoPanel)) {
    eng::Debug::Log("Not Enough Cash");
    RefreshCash();
    return;
  }
  // Reached only after the price was paid. Vehicle must run after the unlock, since it reads the
  // flag to swap the price for the play button.
  detail->Unlock();
  Vehicle(vehicleIndex);
  RefreshCash();
}

// Counts one watched video for the vehicle on show and unlocks it once the required number is
// reached. With 3 required and 1 stored, this call saves 2, shows "2 / 3" and returns; the next
// one saves 3 and unlocks.
void Garage::IncreaseVideoCounter() {
  VehicleLockingDetail* detail = Detail(vehicleIndex);
  VehicleUpgradeData* record = Upgrades().Record(vehicleIndex);
  if (!detail || !record || detail->unlock) return;
  // The index is part of the key, so each vehicle keeps a count of its own.
  const std::string key = PlayerPrefsHandler::Composed(PlayerPrefsHandler::UnlockVideoCounter, vehicleIndex);
  // A negative stored count is treated as 0, so the first video still counts as 1.
  const int count = std::max(0, PlayerPrefs::GetInt(key)) + 1;
  PlayerPrefs::SetInt(key, count);
  record->unlockBusVideoCounter = count;
  const int required = record->VideosToUnlockBus;
  SetText(unlockVideoCountText, eng::Format::Plain(count) + " / " + eng::Format::Plain(required));
  if (count < required) return;
  vehName = detail->vehName;
  detail->Unlock();
  Vehicle(vehicleIndex);
}

// The counting is handed over as a callback, so nothing is credited by this call itself.
void Garage::RewardedToUnlockCars() {
  ModeAdverts::Rewarded(this, kUnlockPlacement, [this] { IncreaseVideoCounter(); });
}

// Starts no advert: it waits kRewardDelay and then counts a video.
void Garage::VehicleUnlockVideoCount() {
  StartRoutine(AfterDelay(kRewardDelay, [this] { IncreaseVideoCounter(); }));
}

// --- cash -----------------------------------------------------------------

void Garage::RewardedAdForCoins(std::string placementName) {
  ModeAdverts::Rewarded(this, placementName, [this] { RewardCoins(kCoinsReward); });
}

// Unlike the overload taking a placement name, this one shows no advert and only pays the given
// coins after a delay.
void Garage::RewardedAdForCoins(int coins) {
  StartRoutine(AfterDelay(kRewardDelay, [this, coins] { RewardCoins(coins); }));
}

void Garage::RewardCoins(int rewardAmount) {
  // The grant comes first, so the balance copied by RefreshCash already includes it.
  FreeCashOffer::Grant({watchVideoPanel}, rewardAmount);
  RefreshCash();
}

void Garage::StaticAds(std::string param) {
  // The placement is the parameter with an underscore in front: "Main" becomes "_Main".
  ModeAdverts::Interstitial("_" + param);
}

void Garage::ClickSound() {
  if (SoundBase* sound = SoundBase::_instance.get()) sound->PlayOne(sound->Click, kClickVolume);
}

// The cash text follows the balance by itself (a CashLabel); this keeps the
// Part's copy of it.
void Garage::RefreshCash() { currentCash = ModeCash::Balance(); }

// --- upgrades ---------------------------------------------------------------

void Garage::UpgradeSpec(std::string specName) {
  ClickSound();
  const auto spec = UpgradeSystem::SpecNamed(specName);
  VehicleLockingDetail* detail = Detail(vehicleIndex);
  if (spec && detail && detail->unlock) {
    const std::string key = VehicleRoster::CounterKey(*spec, vehicleIndex);
    // Clamped because the stored number sets the price and the next count: a stored -2 is handled
    // as 0, so the buyer pays Price(0) and 1 is saved.
    const int counter = std::clamp(PlayerPrefs::GetInt(key), 0, VehicleRoster::kMaxUpgrades);
    if (counter < VehicleRoster::kMaxUpgrades) {
      const int price = UpgradeSystem::Price(counter);
      // Payment comes before the record and the counter change, so a refused one leaves both
      // alone.
      if (FreeCashOffer::Spend(price, watchVideoPanel)) {
        RefreshCash();
        Upgrades().UpdateVehicleStatus(vehicleIndex, specName);
        PlayerPrefs::SetInt(key, counter + 1);
      }
    }
  }
  // Runs after a refusal too, redrawing texts and buttons from the saved counters.
  UpgradeVehicleSpecs();
  UpdateSpecsValues();
}

// Ties each spec to its widgets so that the upgrade code can loop over them. The rows hold
// pointers to this object's members and must not outlive it. Durability is left out, as it cannot
// be bought here.
std::vector<Garage::SpecRow> Garage::Rows() {
  return {{Spec::Speed, &speedFill, &speedNextFill, &speedUpgradeText, &speedUpgradePrice, &speedUpgradeButton},
          {Spec::Handling, &handleFill, &handleNextFill, &handlingUpgradeText, &handlingUpgradePrice, &handlingUpgradeButton},
          {Spec::Breaks, &breakFill, &breakNextFill, &brakeUpgradeText, &brakeUpgradePrice, &brakeUpgradeButton},
          {Spec::RoadGrip, &gripFill, &gripNextFill, &gripUpgradeText, &gripUpgradePrice, &gripUpgradeButton}};
}

// Redraws the upgrade rows, previews and video count from PlayerPrefs for vehicleIndex. It saves
// nothing, so it can be called as often as needed.
void Garage::UpgradeVehicleSpecs() {
  const VehicleUpgradeData* record = Upgrades().Record(vehicleIndex);
  if (!record) return;
  const VehicleLockingDetail* detail = Detail(vehicleIndex);
  const bool unlocked = detail && detail->unlock;
  const VehicleRoster::Counters counters = VehicleRoster::StoredCounters(vehicleIndex);
  for (const SpecRow& row : Rows()) {
    // Looked up by the spec's enum value, not by the row's position, so rows may be reordered
    // freely.
    const int n = counters[static_cast<int>(row.spec)];
    const bool max = n >= VehicleRoster::kMaxUpgrades;
    // The row holds a pointer to a reference: the first star reaches the member, and its test
    // covers a button that was never assigned.
    if (*row.button) (*row.button)->interactable = unlocked && !max;
    // The preview shows the value one more purchase gives.
    SetFill(*row.nextFill, VehicleRoster::SpecValue(record->specData(row.spec), n + 1) / 100.f);
    SetText(*row.count, max ? "MAX" : eng::Format::Plain(n) + " / " + eng::Format::Plain(VehicleRoster::kMaxUpgrades));
    SetText(*row.price, eng::Format::Plain(UpgradeSystem::Price(n)));
    // The badge is the label's parent, so hiding it takes the price away with it once the spec is
    // full.
    if (*row.price)
      if (eng::Transform* badge = (*row.price)->transform().parent()) badge->gameObject().SetActive(!max);
  }
  // Durability has no row, so its preview is simply 5 points more: 60 fills the bar to 0.65, and
  // 98 is capped at 1.
  SetFill(durabiltyNextFill, (record->durability + 5.f) / 100.f);
  const int watched = std::max(0, PlayerPrefs::GetInt(PlayerPrefsHandler::Composed(PlayerPrefsHandler::UnlockVideoCounter, vehicleIndex)));
  SetText(unlockVideoCountText, eng::Format::Plain(watched) + " / " + eng::Format::Plain(record->VideosToUnlockBus));
}

void Garage::UpdateSpecsValues() {
  // Takes the saved counters as the source, so the record matches the store whatever it held
  // before.
  if (VehicleUpgradeData* record = Upgrades().Record(vehicleIndex)) record->SetCounters(VehicleRoster::StoredCounters(vehicleIndex));
}

void Garage::UpgradePanelStatus(bool state) {
  for (const SpecRow& row : Rows())
    if (*row.button) (*row.button)->interactable = state;
}

// --- leaving ----------------------------------------------------------------

bool Garage::CanPlay() const { return !sceneName.empty() && eng::SceneManager::IsRegistered(sceneName); }

// Must be called again after sceneName changes, since the button and its label are only set here.
// An empty name asks for a mode; a name that is not registered as a scene reads "COMING SOON".
void Garage::RefreshPlay() {
  const bool can = CanPlay();
  if (play) play->interactable = can;
  SetText(playText, can ? "PLAY" : sceneName.empty() ? "CHOOSE A MODE" : "COMING SOON");
}

void Garage::OnVehicleSelect() {
  const VehicleLockingDetail* detail = Detail(vehicleIndex);
  // Tests everything again instead of relying on the button's state, because this is also a
  // registered operation that can be called without it.
  if (leaving_ || !CanPlay() || !detail || !detail->unlock) return;
  GameConstants::GameStartFromHome = true;
  StartRoutine(LoadAsync(sceneName));
  eng::Application::ReleaseUnusedAssets();
  ClickSound();
}

// Needs neither an unlocked vehicle nor a chosen mode, so leaving_ is the only check.
void Garage::Back() {
  if (leaving_) return;
  GameConstants::BackToModeSelection = true;
  StartRoutine(LoadAsync("Main"));
}

// The scene name is taken by value because the routine outlives the call that started it; a
// reference could dangle across the wait.
eng::Routine Garage::LoadAsync(std::string scene) {
  // Nothing here resets the flag, so once one exit has begun, both OnVehicleSelect and Back do
  // nothing.
  leaving_ = true;
  eng::Routine screen = LoadingScreen::Load({loading, loadingBar, loadingPer}, std::move(scene),
                                            {.bar = LoadingScreen::Bar::Timed,
                                             .seconds = 1.f,
                                             .loadAt = 0.99f,
                                             .advertAfter = 0.25f,
                                             .percentOfElapsed = true,
                                             .placement = kLoadingPlacement,
                                             .skipAdvert = {}});
  co_await screen;
}

// The action is taken by value and kept with the suspended routine, so callers can pass a
// temporary lambda.
eng::Routine Garage::AfterDelay(float seconds, std::function<void()> action) {
  co_await eng::Seconds(seconds);
  action();
}

// --- helpers ----------------------------------------------------------------

UpgradeSystem& Garage::Upgrades() { return upgradeSystem ? *upgradeSystem : UpgradeSystem::Shared(); }

// Returns null for an index out of range, an empty slot or a vehicle without the component, so
// callers need a single test.
VehicleLockingDetail* Garage::Detail(int index) const {
  if (index < 0 || index >= static_cast<int>(gameVehicle.size()) || !gameVehicle[static_cast<std::size_t>(index)]) return nullptr;
  return gameVehicle[static_cast<std::size_t>(index)]->GetComponent<VehicleLockingDetail>();
}

// An index out of range is ignored, which lets Start call it even when there are no vehicles.
void Garage::ShowVehicle(int index, bool on) {
  if (index >= 0 && index < static_cast<int>(gameVehicle.size())) Show(gameVehicle[static_cast<std::size_t>(index)], on);
}

}  // namespace game
