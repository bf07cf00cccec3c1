/*
 * Counts trigger enters, trigger exits and collisions, and remembers the latest other object
 * beside a running text log. Each callback raises its own counter and passes the other object to
 * Note, which does the shared recording. Reflection makes the results readable by name.
 */
#include "engine/physics/testscenes/TriggerProbe.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace eng {

ENG_REFLECTION(TriggerProbe) {
  t.Field("enters", &TriggerProbe::enters)
      .Field("exits", &TriggerProbe::exits)
      .Field("collisions", &TriggerProbe::collisions)
      .Field("lastOther", &TriggerProbe::lastOther)
      .Field("lastTag", &TriggerProbe::lastTag)
      .Field("lastLayer", &TriggerProbe::lastLayer)
      .Field("log", &TriggerProbe::log);
}

void TriggerProbe::Note(const std::string& what, SceneObject& other) {
  lastOther = other.name();
  lastTag = other.tag();
  lastLayer = other.layer();
  // The space goes before every entry but the first, so the log has no leading blank.
  log += (log.empty() ? "" : " ") + what + ":" + other.name();
}

void TriggerProbe::OnTriggerEnter(Collider& other) {
  ++enters;
  Note("Enter", other.gameObject());
}

void TriggerProbe::OnTriggerExit(Collider& other) {
  ++exits;
  Note("Exit", other.gameObject());
}

void TriggerProbe::OnCollisionEnter(const Collision& collision) {
  ++collisions;
  Note("Hit", collision.gameObject());
}

}  // namespace eng
