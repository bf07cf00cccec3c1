/*
 * Switches a zone's followers on and off as the player enters and leaves its trigger. Entering
 * gives each complete entry its path, spawn pose and first point before activating it. Leaving
 * only deactivates, since the next entry sets all of that again.
 */
#include "game/world/SetAIPath.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/Movement.h"
#include "game/world/Waypoint.h"

namespace game {

ENG_REFLECTION(SetAIPath) {
  t.Field("waypoints", &SetAIPath::waypoints)
      .Field("aIPlayers", &SetAIPath::aIPlayers)
      .Field("aIPlayersTransform", &SetAIPath::aIPlayersTransform)
      .Field("spawnPoints", &SetAIPath::spawnPoints)
      .Field("movements", &SetAIPath::movements);
}

namespace {

// The player's body (a trigger is no body: see StopAI).
bool IsPlayer(const eng::Collider& other) {
  if (other.isTrigger) return false;
  if (other.CompareTag("Player")) return true;
  // The tag may sit on the rigidbody's object while a child collider was the one that touched.
  const eng::Rigidbody* body = other.attachedRigidbody();
  return body && body->CompareTag("Player");
}

template <class T>
T* At(const std::vector<eng::Ref<T>>& v, std::size_t i) {
  // A short array and an empty reference both come back as null, so the caller needs one test.
  return i < v.size() ? v[i].get() : nullptr;
}

}  // namespace

void SetAIPath::OnTriggerEnter(eng::Collider& other) {
  if (!IsPlayer(other)) return;
  for (std::size_t i = 0; i < waypoints.size(); ++i) {
    Movement* follower = At(aIPlayers, i);
    eng::Transform* body = At(aIPlayersTransform, i);
    eng::Transform* spawn = At(spawnPoints, i);
    Movement* reset = At(movements, i);
    if (!follower || !body || !spawn || !reset) {
      if (!reportedGap_)
        eng::Debug::EngineLog("SetAIPath on \"" + name() + "\": entry " + std::to_string(i) +
                              " is missing a follower, transform or spawn point");
      reportedGap_ = true;
      // Only this entry is skipped; later ones are still placed.
      continue;
    }
    follower->wayPoint = waypoints[i];
    body->SetPositionAndRotation(spawn->position(), spawn->rotation());
    // Goes through `movements`, so it resets the follower itself only where both arrays name the
    // same Movement.
    reset->currentPoint = 0;
    follower->gameObject().SetActive(true);
  }
}

void SetAIPath::OnTriggerExit(eng::Collider& other) {
  if (!IsPlayer(other)) return;
  for (const auto& follower : aIPlayers)
    if (follower) follower->gameObject().SetActive(false);
}

}  // namespace game
