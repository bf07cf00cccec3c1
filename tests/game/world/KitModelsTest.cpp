// Car and person models: the parts other packages drive (wheels, lights,
// named points, joints) are there and move the right way.
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/kit/CarBody.h"
#include "game/world/kit/CarLights.h"
#include "game/world/kit/CarModel.h"
#include "game/world/kit/PersonModel.h"
#include "game/world/kit/PersonPose.h"
#include "game/world/kit/WheelVisual.h"

namespace {

using game::CarModel;
using game::CarStyle;
using eng::SceneObject;
using eng::Transform;

// The engine is reset on both sides of a test, so objects built by one are not found by the next.
// Find takes a slash-separated path below the root, such as "Hips/Torso/Head".
class KitModels : public ::testing::Test {
 protected:
  void SetUp() override { eng::Engine::Reset(); }
  void TearDown() override { eng::Engine::Reset(); }
  static Transform* Find(SceneObject* root, const std::string& path) { return root->transform().Find(path); }
};

// One row per body style. The two buses expect six wheels, the extra pair being WheelRL2 and
// WheelRR2.
struct StyleCase {
  CarStyle style;
  int wheels;
};

class CarStyles : public KitModels, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(CarStyles, WheelsDoorAndSeatWhereTheyBelong) {
  const CarStyle style = GetParam().style;
  // The car is built away from the origin and turned 90 degrees, so the checks below read local
  // positions; in world space, left and front would no longer be -X and -Z.
  SceneObject* car = CarModel::Build(nullptr, style, {0.2f, 0.4f, 0.9f, 1.f}, {5.f, 0.f, -3.f}, 90.f);
  const CarModel::Dimensions d = CarModel::DimensionsOf(style);
  auto* body = car->GetComponent<game::CarBody>();
  ASSERT_NE(body, nullptr);
  // Fatal on a mismatch, because the loop below indexes body->wheels by this count.
  ASSERT_EQ(static_cast<int>(body->wheels.size()), GetParam().wheels);

  // The order is a contract with body->wheels: front pair first, left before right. Index 4,
  // WheelRL2, is therefore a left wheel (4 % 2 == 0) that does not steer (4 >= 2) and sits behind
  // the middle.
  const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR", "WheelRL2", "WheelRR2"};
  for (int i = 0; i < GetParam().wheels; ++i) {
    Transform* w = Find(car, names[i]);
    ASSERT_NE(w, nullptr) << names[i];
    auto* wv = w->gameObject().GetComponent<game::WheelVisual>();
    ASSERT_NE(wv, nullptr) << names[i];
    EXPECT_EQ(body->wheels[static_cast<std::size_t>(i)].get(), wv) << names[i];
    EXPECT_EQ(wv->steers, i < 2) << names[i];
    EXPECT_EQ(wv->left, w->localPosition().x < 0.f) << names[i];
    EXPECT_EQ(wv->left, i % 2 == 0) << names[i];
    // The wheel's origin is its hub, so a height equal to the radius puts the bottom of the tyre
    // at y = 0.
    EXPECT_NEAR(w->localPosition().y, wv->radius, 1e-4f) << names[i] << " does not touch the ground";
    EXPECT_EQ(i < 2, w->localPosition().z < 0.f) << names[i] << ": front wheels sit forward (-Z)";
    EXPECT_LT(std::abs(w->localPosition().z), d.length * 0.5f) << names[i];
  }
  Transform* seat = Find(car, "DriverSeat");
  Transform* door = Find(car, "Door");
  ASSERT_TRUE(seat && door);
  EXPECT_LT(std::abs(seat->localPosition().x), d.width * 0.5f);
  EXPECT_LT(std::abs(seat->localPosition().z), d.length * 0.5f);
  EXPECT_GT(seat->localPosition().y, 0.2f);
  EXPECT_LT(seat->localPosition().x, 0.f) << "the driver sits on the left";
  EXPECT_GT(std::abs(door->localPosition().x), d.width * 0.5f) << "the door point is outside the body";
  // The person at the door faces the car's side.
  const glm::vec3 facing = door->localRotation() * glm::vec3(0.f, 0.f, -1.f);
  // The sign makes the check hold for a door on either side. With the door at negative x the
  // factor is -1, the product becomes facing.x, and it must be near +1, which points at the car.
  EXPECT_GT(-facing.x * (door->localPosition().x > 0.f ? 1.f : -1.f), 0.99f);

