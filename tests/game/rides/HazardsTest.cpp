// The ride's hazards: the second speed label's rule, and a walker knocked
// down (the penalty that takes nothing below 20, the notice, the recovery).
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/core/MoneyManager.h"
#include "game/core/PlayerPrefs.h"
#include "game/rides/CrashNotice.h"
#include "game/rides/Dead.h"
#include "game/rides/DragHandler.h"
#include "game/rides/Manager.h"
#include "game/world/Movement.h"
#include "tests/game/rides/RideFixture.h"

namespace {

// Up to 35 the speed is shown as it is; above, a tenth of the excess is added: 135 is 100 over, so
// the excess comes out as 10 and the label reads 45. 36 gives 35.1, which still prints as 35.
TEST(DragHandler, CompressesTheExcessAboveThirtyFive) {
  struct Case {
    float kmh;
    const char* shown;
    float excess;
  };
  const Case cases[] = {{0.f, "0", 0.f}, {35.f, "35", 0.f}, {36.f, "35", 0.1f}, {45.f, "36", 1.f}, {135.f, "45", 10.f}};
  for (const Case& c : cases) {
    // Starts at -1 so that a call that leaves it unwritten fails, even in the rows expecting 0.
    float excess = -1.f;
    EXPECT_EQ(eng::Format::Whole(game::DragHandler::Shown(c.kmh, &excess)), c.shown) << c.kmh;
    EXPECT_FLOAT_EQ(excess, c.excess) << c.kmh;
  }
}

class KnockDownTest : public ridetest::RideFixture {
 protected:
  void SetUp() override {
    RideFixture::SetUp();
    Load("HitTest", [this](eng::Scene& s) {
      s.CreateObject("MoneyManager")->AddComponent<game::MoneyManager>();
      manager_ = s.CreateObject("Manager")->AddComponent<game::Manager>();
      notice_ = s.CreateObject("CrashToast");
      notice_->SetActive(false);
      manager_->crashToast = notice_;
      person_ = s.CreateObject("Walker");
      person_->SetTag(game::Dead::kTag);
      walk_ = person_->AddComponent<game::Movement>();
      capsule_ = person_->AddComponent<eng::CapsuleCollider>();
      anim_ = person_->AddComponent<eng::Animator>();
      // Declared by hand, since this bare animator is given no controller; the tests read the
      // knock-down from it.
      anim_->AddParameter("Dead", eng::AnimatorParameterType::Bool);
      dead_ = person_->AddComponent<game::Dead>();
      dead_->SetEnabled(false);
    });
  }
  static int Cash() { return game::PlayerPrefs::GetInt("Money"); }

  // Filled while the scene is built and owned by it, so they hold only until the next load.
  game::Manager* manager_ = nullptr;
  eng::SceneObject* notice_ = nullptr;
  eng::SceneObject* person_ = nullptr;
  game::Movement* walk_ = nullptr;
  eng::CapsuleCollider* capsule_ = nullptr;
  eng::Animator* anim_ = nullptr;
  game::Dead* dead_ = nullptr;
};

TEST_F(KnockDownTest, AHitWithFifteenCashTakesNothingButStillKnocksDownAndRecovers) {
  game::PlayerPrefs::SetInt("Money", 15);
  const glm::vec3 at = person_->transform().position();
  ASSERT_TRUE(game::Dead::Hit(*person_, {0.f, 0.f, -1.f}));
  // 15 is less than the penalty of 20, so nothing is taken, not even the part that is there.
  EXPECT_EQ(Cash(), 15);
  EXPECT_TRUE(notice_->activeSelf());
  EXPECT_FALSE(walk_->enabled());
  EXPECT_FALSE(capsule_->enabled());
  EXPECT_TRUE(anim_->GetBool("Dead"));
  EXPECT_FALSE(game::Dead::Hit(*person_, {0.f, 0.f, -1.f})) << "down already: no second penalty";
  Frames(60);
  EXPECT_LT(person_->transform().position().z, at.z - 1.f) << "shoved along the vehicle's heading";
  // 60 + 238 = 298 frames, two short of 5 s; the next four carry it to 302, so the reset is pinned
  // to within two frames either side.
  Frames(60 * 4 - 2);
  EXPECT_TRUE(person_->activeSelf());
  Frames(4);  // 5 s after the hit: reset and gone
  EXPECT_FALSE(person_->activeSelf());
  EXPECT_FALSE(dead_->enabled());
  EXPECT_TRUE(walk_->enabled());
  EXPECT_TRUE(capsule_->enabled());
  EXPECT_FALSE(anim_->GetBool("Dead"));
}

TEST_F(KnockDownTest, EachHitTakesTwentyAndReplaysTheNotice) {
  game::PlayerPrefs::SetInt("Money", 45);
  notice_->AddComponent<game::CrashNotice>();
  // Copied before the first hit, so the second walker is still standing and can be knocked down in
  // its own right.
  eng::SceneObject* other = eng::SceneObject::Instantiate(*person_);
  game::Dead::Hit(*person_, {1.f, 0.f, 0.f});
  EXPECT_EQ(Cash(), 25);
  Frames(120);  // 2 s: the notice still up
  ASSERT_TRUE(notice_->activeSelf());
  game::Dead::Hit(*other, {1.f, 0.f, 0.f});
  EXPECT_EQ(Cash(), 5);
  // 180 frames after the first hit. Below, the notice is gone 160 frames after the second, so
  // without the restart it would be down by now.
  Frames(60);  // 3 s after the first hit, 1 s after the second: shown again from the start
  EXPECT_TRUE(notice_->activeSelf());
  Frames(100);
  EXPECT_FALSE(notice_->activeSelf());
  EXPECT_FALSE(game::Dead::Hit(*notice_, {1.f, 0.f, 0.f})) << "only a walker falls";
}

}  // namespace
