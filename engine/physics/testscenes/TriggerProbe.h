#pragma once
#include <string>

#include "engine/core/Component.h"

namespace eng {

// Counts what its object hears from physics, for scenarios and tests.
class TriggerProbe : public Component {
 public:
  int enters = 0;
  int exits = 0;
  int collisions = 0;
  std::string lastOther;  // the other side's object name
  std::string lastTag;    // and its tag
  int lastLayer = 0;
  std::string log;        // "Enter:Player Exit:Player Hit:Ground"

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  void Note(const std::string& what, SceneObject& other);
};

}  // namespace eng
