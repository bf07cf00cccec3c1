#pragma once
#include <string>

#include "engine/core/Component.h"

namespace eng {

// Records the component hooks it gets, for the engine's lifecycle scenarios.
class HookProbe : public Component {
 public:
  // This probe's hooks in order, space-separated; frame hooks only the first time.
  std::string log;
  // Every probe's creation, enable, start, disable and destroy hooks: "Name.Hook ...".
  static inline std::string order;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Note(const char* hook, bool inOrder);
  bool fixedSeen_ = false, updateSeen_ = false, lateSeen_ = false;
};

}  // namespace eng
