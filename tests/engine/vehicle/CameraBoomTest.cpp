// Third-person cameras never end up inside walls: the boom, the driving
// camera behind a building, the on-foot camera against a pillar and in a
// corner, and on-foot strafing under a camera that holds its heading.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/CameraBoom.h"
#include "engine/vehicle/DrivingCamera.h"
#include "engine/vehicle/OrbitCamera.h"
#include "engine/vehicle/ThirdPersonFollowCamera.h"
#include "tests/engine/vehicle/VehicleTestSupport.h"

namespace eng {
namespace {

using vehicletest::VehicleTest;

SceneObject* Wall(const std::string& name, glm::vec3 at, glm::vec3 size, float yawDeg = 0.f) {
  SceneObject* o = SceneObject::Create(name);
  o->transform().SetPositionAndRotation(at, glm::angleAxis(glm::radians(yawDeg), glm::vec3(0.f, 1.f, 0.f)));
  o->AddComponent<BoxCollider>()->size = size;
  return o;
}

// True when a sphere of `radius` at `p` overlaps no geometry (`ignore` aside).
bool Clear(glm::vec3 p, float radius, BodyHandle ignore = {}) {
  std::vector<Penetration> hits;
  // A capsule as tall as it is wide is the sphere.
  PhysicsSystem::Instance().world().CapsulePenetrations(p - glm::vec3(0.f, radius, 0.f), radius * 0.98f, radius * 2.f * 0.98f,
                                                       ~0u, ignore, hits);
  return hits.empty();
}

class Boom : public VehicleTest {};

struct WallCase {
  const char* name;
  float distance;  // m from the pivot to the wall's near face, along the arm
  float yawDeg;    // the wall turned away from square to the arm
  bool shortens;
};

class BoomWalls : public Boom, public ::testing::WithParamInterface<WallCase> {};

TEST_P(BoomWalls, TheCameraStaysOutsideTheWallAndOnThePivotsSide) {
  const WallCase& c = GetParam();
  // The arm runs from (0, 2, 0) to (0, 3, 6); a thick wall stands across it.
  const glm::vec3 pivot(0.f, 2.f, 0.f), wanted(0.f, 3.f, 6.f);
  const glm::vec3 dir = glm::normalize(wanted - pivot);
  Wall("Wall", pivot + dir * (c.distance + 0.5f), {12.f, 12.f, 1.f}, c.yawDeg);
  Frames(2);  // colliders join the world in the next physics step
  CameraBoom boom;
  const glm::vec3 at = boom.Place(pivot, wanted, 1.f / 60.f);
  EXPECT_TRUE(Clear(at, boom.radius)) << "camera at " << at.x << " " << at.y << " " << at.z;
  if (c.shortens) {
    EXPECT_LT(boom.length(), c.distance + 0.01f);
    // Pulled in no further than the wall asks: a little farther out touches it.
    EXPECT_FALSE(Clear(pivot + dir * (boom.length() + 0.1f), boom.radius));
  } else {
    EXPECT_NEAR(boom.length(), glm::length(wanted - pivot), 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Walls, BoomWalls,
                         ::testing::Values(WallCase{"NearSquare", 1.5f, 0.f, true}, WallCase{"MidSquare", 3.f, 0.f, true},
                                           WallCase{"MidSlanted", 3.f, 35.f, true},
                                           WallCase{"NearSteep", 1.5f, 60.f, true},
                                           WallCase{"BeyondTheArm", 8.f, 0.f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Boom, PullsInAtOnceAndEasesBackOut) {
  const glm::vec3 pivot(0.f, 2.f, 0.f), wanted(0.f, 2.f, 6.f);
  SceneObject* wall = Wall("Wall", {0.f, 2.f, 9.f}, {6.f, 6.f, 1.f});
  Frames(2);
  CameraBoom boom;
  boom.Place(pivot, wanted, 0.f);
  ASSERT_NEAR(boom.length(), 6.f, 1e-3f);
  // Something comes between the same frame: in at once.
  wall->transform().SetPosition({0.f, 2.f, 2.f});
  Frames(2);
  boom.Place(pivot, wanted, 1.f / 60.f);
  EXPECT_LT(boom.length(), 1.5f);
  // Gone: back out at the ease speed, not in one jump.
  SceneObject::Destroy(wall);
  Frames(2);
  const float before = boom.length();
  boom.Place(pivot, wanted, 0.1f);
  EXPECT_NEAR(boom.length(), before + boom.easeOutSpeed * 0.1f, 1e-3f);
  for (int i = 0; i < 30; ++i) boom.Place(pivot, wanted, 0.1f);
  EXPECT_NEAR(boom.length(), 6.f, 1e-3f);
}

TEST_F(Boom, DrivingCameraBehindABuildingStaysOnTheCarsSide) {
  CarController* car = FlatCar("BoomDriving");
  ASSERT_NE(car, nullptr);
  // A house 3 m behind the tail (the car faces -Z, so behind is +Z).
  const float back = car->transform().position().z + 2.2f + 3.f;
  Wall("House", {car->transform().position().x, 3.f, back + 4.f}, {14.f, 6.f, 8.f});
  auto* cam = SceneObject::Create("Cam")->AddComponent<DrivingCamera>();
  cam->target = car;
  Frames(2);
  const glm::vec3 at = cam->transform().position();
  EXPECT_LT(at.z, back) << "in front of the wall, not inside the house";
  EXPECT_TRUE(Clear(at, 0.3f));
  EXPECT_GT(glm::dot(cam->transform().forward(), glm::normalize(car->transform().position() - at)), 0.8f);

  // The fixed view picks a place that sees the car, not the wall beside it.
  Wall("Hedge", car->transform().position() + glm::vec3(4.f, 1.f, -20.f), {1.f, 6.f, 60.f});
  cam->SetMode(DrivingCameraMode::Fixed);
  Frames(1);
  const glm::vec3 fixed = cam->transform().position();
  EXPECT_LT(fixed.x, car->transform().position().x + 3.f) << "on the open side of the road";
  CameraBoom probe;
  const glm::vec3 seen = car->transform().position() + glm::vec3(0.f, 0.6f, 0.f);
  EXPECT_NEAR(probe.FreeLength(seen, fixed), glm::distance(seen, fixed), 0.06f);
}

TEST_F(Boom, OrbitCameraComesInFrontOfTheGarageWall) {
  SceneObject* car = SceneObject::Create("Show");
  Wall("GarageWall", {0.f, 3.f, 5.f}, {20.f, 6.f, 1.f});
  auto* orbit = SceneObject::Create("Orbit")->AddComponent<OrbitCamera>();
  orbit->target = car;
  orbit->yaw = 0.f;  // on the +Z side: the wall's
  orbit->distance = 8.f;
  Frames(2);
  EXPECT_LT(orbit->transform().position().z, 4.5f);
  EXPECT_TRUE(Clear(orbit->transform().position(), 0.3f));
}

class OnFoot : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    Wall("Ground", {0.f, -0.5f, 0.f}, {200.f, 1.f, 200.f});
    walker = SceneObject::Create("Walker");
    motor = walker->AddComponent<CharacterMotor>();
    body = SceneObject::Create("Figure", walker)->AddComponent<MeshRenderer>();
    camObj = SceneObject::Create("Camera");
    cam = camObj->AddComponent<ThirdPersonFollowCamera>();
    cam->target = walker;
    motor->camera = camObj;
    Frames(3);
  }
  void TearDown() override {
    Input::Reset();
    VehicleTest::TearDown();
  }
  void Orbit(float mouseX) {
    Input::SetMouseButton(0, true);
    Frames(1);
    Input::AddMouseDelta({mouseX * 10.f, 0.f});
    Frames(1);
    Input::SetMouseButton(0, false);
    Frames(1);
  }
  SceneObject* walker = nullptr;
  CharacterMotor* motor = nullptr;
  MeshRenderer* body = nullptr;
  SceneObject* camObj = nullptr;
  ThirdPersonFollowCamera* cam = nullptr;
};

TEST_F(OnFoot, StrafingWalksAStraightLineAndTheCameraHoldsItsHeading) {
  Orbit(22.5f);  // 90 degrees round
  const glm::vec3 camRight = camObj->transform().right();
  const glm::vec3 start = walker->transform().position();
  const glm::vec3 camForwardBefore = camObj->transform().forward();
  Input::SetKey(KeyCode::D, true);
  Seconds(3.f);
  Input::SetKey(KeyCode::D, false);
  Frames(30);
  const glm::vec3 moved = walker->transform().position() - start;
  EXPECT_GT(glm::length(moved), 8.f);
  EXPECT_GT(glm::dot(glm::normalize(glm::vec3(moved.x, 0.f, moved.z)), camRight), 0.98f)
      << "D walks to the camera's right in a straight line, not round in a circle";
  EXPECT_GT(glm::dot(camObj->transform().forward(), camForwardBefore), 0.99f) << "the camera did not swing";
}

TEST_F(OnFoot, APillarBehindRaisesTheCameraAndACornerFadesTheFigure) {
  // A pillar right behind the character: the camera rises over it and keeps its distance.
  const BodyHandle own = PhysicsSystem::Instance().BodyOf(*walker);
  SceneObject* pillar = Wall("Pillar", walker->transform().position() + glm::vec3(0.f, 1.5f, 1.2f), {1.f, 3.f, 1.f});
  Frames(3);
  EXPECT_TRUE(Clear(camObj->transform().position(), cam->boomRadius * 0.9f, own));
  EXPECT_GE(cam->armLength(), cam->minDistance);
  EXPECT_FALSE(cam->figureFaded());
  EXPECT_EQ(body->color.a, 1.f);
  SceneObject::Destroy(pillar);
  // Boxed in under a low roof with a wall at its back: no room to back off; the figure fades.
  Wall("Back", walker->transform().position() + glm::vec3(0.f, 1.5f, 1.f), {6.f, 3.f, 0.6f});
  Wall("Roof", walker->transform().position() + glm::vec3(0.f, 2.4f, 0.f), {6.f, 0.4f, 6.f});
  Frames(3);
  EXPECT_TRUE(Clear(camObj->transform().position(), cam->boomRadius * 0.9f, own));
  EXPECT_TRUE(cam->figureFaded());
  EXPECT_LT(body->color.a, 1.f);
}

}  // namespace
}  // namespace eng
