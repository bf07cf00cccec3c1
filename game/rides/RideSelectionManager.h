#pragma once
#include <string>
#include <vector>

#include "game/rides/RideOffersBoard.h"

namespace eng {
class RawImage;
}

namespace game {

class PassengerPortraits;

// The ride offers board of the free ride scenes: N cards (20), N / 2 - 2 of
// them on the board, each with a passenger's face and name and a fare. Every
// showing shuffles the fares, faces and names; the top card's bar fills in
// about 6.7 s; a cancel is refused past 0.9 of the top bar and while a
// removal is under way (0.61 s). The first showing on an installation brings
// up a hint 2.75 s in (stored under "RideTutorial"), and the countdown holds
// while it is up. Accepting a card sets the ride controller's fare to the
// fare printed on it.
class RideSelectionManager : public RideOffersBoard {
 public:
  static constexpr float kHintAfter = 2.75f;

  std::vector<eng::Ref<eng::RawImage>> rideIconsFemales;  // per card
  std::vector<eng::Ref<eng::RawImage>> rideIconsMales;    // per card
  std::vector<int> iconSpritesFemale;                     // pictures of `portraits`
  std::vector<int> iconSpritesMales;
  std::vector<eng::Ref<eng::Text>> rideNamesFemale;       // per card
  std::vector<eng::Ref<eng::Text>> rideNamesMale;         // per card
  eng::Ref<eng::SceneObject> tutorialPanel;
  eng::Ref<eng::Button> tutorialAcceptBtn;
  std::vector<std::string> randomFemaleNames{"Jane",  "Christine", "Fatima", "Paityn", "Kamala",
                                             "Kaylen", "Lesly",     "Hannah", "Claire", "Jaylah"};
  std::vector<std::string> randomMaleNames{"Zaid",    "Brayan", "Peyton", "Niko",   "Gaige",
                                           "Abraham", "Javon",  "Adonis", "Walter", "Konnor"};
  int tutorialPlayed = 0;  // the stored "RideTutorial" when the board was shown
  eng::Ref<PassengerPortraits> portraits;

  void StartRideBar() override;
  void StopRiderBar() override;

  void Awake() override;

 protected:
  Variant variant() const override { return {}; }
  void FillCards() override;
  void PlayCompleteSound() override;
  bool CountdownHeld() const override;

 private:
  eng::Routine Hint();
};

}  // namespace game
