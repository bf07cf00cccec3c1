/*
 * Polls Escape once per frame and records its transitions for scenarios to read.
 */
#include "engine/scenario/testscenes/KeyProbe.h"

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

namespace eng {

ENG_REFLECTION(KeyProbe) {
  t.Field("downs", &KeyProbe::downs)
      .Field("ups", &KeyProbe::ups)
      .Field("heldFrames", &KeyProbe::heldFrames)
      .Field("downFrame", &KeyProbe::downFrame)
      .Field("upFrame", &KeyProbe::upFrame);
}

void KeyProbe::Update() {
  if (Input::GetKeyDown(KeyCode::Escape)) {
    ++downs;
    downFrame = Time::frameCount;
  }
  // The three tests are independent, not an else chain, so one frame can count as both down and
  // held.
  if (Input::GetKey(KeyCode::Escape)) ++heldFrames;
  if (Input::GetKeyUp(KeyCode::Escape)) {
    ++ups;
    upFrame = Time::frameCount;
  }
}

}  // namespace eng
