/*
 * Shows a debug sphere on its object while the debug overlay is visible. The sphere is made on
 * first need, then hidden and shown again rather than rebuilt. Colour and size are applied every
 * visible frame, so edits show at once.
 */
#include "game/world/PointColor.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiTypes.h"
#include "game/world/DebugOverlay.h"

namespace game {

ENG_REFLECTION(PointColor) { t.Field("color", &PointColor::color).Field("radius", &PointColor::radius); }

void PointColor::LateUpdate() {
  eng::SceneObject* sphere = rt_.sphere.get();
  if (!DebugOverlay::Visible()) {
    if (sphere && sphere->activeSelf()) sphere->SetActive(false);
    return;
  }
  // Copying the component leaves this reference empty, so a copy makes its own sphere.
  if (!sphere) {
    sphere = eng::SceneObject::Create("PointMarker", &gameObject());
    eng::MeshRenderer* r = sphere->AddComponent<eng::MeshRenderer>();
    r->mesh = eng::Mesh::Sphere();
    r->castShadows = false;
    rt_.sphere = sphere;
  }
  if (!sphere->activeSelf()) sphere->SetActive(true);
  eng::MeshRenderer* r = sphere->GetComponent<eng::MeshRenderer>();
  r->color = glm::vec4(glm::vec3(color), 1.f);
  // The unit sphere is 1 m across; undo the point's own scale.
  const glm::vec3 parentScale = glm::max(transform().lossyScale(), glm::vec3(1e-4f));
  // Radius 1 under a parent scale of 2 gives 2 / 2 = 1, still 2 m across; the floor on the scale
  // avoids dividing by zero.
  sphere->transform().SetLocalPosition(glm::vec3(0.f));
  sphere->transform().SetLocalScale(glm::vec3(2.f * radius) / parentScale);
}

}  // namespace game
