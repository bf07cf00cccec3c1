#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace eng {

class AsyncOperation;

// Starts an asynchronous load of `target` and follows its progress.
class AsyncLoadProbe : public Component {
 public:
  std::string target = "EngineTestAsyncTarget";
  float progress = 0.f;
  // Each distinct progress this probe saw, as the bar would show it
  // (progress / 0.9 in percent): "0% 20% ...". Outlives the probe's scene.
  static inline std::string history;

  void Start() override;
  void Update() override;

 private:
  std::shared_ptr<AsyncOperation> op_;
};

}  // namespace eng
