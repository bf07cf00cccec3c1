// The scenario line of the ride's walkers:
//   walkerahead NAME METRES   stands the town walker NAME that far ahead of
//                             the ride vehicle, standing still there (their
//                             walk resumes when they get up after a hit)
#include <string>

#include "engine/core/ScenarioExtensions.h"
#include "engine/core/SceneObject.h"
#include "engine/scenario/ScenarioCommand.h"
#include "engine/scenario/ScenarioContext.h"
#include "game/rides/Manager.h"
#include "game/rides/RidesModule.h"
#include "game/world/Movement.h"

namespace game {
namespace {

std::string WalkerAhead(eng::ScenarioContext&, const eng::ScenarioCommand& c) {
  if (c.words.size() != 2) return "expected walkerahead NAME METRES";
  eng::SceneObject* walker = eng::SceneObject::Find(c.words[0]);
  const Manager* m = Manager::Instance.get();
  const eng::SceneObject* car = m ? m->Vehicle() : nullptr;
  if (!walker || !car) return "walkerahead: no walker " + c.words[0] + " or no ride vehicle";
  const float metres = std::stof(c.words[1]);
  glm::vec3 at = car->transform().position() + car->transform().forward() * metres;
  at.y = walker->transform().position().y;
  walker->transform().SetPosition(at);
  if (auto* walk = walker->GetComponent<Movement>()) walk->SetEnabled(false);
  return "";
}

}  // namespace

void AddRideExtrasScenarioCommands() { eng::ScenarioExtensions::AddCommand("walkerahead", WalkerAhead); }

}  // namespace game
