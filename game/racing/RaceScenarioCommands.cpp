// The scenario line of the racing scene:
//   racedrive SECONDS      drives the player's car along the racing line like
//                          a clean driver (RaceDriver), feeding its pedals
//                          every frame (backing off whatever it ran into),
//                          until it crosses the finish line; fails
//                          when it has not within SECONDS of game time
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/ScenarioExtensions.h"
#include "engine/scenario/ScenarioCommand.h"
#include "engine/scenario/ScenarioContext.h"
#include "game/racing/RacingModule.h"
#include "engine/vehicle/AiCarController.h"
#include "engine/vehicle/CarController.h"
#include "game/racing/FinishPoint.h"
#include "game/racing/RaceCourse.h"
#include "game/racing/RaceDriver.h"
#include "game/racing/RacingData.h"
#include "game/racing/RacingManager.h"

namespace game {
namespace {

std::string RaceDrive(eng::ScenarioContext& s, const eng::ScenarioCommand& c) {
  char* end = nullptr;
  const double seconds = c.words.size() == 1 ? std::strtod(c.words[0].c_str(), &end) : 0.0;
  if (c.words.size() != 1 || !end || *end != '\0' || seconds <= 0.0) return "expected racedrive SECONDS";
  RacingManager* m = RacingManager::Instance.get();
  if (!m || !m->playerCar()) return "expected a race with the player's car drawn, saw none";
  const nlohmann::json data = nlohmann::json::parse(RacingData::Text(), nullptr, false);
  const std::vector<glm::vec3> line =
      RaceCourse::Build(RaceCourse::ParsePlan(data.value("course", nlohmann::json::object()))).RaceLine();
  eng::Ref<eng::SceneObject> car = m->playerCar();
  const double until = eng::Time::timeExact + seconds;
  auto crossed = [] {
    FinishPoint* f = eng::SceneObject::FindObjectOfType<FinishPoint>();
    return f && f->positionSaved;
  };
  float stoppedFor = 0.f, reverseFor = 0.f;
  while (!crossed()) {
    if (!car) return "the player's car went away while it raced";
    if (eng::Time::timeExact >= until)
      return "expected the player's car over the finish line within " + c.words[0] + " s, saw it short of it";
    if (auto* controller = car->GetComponent<eng::CarController>()) {
      std::vector<glm::vec3> others;
      for (const auto& ai : m->_aiCarControllers)
        if (ai) others.push_back(ai->transform().position());
      const RaceDriver::Pedals p = RaceDriver::Drive(line, car->transform().position(), controller->Forward(),
                                                     controller->ForwardSpeedKmh(), RaceDriver::Pace{}, others);
      // Up against something: back off turning the other way, then go on.
      stoppedFor = std::abs(controller->ForwardSpeedKmh()) < 2.f ? stoppedFor + eng::Time::deltaTime : 0.f;
      if (stoppedFor > 1.5f) {
        reverseFor = 1.2f;
        stoppedFor = 0.f;
      }
      reverseFor -= eng::Time::deltaTime;
      controller->throttleInput = reverseFor > 0.f ? 0.f : p.throttle;
      controller->brakeInput = reverseFor > 0.f ? 1.f : p.brake;
      controller->steerInput = reverseFor > 0.f ? -p.steer : p.steer;
    }
    s.StepFrames(1);
  }
  return "";
}
}  // namespace

void AddRaceScenarioCommands() {
  eng::ScenarioExtensions::AddCommand("racedrive", RaceDrive);
}

}  // namespace game
