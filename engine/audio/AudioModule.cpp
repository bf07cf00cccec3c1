/*
 * Registers the audio types for reflection and adds the audio frame system through a factory that
 * installs its clock before handing it over.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioEngineSystem.h"
#include "engine/core/Reflection.h"
#include "engine/core/SystemRegistry.h"

namespace eng {

void RegisterAudio() {
  ENG_REGISTER(AudioListener);
  ENG_REGISTER(AudioSource);
  SystemRegistry::Add(AudioEngineSystem::kSystemOrder, [] {
    AudioEngineSystem& s = AudioEngineSystem::Instance();
    s.Install();
    return &s;
  });
}

}  // namespace eng
