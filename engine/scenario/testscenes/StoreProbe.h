#pragma once
#include <string>

#include "engine/core/Component.h"

namespace eng {

// Reads and writes the persistent store, for the store scenarios.
class StoreProbe : public Component {
 public:
  int visitsAtStart = 0;  // "Visits" as the store held it when this probe woke

  void Awake() override;  // counts a visit: Visits + 1
  void Add(int n);        // Visits + n
  void SetName(std::string name);

  static constexpr const char* kVisits = "Visits";
};

}  // namespace eng