  // Lights: head lights at the nose, brake lights at the tail.
  for (const char* part : {"HeadLights", "BrakeLights"}) {
    Transform* t = Find(car, part);
    ASSERT_NE(t, nullptr) << part;
    auto* r = t->gameObject().GetComponent<eng::MeshRenderer>();
    ASSERT_TRUE(r && r->mesh) << part;
    // The lamps' place is read from the mesh bounds, not from the transform, so the vertices
    // themselves must lie near the nose or the tail.
    const float z = (r->mesh->data().BoundsMin().z + r->mesh->data().BoundsMax().z) * 0.5f;
    EXPECT_EQ(std::string(part) == "HeadLights", z < 0.f) << part;
    EXPECT_GT(std::abs(z), d.length * 0.4f) << part;
  }
}

INSTANTIATE_TEST_SUITE_P(AllStyles, CarStyles,
                         ::testing::Values(StyleCase{CarStyle::Sedan, 4}, StyleCase{CarStyle::Hatchback, 4},
                                           StyleCase{CarStyle::Suv, 4}, StyleCase{CarStyle::Pickup, 4},
                                           StyleCase{CarStyle::SportsCar, 4}, StyleCase{CarStyle::Taxi, 4},
                                           StyleCase{CarStyle::Bus, 6}, StyleCase{CarStyle::SchoolBus, 6}));

// Paint lives in the renderer's colour and not in the mesh, so repainting one car cannot tint
// another of its style. SetPaint takes three channels, and alpha must come out as 1.
TEST_F(KitModels, PaintTintsASharedBody) {
  SceneObject* red = CarModel::Build(nullptr, CarStyle::Suv, {1.f, 0.f, 0.f, 1.f});
  SceneObject* blue = CarModel::Build(nullptr, CarStyle::Suv, {0.f, 0.f, 1.f, 1.f});
  auto* redBody = Find(red, "Body")->gameObject().GetComponent<eng::MeshRenderer>();
  auto* blueBody = Find(blue, "Body")->gameObject().GetComponent<eng::MeshRenderer>();
  EXPECT_EQ(redBody->mesh, blueBody->mesh) << "one mesh per style, whatever the paint";
  EXPECT_EQ(redBody->color, glm::vec4(1.f, 0.f, 0.f, 1.f));
  red->GetComponent<game::CarBody>()->SetPaint({0.f, 1.f, 0.f});
  EXPECT_EQ(redBody->color, glm::vec4(0.f, 1.f, 0.f, 1.f));
}

TEST_F(KitModels, WheelSteersLeftAndRollsForward) {
  SceneObject* car = CarModel::Build(nullptr, CarStyle::Sedan, glm::vec4(1.f));
  auto* wheel = Find(car, "WheelFL")->gameObject().GetComponent<game::WheelVisual>();
  wheel->SetPose(30.f, 0.f);
  // Forward is -Z, so 30 degrees to the left gives x = -sin(30) = -0.5, clear of the -0.4 limit.
  EXPECT_LT(wheel->transform().forward().x, -0.4f) << "positive steer turns to the left";
  // The arguments are steer, roll and lift: the angles are in degrees, and the lift is added to
  // the rest height.
  wheel->SetPose(0.f, 90.f, 0.05f);
  // A quarter turn forward brings the top of the tyre to the front.
  const glm::vec3 top = wheel->transform().localRotation() * glm::vec3(0.f, 1.f, 0.f);
  EXPECT_NEAR(top.z, -1.f, 1e-4f);
  EXPECT_NEAR(wheel->transform().localPosition().y, wheel->restPosition.y + 0.05f, 1e-5f);
}

TEST_F(KitModels, BrakeLightsGlowBrighterWhenBraking) {
  SceneObject* car = CarModel::Build(nullptr, CarStyle::Hatchback, glm::vec4(1.f));
  auto* lights = car->GetComponent<game::CarLights>();
  auto* brake = Find(car, "BrakeLights")->gameObject().GetComponent<eng::MeshRenderer>();
  lights->SetBraking(false);
  // Read before braking is switched on, since the same renderer's glow is then raised in place.
  const float tail = brake->emissive.r;
  lights->SetBraking(true);
  EXPECT_GT(brake->emissive.r, tail + 0.3f);
  EXPECT_GT(tail, 0.f) << "tail lights glow a little while driving";
}

// --- people ---

class People : public KitModels {
 protected:
  void SetUp() override {
    // The base reset has to come first, so that the person is built into the fresh engine.
    KitModels::SetUp();
    person = game::PersonModel::Build(nullptr, game::PersonModel::RandomLook(3));
    pose = person->GetComponent<game::PersonPose>();
  }
  glm::vec3 At(const std::string& joint, glm::vec3 local = glm::vec3(0.f)) {
    Transform* t = person->transform().Find(joint);
    // A missing joint yields NaN, and every comparison with NaN is false, so the position checks
    // fail instead of crashing on a null pointer.
    return t ? t->TransformPoint(local) : glm::vec3(NAN);
  }
  // These offsets are in the joint's own space, so the points follow its rotation: the hand 0.6
  // below the arm joint, the foot 0.45 below the knee, the crown 0.32 above the head joint.
  glm::vec3 HandR() { return At("Hips/Torso/ArmR", {0.f, -0.6f, 0.f}); }
  glm::vec3 FootL() { return At("Hips/LegL/KneeL", {0.f, -0.45f, 0.f}); }
  glm::vec3 FootR() { return At("Hips/LegR/KneeR", {0.f, -0.45f, 0.f}); }
  glm::vec3 HeadTop() { return At("Hips/Torso/Head", {0.f, 0.32f, 0.f}); }
  SceneObject* person = nullptr;
  game::PersonPose* pose = nullptr;
};

TEST_F(People, StandingFeetOnTheGroundHeadUp) {
  pose->Pose(0.1f);
  EXPECT_NEAR(FootL().y, 0.f, 0.06f);
  EXPECT_NEAR(FootR().y, 0.f, 0.06f);
  EXPECT_GT(HeadTop().y, 1.7f);
  for (const char* joint : {"Hips", "Hips/Torso", "Hips/Torso/Head", "Hips/Torso/ArmL", "Hips/Torso/ArmR", "Hips/LegL",
                            "Hips/LegR", "Hips/LegL/KneeL", "Hips/LegR/KneeR"})
    ASSERT_NE(person->transform().Find(joint), nullptr) << joint;
}

// One row per pose: what it sets and what must hold afterwards.
struct PoseCase {
  // Also picks the branch of checks in MovesTheJoints; a row whose name matches no branch would
  // pass without checking a pose.
  const char* name;
  void (*set)(game::PersonPose&);
};

class Poses : public People, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(Poses, MovesTheJoints) {
  const std::string name = GetParam().name;
  pose->Pose(0.1f);
  // Measured before the pose is set, as the standing baseline for the bend and wave checks.
  const glm::vec3 standHead = HeadTop(), standHand = HandR();
  GetParam().set(*pose);
  pose->Pose(0.25f);  // a quarter of a second: the walk is into its cycle
  if (name == "walk") {
    EXPECT_GT(std::abs(FootL().z - FootR().z), 0.25f) << "one foot ahead of the other";
    // The product is positive only when both differences share a sign. With the left foot ahead
    // (-0.4) and the right hand ahead (-0.2) it is 0.08; an arm swinging with its own side's leg
    // would make it negative.
    EXPECT_GT((FootL().z - FootR().z) * (HandR().z - At("Hips/Torso/ArmL", {0.f, -0.6f, 0.f}).z), 0.f)
        << "each arm swings with the opposite leg";
  } else if (name == "sit") {
    EXPECT_NEAR(At("Hips").y, 0.55f, 0.05f);
    const glm::vec3 knee = At("Hips/LegL/KneeL");
    EXPECT_NEAR(knee.y, At("Hips/LegL").y, 0.05f) << "thighs level";
    EXPECT_LT(knee.z, -0.35f) << "knees forward";
    // Looser than when standing: hips at 0.55 with level thighs put the knees near 0.55, and 0.45
    // of shin leaves the foot at about 0.10.
    EXPECT_NEAR(FootL().y, 0.f, 0.12f) << "feet down on the ground";
  } else if (name == "bend") {
    EXPECT_LT(HeadTop().y, standHead.y - 0.35f);
    EXPECT_LT(HeadTop().z, -0.4f) << "bent forward";
    EXPECT_NEAR(FootL().y, 0.f, 0.08f);
  } else if (name == "wave") {
    EXPECT_GT(HandR().y, standHead.y - 0.1f) << "hand up by the head";
    EXPECT_GT(HandR().x, 0.3f) << "the right arm";
    EXPECT_GT(glm::distance(HandR(), standHand), 0.8f);
  } else if (name == "dead" || name == "dead while sitting") {
    // Both dead rows share these limits, so dead must win over sit: sitting alone would hold the
    // hips near 0.55, above the 0.3 allowed.
    EXPECT_LT(HeadTop().y, 0.5f) << "lying on the ground";
    // Head and hips must stay apart, so the body is stretched out and not folded into a heap.
    EXPECT_GT(glm::distance(HeadTop(), At("Hips")), 0.6f);
    EXPECT_LT(At("Hips").y, 0.3f);
  }
}

INSTANTIATE_TEST_SUITE_P(EachPose, Poses,
                         ::testing::Values(PoseCase{"walk", [](game::PersonPose& p) { p.move = true; }},
                                           PoseCase{"sit", [](game::PersonPose& p) { p.sit = true; }},
                                           PoseCase{"bend", [](game::PersonPose& p) { p.bend = true; }},
                                           PoseCase{"wave", [](game::PersonPose& p) { p.wave = true; }},
                                           PoseCase{"dead", [](game::PersonPose& p) { p.dead = true; }},
                                           PoseCase{"dead while sitting",
                                                    [](game::PersonPose& p) { p.sit = p.dead = true; }}),
                         [](const ::testing::TestParamInfo<PoseCase>& i) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "dead while sitting" becomes dead_while_sitting.
                           std::string n = i.param.name;
                           for (char& c : n) c = c == ' ' ? '_' : c;
                           return n;
                         });

