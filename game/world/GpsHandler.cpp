/*
 * Each physics step asks the navigation mesh for a route and copies its corners into `points`,
 * which then feed the line and the end mark. When either end is unset or no route comes back, the
 * step stops early and the points, line and mark keep their last state.
 */
#include "game/world/GpsHandler.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/LineRenderer.h"

namespace game {

ENG_REFLECTION(GpsHandler) {
  t.Field("lineRenderer", &GpsHandler::lineRenderer)
      .Field("From", &GpsHandler::From)
      .Field("Target", &GpsHandler::Target)
      .Field("endMark", &GpsHandler::endMark)
      .Field("points", &GpsHandler::points)
      .Property("path", [](GpsHandler& g) { return eng::FieldTraits<std::vector<glm::vec3>>::Get(g.path.corners); });
}

void GpsHandler::Start() { path = eng::NavMeshPath(); }

void GpsHandler::FixedUpdate() {
  eng::Transform* target = Target.get();
  eng::Transform* from = From.get();
  if (!target || !from) return;
  // Every area type counts; our surface has one. No corners: keep the last route.
  if (!eng::NavMesh::CalculatePath(from->position(), target->position(), path) || path.corners.empty()) return;
  // Reached only with at least one corner, which is what makes points.back() below valid.
  points.assign(path.corners.begin(), path.corners.end());
  // The line and the end mark are each optional; without them the route is still kept in `points`.
  if (eng::LineRenderer* line = lineRenderer.get()) line->positions.assign(points.begin(), points.end());
  if (eng::SceneObject* end = endMark.get()) {
    // The mark stands 0.3 above the last corner, and the first route found switches it on.
    end->transform().SetPosition(points.back() + glm::vec3(0.f, 0.3f, 0.f));
    if (!end->activeSelf()) end->SetActive(true);
  }
}

}  // namespace game
