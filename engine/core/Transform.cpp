/*
 * Keeps an object's pose relative to its parent and derives the world pose on demand. Local
 * setters store the new value and mark the subtree dirty; world setters first convert into the
 * parent's space, then go through the local ones. The world matrix is rebuilt by the next read,
 * which asks the parent for its matrix first, so dirty ancestors are refreshed from the top down.
 * World rotation and scale are not cached but multiplied up the parent chain on each call.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <sstream>

#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObject.h"

namespace eng {

glm::quat EulerToQuat(glm::vec3 d) {
  const glm::vec3 r = glm::radians(d);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // The rightmost factor acts first. QuatToEuler undoes exactly this order, so the two must change
  // together.
  return qy * qx * qz;
}

glm::vec3 QuatToEuler(glm::quat q) {
  // Inverse of Y·X·Z: pitch from the rotated forward's height.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Column 2, row 1 of Y·X·Z is -sin(pitch). Rounding can push it just past 1, where asin would
  // give NaN, hence the clamp.
  const float sx = std::clamp(-m[2][1], -1.f, 1.f);
  float x = std::asin(sx), y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With pitch at ±90 degrees, yaw and roll turn about the same axis and can't be told apart.
    // Roll is set to 0 and the whole turn is read as yaw from the rotated X axis.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
  // Brings each angle into 0 up to but not including 360: -90 becomes 270. The second loop also
  // matters after the first, since a tiny negative such as -1e-6 rounds to exactly 360 when 360 is
  // added.
  for (int i = 0; i < 3; ++i) {
    while (deg[i] < 0.f) deg[i] += 360.f;
    while (deg[i] >= 360.f) deg[i] -= 360.f;
  }
  return deg;
}

// Copies the local pose but no links: the copy starts without parent or children, at version 0 and
// with its matrix still to be worked out.
Transform::Transform(const Transform& o)
    : Component(o), localPosition_(o.localPosition_), localRotation_(o.localRotation_), localScale_(o.localScale_) {}

// Goes on through children that are already dirty, because their versions must move with every
// change. A setter therefore costs time in proportion to the subtree below it.
void Transform::MarkDirty() {
  dirty_ = true;
  ++version_;
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(glm::vec3 p) { localPosition_ = p; MarkDirty(); }
// UpdateWorld's formulas hold only for a unit quaternion, so the length is taken out here.
void Transform::SetLocalRotation(glm::quat q) { localRotation_ = glm::normalize(q); MarkDirty(); }
void Transform::SetLocalScale(glm::vec3 s) { localScale_ = s; MarkDirty(); }
glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 d) { SetLocalRotation(EulerToQuat(d)); }

// The world matrix: the parent's times translate(p) * mat4_cast(q) * scale(s).
// Worked in plain floats, with glm's own formulas and summing order, so the
// numbers are exactly those of the glm expressions: the rotation's columns
// scaled, the position in the last column, and the parent product with the
// terms a 4x4 product would multiply by the local matrix's zero entries left
// out (both are affine). glm's vector temporaries each take a slot on the
// stack, which the sanitizers guard one by one, and this runs for every moved
// part of every walker and car each frame.
void Transform::UpdateWorld() const {
  const glm::quat& q = localRotation_;
  const float qxx = q.x * q.x, qyy = q.y * q.y, qzz = q.z * q.z;
  const float qxz = q.x * q.z, qxy = q.x * q.y, qyz = q.y * q.z;
  const float qwx = q.w * q.x, qwy = q.w * q.y, qwz = q.w * q.z;
  const float sx = localScale_.x, sy = localScale_.y, sz = localScale_.z;
  // Column c, row r of the local matrix: lcr.
  const float l00 = (1.f - 2.f * (qyy + qzz)) * sx, l01 = (2.f * (qxy + qwz)) * sx, l02 = (2.f * (qxz - qwy)) * sx;
  const float l10 = (2.f * (qxy - qwz)) * sy, l11 = (1.f - 2.f * (qxx + qzz)) * sy, l12 = (2.f * (qyz + qwx)) * sy;
  const float l20 = (2.f * (qxz + qwy)) * sz, l21 = (2.f * (qyz - qwx)) * sz, l22 = (1.f - 2.f * (qxx + qyy)) * sz;
  const float l30 = localPosition_.x, l31 = localPosition_.y, l32 = localPosition_.z;
  glm::mat4& w = world_;
  if (!parent_) {
    w[0] = glm::vec4(l00, l01, l02, 0.f * sx);  // 0 * scale, as glm's column scaling leaves it (-0 for a mirror)
    w[1] = glm::vec4(l10, l11, l12, 0.f * sy);
    w[2] = glm::vec4(l20, l21, l22, 0.f * sz);
    w[3] = glm::vec4(l30, l31, l32, 1.f);
  } else {
    // This read refreshes the parent if it is dirty, and so on up to the first clean ancestor.
    const glm::mat4& a = parent_->localToWorldMatrix();
    for (int i = 0; i < 4; ++i) {
      const float a0 = a[0][i], a1 = a[1][i], a2 = a[2][i], a3 = a[3][i];
      w[0][i] = a0 * l00 + a1 * l01 + a2 * l02;
      w[1][i] = a0 * l10 + a1 * l11 + a2 * l12;
      w[2][i] = a0 * l20 + a1 * l21 + a2 * l22;
      // Only the position picks up the parent's translation a3; the three axes are directions.
      // With an unrotated parent at x = 10 scaled by 2, a local x of 3 lands at 2 * 3 + 10 = 16.
      w[3][i] = a0 * l30 + a1 * l31 + a2 * l32 + a3;
    }
  }
  dirty_ = false;
}
// Inverted anew on each call, so keep the result when converting many points. It needs nonzero
// scales all the way up the chain, as a flattened axis can't be undone.
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }
glm::quat Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}
// Multiplies per axis and ignores rotation, so it is inexact for a turned child of an unevenly
// scaled parent. Under a parent scaled (2, 1, 1), a child yawed by 90 degrees reports (2, 1, 1),
// though the stretch lies along its own Z.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(glm::vec3 p) {
  SetLocalPosition(parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.f)) : p);
}
void Transform::SetRotation(glm::quat q) {
  // World rotation is parent * local, so the parent's part is taken off on the left.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(glm::vec3 d) { SetRotation(EulerToQuat(d)); }
void Transform::SetPositionAndRotation(glm::vec3 p, glm::quat q) {
  SetRotation(q);
  SetPosition(p);
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, -1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::TransformPoint(glm::vec3 p) const { return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.f)); }
glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const { return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.f)); }
// Directions use the rotation alone and keep their length; TransformPoint applies scale and
// position as well.
glm::vec3 Transform::TransformDirection(glm::vec3 d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(glm::vec3 d) const { return glm::inverse(rotation()) * d; }

void Transform::Translate(glm::vec3 delta, Space space) {
  // The delta is turned but not scaled: a length of 1 moves one world unit even under a scaled
  // parent.
  if (space == Space::Self) SetPosition(position() + rotation() * delta);
  else SetPosition(position() + delta);
}

void Transform::Rotate(glm::vec3 euler, Space space) {
  const glm::quat q = EulerToQuat(euler);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self) SetLocalRotation(localRotation_ * q);
  else SetRotation(q * rotation());
}

// Turns the offset from the point, then the object by the same rotation. An object at (1, 0, 0)
// turned 90 degrees about +Y around the origin ends at (0, 0, -1). The axis must not be zero,
// since it is normalized.
void Transform::RotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
  const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
  const glm::vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  glm::vec3 up = worldUp;
  // An up vector within about 0.8 degrees of the view line has no usable cross product with it.
  // Looking straight up or down with the default up therefore switches to +Z.
  if (std::abs(glm::dot(glm::normalize(dir), glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
  SetRotation(glm::quatLookAt(glm::normalize(dir), up));
}

// Only unlinks the two sides. The cached matrix still holds the old parent's influence until the
// caller marks it dirty, as SetParent does.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // IsChildOf counts the transform itself, so this also refuses making it its own parent.
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // The world pose must be read before detaching, as these calls go through the old parent.
  const glm::vec3 p = position();
  const glm::quat r = rotation();
  const glm::vec3 s = lossyScale();
  DetachFromParent();
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(this);
    // A child lives in its parent's scene.
    if (parent->gameObject().scene() != gameObject().scene())
      Scene::MoveSubtree(&gameObject(), parent->gameObject().scene());
  }
  if (keepWorldPose) {
    localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * r : r;
    const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.f);
    // Divides by the parent's size and puts its sign back: world scale 3 under a parent of -2
    // gives -1.5, and -1.5 * -2 is 3 again. The floor of 1e-6 avoids dividing by zero.
    localScale_ = s / glm::max(glm::abs(ps), glm::vec3(1e-6f)) * glm::sign(ps);
    MarkDirty();
    SetPosition(p);
  } else {
    // The local values stay as they are, so the object jumps to the same offset under its new
    // parent.
    MarkDirty();
  }
  gameObject().RefreshActive();
}

// Takes the first child of a matching name at each level and doesn't go back: with two children
// "a", "a/b" fails if only the second has a "b". An empty path returns this transform.
Transform* Transform::Find(const std::string& path) const {
  std::stringstream ss(path);
  std::string part;
  const Transform* at = this;
  while (std::getline(ss, part, '/')) {
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    int i = 0;
    for (SceneObject* r : gameObject().scene()->GetRootGameObjects()) {
      if (&r->transform() == this) return i;
      ++i;
    }
    return 0;
  }
  const auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // The index counts positions after the removal: in [A, B, C], moving A to 1 gives [B, A, C].
  // Clamping lets SetAsLastSibling pass a huge number.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
  // Reordering moves nothing, so no matrix is made dirty, but the parent's version still shows
  // that something changed.
  ++parent_->version_;
}
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

}  // namespace eng

namespace eng {
// Only getters are passed, and each works its value out when read, so the world entries reflect
// the current parent chain.
ENG_REFLECTION(Transform) {
  t.Property("position", [](Transform& x) { return Value(x.position()); });
  t.Property("localPosition", [](Transform& x) { return Value(x.localPosition()); });
  t.Property("eulerAngles", [](Transform& x) { return Value(x.eulerAngles()); });
  t.Property("localScale", [](Transform& x) { return Value(x.localScale()); });
  t.Property("childCount", [](Transform& x) { return Value(x.childCount()); });
}
}  // namespace eng
