/*
 * Finds the other side's object and transform; collider must be set even when there is a
 * rigidbody.
 */
#include "engine/physics/Collision.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

SceneObject& Collision::gameObject() const { return collider->gameObject(); }

Transform& Collision::transform() const { return rigidbody ? rigidbody->transform() : collider->transform(); }

}  // namespace eng
