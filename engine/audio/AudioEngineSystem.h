#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace eng {

class AudioSource;

// The frame side of sound. It gives AudioSystem its clock (unscaled game
// time, so sounds do not slow with the time scale), brings every enabled
// AudioSource's voices in line with its fields after the late-frame hooks,
// holds all voices while AudioListener::pause is set or the application has
// lost focus, and keeps the headless recorder bounded. Registered with the
// start-up at kSystemOrder.
class AudioEngineSystem : public EngineSystem {
 public:
  static constexpr int kSystemOrder = 400;
  // The headless recorder is trimmed above this many records (plays kept first).
  static constexpr std::size_t kMaxRecords = 20000;

  static AudioEngineSystem& Instance();
  // Points AudioSystem's clock at the unscaled game clock. The start-up calls it;
  // tests that add the system by hand call it too.
  void Install();

  // Sets the device's global pause: on while AudioListener::pause is set or
  // the engine is paused (focus lost), off otherwise.
  static void ApplyGlobalPause();

  // Enabled sources, in the order they were enabled.
  void Add(AudioSource* source);
  void Remove(AudioSource* source);
  std::size_t sourceCount() const;

  const char* SystemName() const override { return "AudioEngineSystem"; }
  void BeginFrame() override;
  void LateFrame() override;
  void EndFrame() override;
  void Pause(bool paused) override;

 private:
  AudioEngineSystem() = default;
  std::vector<Ref<AudioSource>> sources_;
};

}  // namespace eng
