#pragma once
#include <string>

namespace eng {

class Scene;

// A part of the engine that the frame loop calls at fixed points: input,
// physics, tweens, drawing, the store. Core knows only this interface.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual const char* SystemName() const = 0;
  virtual void BeginFrame() {}                 // input
  virtual void FixedStep(float /*dt*/) {}      // after the physics-step hooks: simulate, then contacts
  virtual void LateFrame() {}                  // tweens, animation (after late-frame hooks)
  virtual void Draw() {}
  virtual void EndFrame() {}                   // after destroys and scene switches
  virtual void SceneWillUnload(Scene&) {}
  virtual void SceneLoaded(Scene&) {}
  virtual void Pause(bool /*paused*/) {}
  virtual void Quit() {}
};

}  // namespace eng