TEST_F(People, WalkCycleKeepsPaceWithTheBody) {
  pose->move = true;
  pose->speed = 0.f;  // only real motion drives the cycle
  // This first call records where the person stands; the distance walked is measured from here.
  pose->Pose(0.1f);
  const float before = pose->cyclePhase();
  person->transform().SetPosition({0.35f, 0.f, 0.f});  // a quarter stride
  pose->Pose(1.f);
  // The phase is in radians and follows distance: 0.35 m gives pi/2, about 1.571, so a full cycle
  // takes 1.4 m. The move is along X while the person faces -Z, so sideways travel counts too.
  EXPECT_NEAR(pose->cyclePhase() - before, glm::half_pi<float>(), 1e-3f);
  pose->Pose(1.f);  // standing still now, speed 0: the cycle holds
  EXPECT_NEAR(pose->cyclePhase() - before, glm::half_pi<float>(), 1e-3f);
}

// Pose copies the animator's parameters into the fields before placing the joints: Sit into sit,
// IsBidding into wave. bend is set by hand and has no parameter here.
TEST_F(People, AnimatorParametersDriveThePose) {
  pose->bend = true;
  auto* animator = person->AddComponent<eng::Animator>();
  animator->AddParameter("Sit", eng::AnimatorParameterType::Bool);
  animator->AddParameter("IsBidding", eng::AnimatorParameterType::Bool);
  animator->SetBool("Sit", true);
  animator->SetBool("IsBidding", true);
  pose->Pose(0.1f);
  EXPECT_TRUE(pose->sit);
  EXPECT_TRUE(pose->wave) << "a bidder raises a hand";
  EXPECT_NEAR(At("Hips").y, 0.55f, 0.05f);
  // An existing parameter overwrites its field both ways, so false must clear sit again and not
  // merely fail to set it.
  animator->SetBool("Sit", false);
  pose->Pose(0.1f);
  EXPECT_FALSE(pose->sit);
  EXPECT_TRUE(pose->bend) << "a pose the animator has no parameter for keeps its field";
}

}  // namespace
