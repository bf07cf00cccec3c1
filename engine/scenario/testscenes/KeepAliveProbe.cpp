/*
 * Keeps its object across scene switches and counts scene loads through a subscription made on
 * waking.
 */
#include "engine/scenario/testscenes/KeepAliveProbe.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace eng {

ENG_REFLECTION(KeepAliveProbe) {
  t.Field("scenesLoaded", &KeepAliveProbe::scenesLoaded).Field("lastScene", &KeepAliveProbe::lastScene);
}

void KeepAliveProbe::Awake() {
  SceneObject::DontDestroyOnLoad(&gameObject());
  subscription_ = SceneManager::sceneLoaded.Add([this](const std::string& scene) {
    ++scenesLoaded;
    lastScene = scene;
  });
}

// The handler captures this probe's pointer, so it must be removed before the probe goes away.
void KeepAliveProbe::OnDestroy() { SceneManager::sceneLoaded.Remove(subscription_); }

}  // namespace eng
