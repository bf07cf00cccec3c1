/*
 * Puts faces and names on the ride offer cards and runs a one-time hint on top of the shared
 * offers board. Starting the board reorders the fares, pictures and names before the base class
 * starts, so everything that follows works from the new order. The hint panel doubles as state:
 * while it is active the countdown reports itself held, and hiding it releases that hold.
 */
#include "game/rides/RideSelectionManager.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/core/GameAudios.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/core/SoundBase.h"
#include "game/rides/PassengerPortraits.h"

namespace game {

ENG_REFLECTION(RideSelectionManager) {
  using R = RideSelectionManager;
  t.Base<RideOffersBoard>()
      .Field("rideIconsFemales", &R::rideIconsFemales)
      .Field("rideIconsMales", &R::rideIconsMales)
      .Field("iconSpritesFemale", &R::iconSpritesFemale)
      .Field("iconSpritesMales", &R::iconSpritesMales)
      .Field("rideNamesFemale", &R::rideNamesFemale)
      .Field("rideNamesMale", &R::rideNamesMale)
      .Field("tutorialPanel", &R::tutorialPanel)
      .Field("tutorialAcceptBtn", &R::tutorialAcceptBtn)
      .Field("randomFemaleNames", &R::randomFemaleNames)
      .Field("randomMaleNames", &R::randomMaleNames)
      .Field("tutorialPlayed", &R::tutorialPlayed)
      .Field("portraits", &R::portraits);
}

namespace {
constexpr const char* kTutorialKey = "RideTutorial";
}

void RideSelectionManager::Awake() {
  RideOffersBoard::Awake();
  // The hint's accept takes the first fare of the showing (the top card's at first).
  if (eng::Button* b = tutorialAcceptBtn.get()) {
    // The click tests this reference first, so it does nothing once the reference is empty.
    eng::Ref<RideSelectionManager> self(this);
    b->onClick.AddListener([self] {
      if (self) self->AcceptFare(0);
    });
  }
}

void RideSelectionManager::StartRideBar() {
  Shuffle(ridesFare);
  Shuffle(iconSpritesFemale);
  Shuffle(iconSpritesMales);
  Shuffle(randomFemaleNames);
  Shuffle(randomMaleNames);
  // A panel left active would hold the countdown from the start of this showing.
  if (tutorialPanel) tutorialPanel->SetActive(false);
  RideOffersBoard::StartRideBar();
  tutorialPlayed = PlayerPrefs::GetInt(kTutorialKey);
  if (tutorialPlayed != 1) {
    // Stored before the hint's delay runs, so a board closed early still uses up the one showing;
    // tutorialPlayed keeps the old value.
    PlayerPrefs::SetInt(kTutorialKey, 1);
    StartRoutine(Hint());
  }
}

void RideSelectionManager::StopRiderBar() {
  RideOffersBoard::StopRiderBar();
  if (tutorialPanel) tutorialPanel->SetActive(false);
}

void RideSelectionManager::FillCards() {
  // Past a list's end this gives an empty reference, so shorter lists skip cards.
  auto at = [](const auto& list, std::size_t i) { return i < list.size() ? list[i] : decltype(list[0]){}; };
  // The female icon list sets the card count for both columns. With ten names, cards 0 to 9 get
  // one and card 10 onward keeps its text.
  for (std::size_t i = 0; i < rideIconsFemales.size(); ++i) {
    if (PassengerPortraits* p = portraits.get()) {
      if (eng::RawImage* img = at(rideIconsFemales, i).get(); img && i < iconSpritesFemale.size()) p->Show(*img, iconSpritesFemale[i]);
      if (eng::RawImage* img = at(rideIconsMales, i).get(); img && i < iconSpritesMales.size()) p->Show(*img, iconSpritesMales[i]);
    }
    if (eng::Text* t = at(rideNamesFemale, i).get(); t && i < randomFemaleNames.size()) t->text = randomFemaleNames[i];
    if (eng::Text* t = at(rideNamesMale, i).get(); t && i < randomMaleNames.size()) t->text = randomMaleNames[i];
  }
}

void RideSelectionManager::PlayCompleteSound() {
  SoundBase* s = SoundBase::_instance.get();
  GameAudios* a = GameAudios::Instance.get();
  if (s && a && a->RideBarCompleteSound) s->PlayOne(a->RideBarCompleteSound, 0.5f);
}

bool RideSelectionManager::CountdownHeld() const { return tutorialPanel && tutorialPanel->activeSelf(); }

eng::Routine RideSelectionManager::Hint() {
  co_await eng::Seconds(kHintAfter);
  if (tutorialPanel) tutorialPanel->SetActive(true);
  if (timeBarRoutine) StopRoutine(timeBarRoutine);
  // Cleared so a later check does not take the stopped routine for a running one.
  timeBarRoutine = {};
}

}  // namespace game
