#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class SceneObject;
class Text;
}  // namespace eng

namespace game {

// A short message over the play that answers what the player just did
// ("Delivered", "Listed: a buyer is on the way", "Sold: +2,900"), with a
// sound, gone after kSeconds of clock time (it shows while the game is
// paused too). A newer message replaces the one on show. Rewards (a level
// reward, a doubled reward, free cash) show in gold with the bonus sound.
class Toast : public eng::Component {
 public:
  static constexpr float kSeconds = 2.5f;
  static constexpr float kVolume = 0.5f;

  eng::Ref<eng::Text> label;
  std::string shown;    // the message on show, empty when none
  float left = 0.f;     // s until it goes
  bool reward = false;  // the message on show is a reward

  // The toast's pill on a canvas of its own (above the overlays).
  static Toast* Build(eng::SceneObject* parent);

  // A reward's toast ("Level reward +1000") on the loaded scenes' toast,
  // built in the active scene when it has none.
  static void Reward(const std::string& text);
  // "+1000" for a gain, "-50" for a loss.
  static std::string Signed(int amount);

  void Show(const std::string& text);
  void ShowReward(const std::string& text);
  void Update() override;

 private:
  void Put(const std::string& text, bool isReward);
};

}  // namespace game
