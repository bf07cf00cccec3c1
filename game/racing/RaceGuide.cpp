/*
 * Works out what the goal line says and points at during a race. Build turns the course's bends
 * into checkpoint objects and gives the GoalLine a source callback. Each call of it reads the race
 * manager and the car's position afresh, picks the next checkpoint by distance to the finish, and
 * returns the text with its target.
 */
#include "game/racing/RaceGuide.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/modes/GoalLine.h"
#include "game/racing/FinishPoint.h"
#include "game/racing/RaceCourse.h"
#include "game/racing/RacingManager.h"
#include "game/world/ScenePlaces.h"
#include "game/world/WorldMarker.h"
#include "game/world/kit/KitPalette.h"

namespace game {
namespace {

float GroundDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

std::vector<glm::vec3> RaceGuide::Checkpoints(const RaceCourse& course) {
  std::vector<glm::vec3> points;
  const float startToFinish = GroundDistance(course.start(), course.finish());
  for (const RaceCourse::Tile& t : course.tiles()) {
    // A straight tile has equal directions (dot 1) and a right-angle bend has dot 0, so 0.5 tells
    // them apart.
    const bool turns = glm::dot(t.in, t.out) < 0.5f;
    if (turns && GroundDistance(t.center, course.finish()) < startToFinish) points.push_back(t.center);
  }
  return points;
}

// Takes the first checkpoint nearer the finish than the car, so the list must be in driving order.
// With the car 500 m out and checkpoints at 700, 450 and 200 m, the result is 1.
std::size_t RaceGuide::Next(const std::vector<glm::vec3>& checkpoints, glm::vec3 finish, glm::vec3 car) {
  const float left = GroundDistance(car, finish);
  for (std::size_t i = 0; i < checkpoints.size(); ++i)
    if (GroundDistance(checkpoints[i], finish) < left) return i;
  return checkpoints.size();
}

std::string RaceGuide::Text(bool started, bool finished, std::size_t next, std::size_t count) {
  if (finished) return {};
  if (!started) return "Get ready: race to the finish arch";
  if (next >= count) return "Finish line ahead: flat out!";
  return "Next checkpoint: " + std::to_string(next + 1) + " of " + std::to_string(count);
}

void RaceGuide::Build(eng::Scene& scene, const RaceCourse& course, eng::SceneObject* world, eng::SceneObject* overlay,
                      FinishPoint* finish) {
  const std::vector<glm::vec3> points = Checkpoints(course);
  std::vector<eng::Ref<eng::Transform>> marks;
  eng::SceneObject* root = eng::SceneObject::Create("Checkpoints", world);
  for (std::size_t i = 0; i < points.size(); ++i)
    marks.emplace_back(&ScenePlaces::Marker(root, "Checkpoint" + std::to_string(i), points[i])->transform());

  auto* guide = scene.CreateObject("GoalGuide")->AddComponent<GoalLine>();
  if (overlay) guide->AddLine(overlay, {0.f, -200.f});  // under the place pill
  WorldMarker* marker = WorldMarker::Build(&guide->gameObject(), KitPalette::kGoal);
  marker->height = kMarkerHeight;
  marker->transform().SetLocalScale(glm::vec3(kMarkerScale));
  guide->marker = eng::Ref<WorldMarker>(marker);
  eng::Ref<FinishPoint> line(finish);
  const glm::vec3 end = course.finish();
  // Captured by value because the callback outlives this call; marks[i] belongs to points[i].
  guide->source = [points, marks, line, end] {
    const RacingManager* m = RacingManager::Instance.get();
    const eng::SceneObject* car = m ? m->playerCar() : nullptr;
    // A missing finish line counts as finished, which also keeps the target below from
    // dereferencing an empty line.
    const bool finished = !line || line->positionSaved;
    const bool started = m && m->raceStarted();
    const std::size_t next = car ? Next(points, end, car->transform().position()) : 0;
    GoalLine::Step step{Text(started, finished, next, points.size()), {}};
    if (!finished && car) step.target = next < marks.size() ? marks[next] : eng::Ref<eng::Transform>(&line->transform());
    return step;
  };
}

}  // namespace game
