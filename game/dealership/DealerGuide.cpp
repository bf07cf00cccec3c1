/*
 * Keeps the dealership's goal text and world marker in step with the state of the sale. Build
 * makes one GoalLine with a marker and a toast and gives it a source callback. That callback runs
 * Next, which gathers the SalePurchaseManager's fields and the saved prefs into a
 * DealerGoal::State and turns it into a text and a target. The state and cash of the previous call
 * live inside the callback, so a change between two calls can be answered with a toast.
 */
#include "game/dealership/DealerGuide.h"

#include <limits>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/dealership/ConversationManager.h"
#include "game/dealership/DealerGoal.h"
#include "game/dealership/SalePurchaseManager.h"
#include "game/modes/GoalLine.h"
#include "game/modes/Toast.h"
#include "game/world/GpsHandler.h"
#include "game/world/WorldMarker.h"
#include "game/world/kit/KitPalette.h"

namespace game {
namespace {

bool Visible(const eng::Ref<eng::SceneObject>& o) { return o && o->activeInHierarchy(); }

eng::Ref<eng::Transform> At(eng::SceneObject* o) { return o ? eng::Ref<eng::Transform>(&o->transform()) : eng::Ref<eng::Transform>(); }

// The seller with a car to sell nearest the character.
eng::Transform* NearestSeller(const SalePurchaseManager& m) {
  // Without a character the distances are taken from the world origin.
  const glm::vec3 from = m.driver ? m.driver->transform().position() : glm::vec3(0.f);
  eng::Transform* best = nullptr;
  float bestD = std::numeric_limits<float>::max();
  for (ConversationManager* s : eng::SceneObject::FindObjectsOfType<ConversationManager>()) {
    // Sellers that are switched off or have no vehicle controller don't count; if none is left the
    // result stays null.
    if (!s->isActiveAndEnabled() || !s->_vehicleController) continue;
    const glm::vec3 d = s->transform().position() - from;
    // Height is left out, and comparing needs no square root: an offset of (3, 5, 4) gives 9 + 16
    // = 25.
    const float dd = d.x * d.x + d.z * d.z;
    if (dd < bestD) {
      bestD = dd;
      best = &s->transform();
    }
  }
  return best;
}

GoalLine::Step Next(DealerGoal::State& last, int& lastCash, const eng::Ref<Toast>& toast) {
  SalePurchaseManager* m = SalePurchaseManager::Instance.get();
  if (!m) return {};
  eng::SceneObject* finish = eng::SceneObject::Find("StuntFinish");
  DealerGoal::State s;
  s.driving = Visible(m->drivingControls) && !Visible(m->driver);
  s.onStuntCourse = s.driving && finish && finish->activeInHierarchy();
  s.carInHand = !m->vehiclesInHand.empty();
  s.listed = PlayerPrefs::GetInt(PlayerPrefsHandler::Car_Sell, 0) == 1;
  eng::SceneObject* buyer = nullptr;
  // The loop runs to the end of the list, so with several buyers shown the last one becomes the
  // target.
  for (const auto& b : m->_buyers)
    if (Visible(b)) buyer = b.get();
  s.buyerHere = buyer != nullptr;
  s.sold = m->vehicelSoldCount;
  const int cash = PlayerPrefs::GetInt(PlayerPrefsHandler::money, 0);
  // lastCash starts at -1, so the first call has nothing to compare with and just records. Later,
  // a fall from 500 to 450 reaches Answer as -50.
  if (lastCash >= 0) {
    const std::string answer = DealerGoal::Answer(last, s, cash - lastCash);
    if (!answer.empty() && toast) toast->Show(answer);
  }
  last = s;
  lastCash = cash;
  const DealerGoal goal = DealerGoal::For(s);
  GoalLine::Step step{goal.text, {}};
  switch (goal.target) {
    case DealerGoal::Target::Seller: step.target = eng::Ref<eng::Transform>(NearestSeller(*m)); break;
    case DealerGoal::Target::Lot: if (m->gpsHandler) step.target = m->gpsHandler->Target; break;
    case DealerGoal::Target::Computer: step.target = At(eng::SceneObject::Find("PC")); break;
    case DealerGoal::Target::Buyer: step.target = At(buyer); break;
    case DealerGoal::Target::Finish: step.target = At(finish); break;
    case DealerGoal::Target::None: break;
  }
  return step;
}

}  // namespace

void DealerGuide::Build(eng::Scene& scene, eng::SceneObject* onFootOverlay, eng::SceneObject* drivingOverlay) {
  auto* guide = scene.CreateObject("GoalGuide")->AddComponent<GoalLine>();
  if (onFootOverlay) guide->AddLine(onFootOverlay);
  if (drivingOverlay) guide->AddLine(drivingOverlay);
  guide->marker = eng::Ref<WorldMarker>(WorldMarker::Build(&guide->gameObject(), KitPalette::kGoal));
  eng::Ref<Toast> toast(Toast::Build(&guide->gameObject()));
  guide->source = [toast, last = DealerGoal::State{}, lastCash = -1]() mutable { return Next(last, lastCash, toast); };
}

}  // namespace game
