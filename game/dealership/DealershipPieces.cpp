/*
 * Shared helpers for dressing the dealership: a car held still until it is handed over, a coloured
 * box standing on its base, and a lookup of a record card's text.
 */
#include <cstddef>
#include <iterator>

#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFactory.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/CarController.h"
#include "game/dealership/DealershipBuilders.h"
#include "game/dealership/StuntVehicle.h"
#include "game/world/WorldPieces.h"
#include "game/world/kit/KitMeshes.h"
#include "game/world/kit/KitPalette.h"

namespace game {

eng::CarController* DealershipBuilders::HeldCar(eng::SceneObject* parent, const std::string& name, CarStyle style,
                                                int paint, glm::vec3 at, float yaw) {
  // The remainder keeps the index inside the palette: with 8 paints, 10 would pick entry 2. A
  // negative number turns into a huge unsigned one first, so it stays in bounds too.
  const glm::vec4 colour = KitPalette::kPaints[static_cast<std::size_t>(paint) % std::size(KitPalette::kPaints)];
  eng::CarController* controller = WorldPieces::PlayerCar(parent, name, style, colour, at + glm::vec3(0.f, 0.3f, 0.f), yaw);
  eng::SceneObject& o = controller->gameObject();
  o.SetTag(StuntVehicle::kTag);
  if (auto* body = o.GetComponent<eng::Rigidbody>()) body->constraints = eng::RigidbodyConstraints::FreezeAll;
  controller->KillEngine();
  controller->canControl = true;
  controller->SetEnabled(false);
  return controller;
}

eng::SceneObject* DealershipBuilders::BoxPart(eng::SceneObject* parent, const std::string& name, glm::vec3 size,
                                              const glm::vec4& colour, glm::vec3 at) {
  // Size is part of the key because it is baked into the vertices; colour is left out, as each
  // part gets its own.
  const std::string key = "DealerBox/" + std::to_string(size.x) + "x" + std::to_string(size.y) + "x" + std::to_string(size.z);
  auto mesh = KitMeshes::Get(key, [size] {
    eng::MeshData box = eng::MeshFactory::Box(size);
    // A box 2 high spans -1 to 1 before this and 0 to 2 after.
    for (glm::vec3& p : box.positions) p.y += size.y * 0.5f;  // standing on its base
    return box;
  });
  return KitMeshes::Part(parent, name, mesh, colour, at, 0.f, false);
}

eng::Text* DealershipBuilders::RecordLabel(eng::SceneObject* card, const std::string& name) {
  // A null card, a missing child or a child without text all give null, so callers must check.
  eng::Transform* t = card ? card->transform().Find(name) : nullptr;
  return t ? t->gameObject().GetComponent<eng::Text>() : nullptr;
}

}  // namespace game
