#pragma once
#include <string>

#include "engine/core/Component.h"

namespace eng {

// Sits in a scene with worker-thread load work and records what that work
// handed back when the scene went live.
class LoadJobProbe : public Component {
 public:
  bool jobApplied = false;    // the job's result reached the scene before it went live
  int jobResult = 0;          // what the job computed
  int progressReports = 0;    // how often the job reported progress
  std::string loaderHistory;  // AsyncLoadProbe::history when this probe woke

  void Awake() override;
};

}  // namespace eng
