// The on-foot character in a small scene: ramps, kerbs, walls, the camera's
// view, the on-screen joystick and the follow camera.
#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshData.h"
#include "engine/vehicle/OnScreenJoystick.h"
#include "engine/vehicle/ThirdPersonFollowCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using namespace phystest;
using eng::CharacterMotor;

namespace {

CharacterMotor* Walker(glm::vec3 feet) {
  SceneObject* o = SceneObject::Create("Walker");
  o->SetTag("Player");
  o->transform().SetPosition(feet);
  return o->AddComponent<CharacterMotor>();
}

// What stands in the walker's way as it walks forward (-Z) from the origin.
struct Course {
  const char* name;
  void (*build)();
  float endY;        // feet height when it got there
  float endZ;        // where it ends along Z (it walks towards -Z)
  float tolerance;
};

void Ramp() {
  // 20 degrees up to a platform whose top is at 1.5 m.
  const float rise = 1.5f, angle = glm::radians(20.f), run = rise / std::tan(angle);
  const float len = std::sqrt(rise * rise + run * run);
  SceneObject* ramp = Box("Ramp", {0.f, rise * 0.5f - 0.05f, -3.f - run * 0.5f}, {3.f, 0.1f, len});
  ramp->transform().SetRotation(glm::angleAxis(angle, glm::vec3(1.f, 0.f, 0.f)));
  Box("Platform", {0.f, rise * 0.5f, -3.f - run - 5.f}, {3.f, rise, 10.f});
}
void MeshRamp() {
  // The same climb as triangles: a quad from the ground at z = -3 up to 1 m at z = -8, then a top.
  eng::MeshData d;
  d.positions = {{-2.f, 0.f, -3.f}, {2.f, 0.f, -3.f}, {2.f, 1.f, -8.f}, {-2.f, 1.f, -8.f},
                 {-2.f, 1.f, -20.f}, {2.f, 1.f, -20.f}};
  d.normals.assign(d.positions.size(), glm::vec3(0.f, 1.f, 0.f));
  d.indices = {0, 1, 2, 0, 2, 3, 3, 2, 5, 3, 5, 4};
  SceneObject* o = SceneObject::Create("MeshRamp");
  o->AddComponent<eng::MeshCollider>()->SetMeshData(std::move(d));
}
void Kerb() { Box("Kerb", {0.f, 0.1f, -8.f}, {20.f, 0.2f, 10.f}); }
void Wall() { Box("Wall", {0.f, 1.f, -4.f}, {20.f, 2.f, 0.4f}); }
void Steep() {
  // 60 degrees: too steep to walk up; it stays at the foot.
  SceneObject* slab = Box("Slope", {0.f, 0.f, -5.f}, {6.f, 0.2f, 8.f});
  slab->transform().SetRotation(glm::angleAxis(glm::radians(60.f), glm::vec3(1.f, 0.f, 0.f)));
}

class CharacterTest : public PhysicsTest {};

TEST_F(CharacterTest, WalksTheCourse) {
  const Course courses[] = {
      {"up a ramp onto a platform", Ramp, 1.5f, -10.f, 0.06f},
      {"up a ramp of triangles", MeshRamp, 1.f, -10.f, 0.05f},
      {"up a kerb", Kerb, 0.2f, -10.f, 0.03f},
      {"into a wall", Wall, 0.f, -3.5f, 0.05f},
      {"at a slope too steep", Steep, 0.f, -3.f, 0.5f},
  };
  for (const Course& c : courses) {
    SCOPED_TRACE(c.name);
    eng::Engine::Reset();
    Ground();
    c.build();
    CharacterMotor* m = Walker({0.f, 0.f, 0.f});
    m->speed = 3.f;
    Step(5);
    m->SetJoystick({0.f, 1.f});
    for (int i = 0; i < 400 && m->transform().position().z > c.endZ; ++i) Step();
    m->SetJoystick({0.f, 0.f});
    Step(10);
    const glm::vec3 p = m->transform().position();
    EXPECT_NEAR(p.y, c.endY, c.tolerance);
    if (c.endZ < -9.f)
      EXPECT_LE(p.z, c.endZ + 0.1f);
    else
      EXPECT_NEAR(p.z, c.endZ, c.tolerance);
    EXPECT_TRUE(m->isGrounded());
    EXPECT_NEAR(m->currentSpeed(), 0.f, 1e-3f);
  }
}

TEST_F(CharacterTest, WalksRelativeToTheCameraAndFacesWhereItGoes) {
  Ground();
  CharacterMotor* m = Walker({0.f, 0.f, 0.f});
  SceneObject* cam = SceneObject::Create("Camera");
  cam->transform().SetPosition({-5.f, 3.f, 0.f});
  cam->transform().LookAt({0.f, 1.f, 0.f});  // looking along +X
  m->camera = cam;
  m->speed = 2.f;
  Step(3);
  eng::Input::SetAxis("Vertical", 1.f);  // "forward" is the camera's forward
  Step(50);
  glm::vec3 p = m->transform().position();
  EXPECT_NEAR(p.x, 2.f, 0.05f);
  EXPECT_NEAR(p.z, 0.f, 1e-3f);
  EXPECT_NEAR(m->currentSpeed(), 2.f, 1e-3f);
  const glm::vec3 facing = m->transform().forward();
  EXPECT_NEAR(facing.x, 1.f, 1e-3f);
  // Stick and keys together never walk faster than full stick.
  m->SetJoystick({1.f, 0.f});
  Step(20);
  EXPECT_NEAR(m->currentSpeed(), 2.f, 1e-3f);
  // Not allowed to move: input is ignored, gravity is not.
  m->canMove = false;
  m->transform().SetPosition({0.f, 3.f, 0.f});
  Step(60);
  p = m->transform().position();
  EXPECT_NEAR(p.x, 0.f, 1e-3f);
  EXPECT_NEAR(p.y, 0.f, 0.02f);
}

// The pad, pressed with the mouse and dragged, feeds the character.
TEST_F(CharacterTest, JoystickFollowsTheDragAndLetsGo) {
  eng::UiSystem ui;
  ui.SetScreenSize({1920, 1080});
  eng::Engine::AddSystem(&ui);
  Ground();
  CharacterMotor* m = Walker({0.f, 0.f, 0.f});
  SceneObject* canvas = SceneObject::Create("Canvas");
  canvas->AddComponent<eng::Canvas>();
  canvas->AddComponent<eng::RectTransform>();
  eng::OnScreenJoystick* stick = eng::OnScreenJoystick::Create(canvas, {0.f, 0.f}, {300.f, 300.f}, 300.f);
  stick->target = m;
  // Placed by its bottom-left corner 300 units in: its centre is at window (450, 630).
  auto frame = [&](glm::vec2 px, bool down) {
    eng::Input::BeginFrame();
    eng::Input::SetMousePosition(px);
    eng::Input::SetMouseButton(0, down);
    Step();
  };
  frame({450.f, 630.f}, true);
  EXPECT_TRUE(stick->held());
  frame({450.f, 630.f - 54.f}, true);  // half the knob's travel up (radius 108)
  EXPECT_NEAR(stick->value().x, 0.f, 1e-4f);
  EXPECT_NEAR(stick->value().y, 0.5f, 1e-3f);
  frame({450.f + 400.f, 630.f}, true);  // far right: clamped to the rim
  EXPECT_NEAR(stick->value().x, 1.f, 1e-4f);
  EXPECT_NEAR(m->joystick().x, 1.f, 1e-4f);
  EXPECT_NEAR(stick->knob->anchoredPosition.x, 108.f, 1e-3f);
  frame({450.f + 400.f, 630.f}, false);
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(m->joystick(), glm::vec2(0.f));
  eng::Engine::RemoveSystem(&ui);
}

TEST_F(CharacterTest, FollowCameraSitsBehindAndSwingsBackAfterAnOrbitWhenAsked) {
  Ground();
  CharacterMotor* m = Walker({0.f, 0.f, 0.f});
  SceneObject* camObj = SceneObject::Create("Camera");
  auto* cam = camObj->AddComponent<eng::ThirdPersonFollowCamera>();
  cam->target = &m->gameObject();
  cam->distance = 4.f;
  cam->height = 2.f;
  cam->recenterSpeed = 60.f;
  m->camera = camObj;
  Step(2);
  glm::vec3 c = camObj->transform().position();
  EXPECT_NEAR(c.z, 4.f, 0.01f);  // behind a character facing -Z
  EXPECT_NEAR(c.y, 2.f, 0.01f);
  // Dragging the mouse orbits it.
  eng::Input::BeginFrame();
  eng::Input::SetMouseButton(0, true);
  Step();
  eng::Input::BeginFrame();
  eng::Input::AddMouseDelta({225.f, 0.f});  // "Mouse X" 22.5 at 4 degrees each
  Step();
  eng::Input::BeginFrame();
  eng::Input::SetMouseButton(0, false);
  Step();
  EXPECT_NEAR(cam->orbitAngle(), 90.f, 0.5f);
  // Walking away from it, it comes back behind within a few seconds.
  m->SetJoystick({0.f, 1.f});
  Step(300);
  EXPECT_NEAR(cam->orbitAngle(), 0.f, 1.f);
  const glm::vec3 behind = -m->transform().forward();
  const glm::vec3 off = camObj->transform().position() - m->transform().position();
  EXPECT_GT(glm::dot(glm::normalize(glm::vec3(off.x, 0.f, off.z)), behind), 0.95f);
}

}  // namespace
