/*
 * Scrolls a tank's track by sliding its tread objects. Update adds to offset.y from the vehicle's
 * speed and direction, RotateChain adds to the same offset.y by hand, and both pass the result to
 * SetTextureOffset, which moves the treads. Calling both in one frame therefore adds the two
 * movements.
 */
#include "game/world/TankTyres.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiTypes.h"
#include "engine/vehicle/CarController.h"

namespace game {

ENG_REFLECTION(TankTyres) {
  t.Field("vehicle", &TankTyres::vehicle)
      .Field("metalChain", &TankTyres::metalChain)
      .Field("speedMultiplier", &TankTyres::speedMultiplier)
      .Field("texID", &TankTyres::texID)
      .Field("offset", &TankTyres::offset)
      .Field("treadSpacing", &TankTyres::treadSpacing)
      .Op("RotateChain", &TankTyres::RotateChain);
}

int TankTyres::PropertyToID(const char* name) {
  std::uint32_t h = 2166136261u;  // FNV-1a: the same id every run
  for (const char* c = name; *c; ++c) h = (h ^ static_cast<unsigned char>(*c)) * 16777619u;
  return static_cast<int>(h & 0x7fffffffu);
}

void TankTyres::Start() { texID = PropertyToID("_MainTex"); }

void TankTyres::Update() {
  eng::CarController* v = vehicle.get();
  if (!v) return;
  offset.y += speedMultiplier / 50.f * eng::Time::deltaTime * v->speed * static_cast<float>(v->direction >= 0 ? 1 : -1);
  SetTextureOffset(offset);
}

void TankTyres::RotateChain(float speed, bool forward) {
  offset.y += eng::Time::deltaTime * (forward ? speed : -speed);
  SetTextureOffset(offset);
}

void TankTyres::SetTextureOffset(glm::vec2 value) {
  eng::MeshRenderer* chain = metalChain.get();
  if (!chain) return;
  // The children and their rest z are taken once, on the first call that has a track; treads added
  // later stay still.
  if (!rt_.bound) {
    rt_.bound = true;
    for (eng::Transform* c : chain->transform().children()) {
      rt_.treads.emplace_back(c);
      rt_.restZ.push_back(c->localPosition().z);
    }
  }
  // floor keeps the fraction from going negative when rolling backwards: offset -0.25 gives 0.75,
  // a shift of 0.3 m at 0.4 m spacing.
  const float shift = (value.y - std::floor(value.y)) * treadSpacing;
  for (std::size_t i = 0; i < rt_.treads.size(); ++i)
    if (eng::Transform* t = rt_.treads[i].get()) {
      glm::vec3 p = t->localPosition();
      // Measured from the rest position, so shifts do not pile up from frame to frame.
      p.z = rt_.restZ[i] + shift;
      t->SetLocalPosition(p);
    }
}

}  // namespace game
