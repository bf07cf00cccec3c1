#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class AudioSource;
class SceneObject;
}  // namespace eng

namespace game {

// A plain selector beside the garage: shows one of `Buses` at a time and
// steps through them with a horn, stopping at either end.
class BusSelection : public eng::Component {
 public:
  std::vector<eng::Ref<eng::SceneObject>> Buses;
  int CurrentBus = 0;
  eng::Ref<eng::AudioSource> Bushorn;
  eng::Ref<eng::SceneObject> environment;

  void Nextbus();
  void PrevBus();
  void LoadGame();

  void Awake() override;

 private:
  void Show(int index, bool on);
};

}  // namespace game
