/*
 * Holds a path's points and draws them as a line while the debug overlay is visible. Start fixes
 * pCount, which Count then uses as its upper limit, and LateUpdate refills the line each frame so
 * it follows points that move.
 */
#include "game/world/Waypoint.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "game/world/DebugOverlay.h"

namespace game {

ENG_REFLECTION(Waypoint) {
  t.Field("points", &Waypoint::points).Field("pCount", &Waypoint::pCount);
}

namespace {
constexpr glm::vec4 kPathColor{0.f, 1.f, 0.f, 1.f};
constexpr float kPathWidth = 0.15f;
}  // namespace

int Waypoint::Count() const {
  const int given = static_cast<int>(points.size());
  // After the start, points added to the list are not counted until pCount is raised; removed ones
  // lower the count at once.
  return started() ? std::min(pCount, given) : given;
}

void Waypoint::Start() { pCount = static_cast<int>(points.size()); }

void Waypoint::LateUpdate() {
  const bool show = DebugOverlay::Visible();
  if (!show) {
    if (eng::LineRenderer* l = rt_.lines.get()) l->SetEnabled(false);
    return;
  }
  eng::LineRenderer* l = rt_.lines.get();
  // The line object is made on first show and afterwards only switched on and off.
  if (!l) {
    eng::SceneObject* marker = eng::SceneObject::Create("PathLines", &gameObject());
    l = marker->AddComponent<eng::LineRenderer>();
    l->color = kPathColor;
    l->width = kPathWidth;
    rt_.lines = l;
  }
  l->SetEnabled(true);
  l->positions.clear();
  for (const auto& p : points)
    if (p) l->positions.push_back(p->position());
}

}  // namespace game
