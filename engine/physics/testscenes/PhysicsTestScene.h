#pragma once

namespace eng {

class Scene;

// The engine's physics test scene "EngineTestPhysics" (for
// tests/scenarios/engine_physics_*.scn): a ground slab; a trigger "Gate"
// (4 x 3 x 4 m at x = 10) and a trigger "Zone" that a kinematic "Shuttle"
// crosses back and forth (moved by code); the on-foot "Player" (tag
// "Player") at the origin; a dynamic "Car" (tag "Car") at (10, 0, -12); and a
// "Switch" (PhysicsSwitch) aimed at the player. Gate, Zone, Player, Car and
// Shuttle carry a TriggerProbe.
class PhysicsTestScene {
 public:
  static constexpr const char* kName = "EngineTestPhysics";
  static void Register();
  static void Build(Scene& scene);
};

}  // namespace eng
