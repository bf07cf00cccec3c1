#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

enum class Space { Self, World };

// Position, rotation and scale relative to the parent; world pose derived.
// Forward is -Z, up is +Y, right is +X.
class Transform : public Component {
 public:
  Transform() = default;
  Transform(const Transform& o);

  // Local pose.
  glm::vec3 localPosition() const { return localPosition_; }
  glm::quat localRotation() const { return localRotation_; }
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalPosition(glm::vec3 p);
  void SetLocalRotation(glm::quat q);
  void SetLocalScale(glm::vec3 s);
  glm::vec3 localEulerAngles() const;     // degrees
  void SetLocalEulerAngles(glm::vec3 degrees);

  // World pose.
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void SetPosition(glm::vec3 p);
  void SetRotation(glm::quat q);
  glm::vec3 eulerAngles() const;          // degrees
  void SetEulerAngles(glm::vec3 degrees);
  void SetPositionAndRotation(glm::vec3 p, glm::quat q);
  // Cached: worked out again only after this transform or a parent changed.
  // The read is inline and the product out of line, so a read keeps no stack
  // frame (under the sanitizers a frame with the product's temporaries costs
  // more to set up than the read itself).
  const glm::mat4& localToWorldMatrix() const {
    if (dirty_) UpdateWorld();
    return world_;
  }
  glm::mat4 worldToLocalMatrix() const;

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;
  glm::vec3 TransformPoint(glm::vec3 p) const;
  glm::vec3 InverseTransformPoint(glm::vec3 p) const;
  glm::vec3 TransformDirection(glm::vec3 d) const;
  glm::vec3 InverseTransformDirection(glm::vec3 d) const;

  void Translate(glm::vec3 delta, Space space = Space::Self);
  void Rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
  void RotateAround(glm::vec3 point, glm::vec3 axis, float degrees);
  void LookAt(glm::vec3 target, glm::vec3 worldUp = glm::vec3(0, 1, 0));

  // Hierarchy.
  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool keepWorldPose = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<std::size_t>(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  Transform* Find(const std::string& childPath) const;  // "a/b/c" below this one
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform* other) const;  // this or a descendant of `other`
  Transform* root();

  // Bumped whenever the world pose of this transform may have changed.
  std::uint32_t version() const { return version_; }

 private:
  void UpdateWorld() const;
  friend class SceneObject;
  friend class Scene;
  friend class Lifecycle;
  void MarkDirty();
  void DetachFromParent();

  glm::vec3 localPosition_{0.f};
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localScale_{1.f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable glm::mat4 world_{1.f};
  mutable bool dirty_ = true;
  std::uint32_t version_ = 0;
};

// Unity-style Euler angles (degrees): roll about Z, then pitch about X, then yaw about Y.
glm::quat EulerToQuat(glm::vec3 degrees);
glm::vec3 QuatToEuler(glm::quat q);

}  // namespace eng
