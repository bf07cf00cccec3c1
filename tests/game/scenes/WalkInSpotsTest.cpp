// The dealership's walk-in spots (the office computer, the bus stop), walked
// into by the on-foot character from eight sides in turn: from every side
// where the character reaches the glowing ring on the ground, the spot
// answers, and each spot is open from more than one side.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/HeadlessApp.h"
#include "game/core/SceneNames.h"
#include "game/dealership/SalePurchaseManager.h"

namespace {

constexpr float kRing = 0.8f;     // the ring's radius on the ground
constexpr float kStartOut = 3.5f;  // m from the spot's centre
constexpr int kSides = 8;
constexpr int kFrames = 180;

struct Approach {
  bool reachedRing = false;
  bool answered = false;
};

// One walk from `side` (0..7, every 45 degrees) straight at `spot`, in a fresh dealership.
Approach WalkIn(const std::string& spot, const std::string& page, int side) {
  eng::AppOptions options;
  options.headless = true;
  options.scene = game::SceneNames::kDealership;
  eng::HeadlessApp app(options);
  Approach out;
  app.SetDriver([&](eng::HeadlessApp& a) {
    for (int i = 0; i < 5; ++i) a.StepFrame();
    eng::SceneObject* target = eng::SceneObject::Find(spot);
    eng::SceneObject* driver = eng::SceneObject::Find("Driver");
    game::SalePurchaseManager* m = game::SalePurchaseManager::Instance.get();
    auto* motor = driver ? driver->GetComponent<eng::CharacterMotor>() : nullptr;
    if (!target || !motor || !m) return eng::AppOptions::kExitOk;
    const eng::Ref<eng::SceneObject>& answer = page == "main" ? m->_mainPage : m->_modesPanel;
    const glm::vec3 centre = target->transform().position();
    const float a0 = glm::radians(45.f * static_cast<float>(side));
    const glm::vec2 in(-std::sin(a0), -std::cos(a0));  // ground direction (x, z) towards the centre
    motor->camera = {};
    motor->Teleport(centre + glm::vec3(-in.x * kStartOut, 0.4f, -in.y * kStartOut));
    for (int i = 0; i < kFrames && !out.answered; ++i) {
      const glm::vec3 p = driver->transform().position();
      const glm::vec2 left(centre.x - p.x, centre.z - p.z);
      // On the ring: within it across and standing at its height (a start inside a building can fall through).
      if (glm::length(left) <= kRing && std::abs(p.y - centre.y) < 1.f) out.reachedRing = true;
      const glm::vec2 go = glm::length(left) > 0.2f ? glm::normalize(left) : glm::vec2(0.f);
      motor->SetJoystick({go.x, -go.y});  // x right, y forward (-Z) with no camera
      a.StepFrame();
      out.answered = answer && answer->activeInHierarchy();
    }
    return eng::AppOptions::kExitOk;
  });
  app.Run();
  return out;
}

TEST(WalkInSpots, EverySideThatReachesTheRingIsAnswered) {
  eng::Debug::SetEcho(false);
  struct Spot {
    const char* name;
    const char* answers;  // which page opens
  };
  for (const Spot& s : {Spot{"PC", "main"}, Spot{"BusStop", "modes"}}) {
    int open = 0;
    for (int side = 0; side < kSides; ++side) {
      const Approach a = WalkIn(s.name, s.answers, side);
      if (a.reachedRing || a.answered) ++open;
      EXPECT_TRUE(!a.reachedRing || a.answered) << s.name << " from side " << side << ": on the ring and nothing happened";
    }
    EXPECT_GE(open, 2) << s.name << " can be walked into from " << open << " side(s)";
  }
}

}  // namespace
