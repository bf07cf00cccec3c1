/*
 * Funnels every hook through Note, which writes the probe's own log and, for hooks outside the
 * frame loop, an order shared by all probes.
 */
#include "engine/scenario/testscenes/HookProbe.h"

#include "engine/core/Reflection.h"

namespace eng {

ENG_REFLECTION(HookProbe) { t.Field("log", &HookProbe::log).Static("order", &HookProbe::order); }

void HookProbe::Note(const char* hook, bool inOrder) {
  log += (log.empty() ? "" : " ") + std::string(hook);
  // For an object named First, waking adds "Awake" to log and "First.Awake" to order.
  if (inOrder) order += (order.empty() ? "" : " ") + name() + "." + hook;
}

void HookProbe::Awake() { Note("Awake", true); }
void HookProbe::OnEnable() { Note("OnEnable", true); }
void HookProbe::Start() { Note("Start", true); }
void HookProbe::OnDisable() { Note("OnDisable", true); }
void HookProbe::OnDestroy() { Note("OnDestroy", true); }

void HookProbe::FixedUpdate() {
  // Without the flag the log would grow with each step.
  if (!fixedSeen_) Note("FixedUpdate", false);
  fixedSeen_ = true;
}
void HookProbe::Update() {
  if (!updateSeen_) Note("Update", false);
  updateSeen_ = true;
}
void HookProbe::LateUpdate() {
  if (!lateSeen_) Note("LateUpdate", false);
  lateSeen_ = true;
}

}  // namespace eng
