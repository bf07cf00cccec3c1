/*
 * Builds cars and buses as subtrees whose front faces -Z and whose wheels touch y = 0. ShapeOf
 * holds the measurements of a style; the mesh functions and DimensionsOf both read them, so a
 * change there reaches the looks and the reported sizes together. Build then joins the meshes, the
 * CarBody and CarLights components, the wheels and two marker children. Paint and lamps are
 * separate white meshes coloured through their renderers, which lets one mesh serve many colours.
 */
#include "game/world/kit/CarModel.h"

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/kit/CarBody.h"
#include "game/world/kit/CarLights.h"
#include "game/world/kit/KitMeshes.h"
#include "game/world/kit/KitPalette.h"
#include "game/world/kit/KitShapes.h"
#include "game/world/kit/WheelVisual.h"

namespace game {
namespace {

using P = KitPalette;
using S = KitShapes;
const glm::vec4 kWhite(1.f);

// The shape of one body style, in metres. Cars have a lower body and a cabin
// on it; buses are one tall box (a school bus has a bonnet in front).
struct Shape {
  float length, width;
  float wheelR, wheelW;
  // Front is negative. A gap of 0 means a single rear axle; otherwise a second one follows that
  // far behind, as on the bus at 3.0 + 1.3 = 4.3.
  float frontAxleZ, rearAxleZ, rearAxleGap;
  // Underside and top of the lower body, measured from the ground.
  float bodyY0, bodyY1;
  // The cabin runs from cabinZ0 at the front to cabinZ1 at the back and is narrower than the body
  // by the inset on each side. On buses cabinY1 equals bodyY1, so it still gives the overall
  // height.
  float cabinY1, cabinZ0, cabinZ1, cabinInset;
  float seatY, seatZ;
};

// The values are positional and must keep the order of the fields in Shape. The taxi shares the
// sedan's measurements and differs only in trim and paint.
Shape ShapeOf(CarStyle s) {
  switch (s) {
    case CarStyle::Hatchback: return {3.9f, 1.76f, 0.32f, 0.22f, -1.25f, 1.2f, 0.f, 0.3f, 0.9f, 1.48f, -0.55f, 1.78f, 0.1f, 0.55f, 0.0f};
    case CarStyle::Suv: return {4.7f, 1.95f, 0.42f, 0.28f, -1.45f, 1.4f, 0.f, 0.45f, 1.15f, 1.85f, -0.75f, 2.15f, 0.08f, 0.8f, -0.1f};
    case CarStyle::Pickup: return {5.2f, 1.95f, 0.42f, 0.28f, -1.75f, 1.5f, 0.f, 0.45f, 1.1f, 1.82f, -1.0f, 0.55f, 0.06f, 0.8f, -0.35f};
    case CarStyle::SportsCar: return {4.3f, 1.9f, 0.35f, 0.28f, -1.3f, 1.3f, 0.f, 0.25f, 0.75f, 1.12f, -0.45f, 1.05f, 0.2f, 0.4f, 0.15f};
    case CarStyle::Bus: return {11.f, 2.5f, 0.5f, 0.32f, -3.6f, 3.0f, 1.3f, 0.35f, 3.1f, 3.1f, -5.5f, 5.5f, 0.f, 1.2f, -4.6f};
    case CarStyle::SchoolBus: return {9.6f, 2.4f, 0.48f, 0.3f, -3.4f, 2.4f, 1.2f, 0.4f, 3.0f, 3.0f, -3.2f, 4.8f, 0.f, 1.2f, -2.7f};
    case CarStyle::Sedan:
    case CarStyle::Taxi:
    default: return {4.5f, 1.82f, 0.34f, 0.24f, -1.35f, 1.35f, 0.f, 0.3f, 0.92f, 1.45f, -0.85f, 1.15f, 0.1f, 0.55f, -0.1f};
  }
}

bool IsBus(CarStyle s) { return s == CarStyle::Bus || s == CarStyle::SchoolBus; }

// Windows on a cabin box: a band of glass on the sides and one at each end,
// leaving the pillars and roof in paint.
void CabinGlass(eng::MeshBuilder& b, glm::vec3 c, glm::vec3 size) {
  // Two boxes cross inside the cabin and show only where they stick out by 0.01 m. This one is
  // wider but 0.4 m shorter, so it gives the side windows and leaves 0.2 m of pillar at each end;
  // the next gives the front and rear windows. Both leave the top 13 % of the height as roof.
  S::AddBox(b, c + glm::vec3(0.f, size.y * 0.06f, 0.f), {size.x + 0.02f, size.y * 0.62f, size.z - 0.4f}, P::kCarGlass);
  S::AddBox(b, c + glm::vec3(0.f, size.y * 0.06f, 0.f), {size.x - 0.26f, size.y * 0.62f, size.z + 0.02f}, P::kCarGlass);
}

eng::MeshData PaintMesh(CarStyle style) {
  const Shape s = ShapeOf(style);
  eng::MeshBuilder b;
  const float hl = s.length * 0.5f;
  if (style == CarStyle::Bus) {
    S::AddRoundedBox(b, {0.f, (s.bodyY0 + s.bodyY1) * 0.5f, 0.f}, {s.width, s.bodyY1 - s.bodyY0, s.length}, 0.22f, kWhite);
    return b.Build();
  }
  if (style == CarStyle::SchoolBus) {
    // The bonnet reaches back to z = -3.15 and the main box starts at -3.2, so the two overlap
    // slightly and no gap opens between them.
    S::AddRoundedBox(b, {0.f, (s.bodyY0 + 1.55f) * 0.5f, -4.0f}, {s.width - 0.3f, 1.55f - s.bodyY0, 1.7f}, 0.18f, kWhite);
    S::AddRoundedBox(b, {0.f, (s.bodyY0 + s.bodyY1) * 0.5f, 0.8f}, {s.width, s.bodyY1 - s.bodyY0, 8.f}, 0.2f, kWhite);
    return b.Build();
  }
  S::AddRoundedBox(b, {0.f, (s.bodyY0 + s.bodyY1) * 0.5f, 0.f}, {s.width, s.bodyY1 - s.bodyY0, s.length}, 0.13f, kWhite);
  // The extra 0.06 m, with the centre lowered by 0.03, sinks the cabin into the body and keeps its
  // top at cabinY1: for the sedan it spans 0.86 to 1.45, with the body ending at 0.92.
  const glm::vec3 cabin(s.width - 2.f * s.cabinInset, s.cabinY1 - s.bodyY1 + 0.06f, s.cabinZ1 - s.cabinZ0);
  S::AddRoundedBox(b, {0.f, (s.bodyY1 + s.cabinY1) * 0.5f - 0.03f, (s.cabinZ0 + s.cabinZ1) * 0.5f}, cabin, 0.1f, kWhite);
  if (style == CarStyle::Pickup) {
    // The load bed is four low walls standing on the body between the cabin and the tail: z = 0.65
    // to 2.55.
    const float z0 = s.cabinZ1 + 0.1f, z1 = hl - 0.05f, h = 0.42f;
    for (float x : {-1.f, 1.f})
      S::AddBox(b, {x * (s.width * 0.5f - 0.05f), s.bodyY1 + h * 0.5f, (z0 + z1) * 0.5f}, {0.1f, h, z1 - z0}, kWhite);
    S::AddBox(b, {0.f, s.bodyY1 + h * 0.5f, z1}, {s.width, h, 0.1f}, kWhite);
    S::AddBox(b, {0.f, s.bodyY1 + h * 0.5f, z0}, {s.width, h, 0.1f}, kWhite);
  }
  if (style == CarStyle::SportsCar) {
    for (float x : {-0.6f, 0.6f}) S::AddBox(b, {x, s.bodyY1 + 0.12f, hl - 0.3f}, {0.08f, 0.24f, 0.12f}, kWhite);
    S::AddBox(b, {0.f, s.bodyY1 + 0.26f, hl - 0.32f}, {s.width - 0.2f, 0.05f, 0.36f}, kWhite);
  }
  return b.Build();
}

eng::MeshData TrimMesh(CarStyle style) {
  const Shape s = ShapeOf(style);
  eng::MeshBuilder b;
  const float hl = s.length * 0.5f, hw = s.width * 0.5f;
  // Bumpers, plates and the dark underside.
  for (float z : {-1.f, 1.f}) {
    S::AddBox(b, {0.f, s.bodyY0 + 0.1f, z * (hl + 0.02f)}, {s.width + 0.04f, 0.22f, 0.16f}, P::kBumper);
    // The plate takes the white frame colour at the front and yellow at the rear.
    S::AddBox(b, {0.f, s.bodyY0 + 0.3f, z * (hl + 0.03f)}, {0.52f, 0.13f, 0.04f}, z < 0 ? P::kFrame : P::kLaneYellow);
  }
  S::AddBox(b, {0.f, s.bodyY0 + 0.02f, 0.f}, {s.width - 0.1f, 0.1f, s.length - 0.3f}, P::kBumper);
  if (style == CarStyle::Bus) {
    // Six windows a side, from z = -3.3 to 3.7.
    for (float z = -3.3f; z < 5.f; z += 1.4f)
      for (float x : {-1.f, 1.f}) S::AddBox(b, {x * (hw + 0.01f), 2.25f, z}, {0.04f, 1.05f, 1.2f}, P::kCarGlass);
    // The foremost window exists on the left only, because the door takes that place on the right.
    S::AddBox(b, {-(hw + 0.01f), 2.25f, -4.6f}, {0.04f, 1.05f, 1.2f}, P::kCarGlass);
    S::AddBox(b, {0.f, 1.95f, -hl - 0.01f}, {s.width - 0.3f, 1.5f, 0.04f}, P::kCarGlass);
    S::AddBox(b, {0.f, 2.9f, -hl - 0.02f}, {1.8f, 0.32f, 0.04f}, P::kBumper);
    S::AddFrontText(b, "TOWN", {0.f, 2.9f, -hl - 0.05f}, 0.2f, 0.03f, P::kLaneYellow);
    S::AddBox(b, {hw + 0.01f, 1.45f, -4.45f}, {0.04f, 2.3f, 1.2f}, P::kCarGlass);  // the door, kerb side
    for (float x : {-1.f, 1.f}) S::AddBox(b, {x * (hw + 0.015f), 1.35f, 0.5f}, {0.03f, 0.16f, s.length - 2.4f}, P::kFrame);
    return b.Build();
  }
  if (style == CarStyle::SchoolBus) {
    for (float z = -1.9f; z < 4.5f; z += 1.0f)
      for (float x : {-1.f, 1.f}) S::AddBox(b, {x * (hw + 0.01f), 2.35f, z}, {0.04f, 0.75f, 0.82f}, P::kCarGlass);
    // Sits just ahead of the main box at z = -3.2, with its lower edge at 1.65 m, above the 1.55 m
    // bonnet.
    S::AddBox(b, {0.f, 2.2f, -3.22f}, {s.width - 0.3f, 1.1f, 0.04f}, P::kCarGlass);
    S::AddFrontText(b, "SCHOOL BUS", {0.f, 2.86f, -3.23f}, 0.2f, 0.03f, P::kBumper);
    for (float y : {1.45f, 1.8f})
      for (float x : {-1.f, 1.f}) S::AddBox(b, {x * (hw + 0.015f), y, 0.8f}, {0.03f, 0.09f, 7.9f}, P::kBumper);
    S::AddBox(b, {0.f, 1.0f, -4.86f}, {1.2f, 0.45f, 0.04f}, P::kMetal);  // grille
    // The door. Its z is repeated in DimensionsOf, where people get on, so the two have to change
    // together; the same goes for the town bus.
    S::AddBox(b, {hw + 0.01f, 1.5f, -2.55f}, {0.04f, 2.1f, 0.95f}, P::kCarGlass);
    return b.Build();
  }
  // Has to match the cabin box in PaintMesh, or the glass would sink into the paint or float off
  // it.
  const glm::vec3 cabin(s.width - 2.f * s.cabinInset, s.cabinY1 - s.bodyY1 + 0.06f, s.cabinZ1 - s.cabinZ0);
  CabinGlass(b, {0.f, (s.bodyY1 + s.cabinY1) * 0.5f - 0.03f, (s.cabinZ0 + s.cabinZ1) * 0.5f}, cabin);
  S::AddBox(b, {0.f, s.bodyY0 + 0.38f, -hl - 0.01f}, {s.width * 0.46f, 0.18f, 0.04f}, P::kBumper);  // grille
  for (float x : {-1.f, 1.f})
    S::AddBox(b, {x * (hw + 0.08f), s.bodyY1 + 0.12f, s.cabinZ0 + 0.15f}, {0.16f, 0.12f, 0.2f}, P::kBumper);  // mirrors
  if (style == CarStyle::Taxi) {
    S::AddBox(b, {0.f, s.cabinY1 + 0.14f, (s.cabinZ0 + s.cabinZ1) * 0.5f}, {0.9f, 0.26f, 0.36f}, P::kFrame);
    // The letters are built about the sign's own centre, 0.19 m ahead of it, so the half turn
    // carries a copy to the back face, readable from behind.
    eng::MeshBuilder sign;
    S::AddFrontText(sign, "TAXI", {0.f, 0.f, -0.19f}, 0.15f, 0.02f, P::kBumper);
    for (float turn : {0.f, 180.f})
      b.Add(sign.Mesh(), {0.f, s.cabinY1 + 0.14f, (s.cabinZ0 + s.cabinZ1) * 0.5f},
            glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)));
    // Every second square sits 0.07 m higher, its own height, which gives a two-row chequer along
    // each side from z = -1.85 to 1.76.
    for (int i = 0; i < 20; ++i) {
      const float z = -hl + 0.4f + 0.19f * static_cast<float>(i);
      for (float x : {-1.f, 1.f})
        S::AddBox(b, {x * (hw + 0.005f), s.bodyY1 - 0.16f + (i % 2 ? 0.07f : 0.f), z}, {0.02f, 0.07f, 0.19f},
                  P::kBumper);
    }
  }
  if (style == CarStyle::Pickup) S::AddBox(b, {0.f, s.bodyY1 + 0.02f, (s.cabinZ1 + hl) * 0.5f}, {s.width - 0.2f, 0.04f, hl - s.cabinZ1 - 0.2f}, P::kBumper);
  return b.Build();
}

eng::MeshData LightsMesh(CarStyle style, bool front) {
  const Shape s = ShapeOf(style);
  eng::MeshBuilder b;
  const float hl = s.length * 0.5f, hw = s.width * 0.5f;
  float y = IsBus(style) ? 0.85f : s.bodyY1 - 0.17f;
  float z = front ? -hl - 0.01f : hl + 0.01f;
  // The bonnet ends at z = -4.85, beyond half the nominal length, so lamps at the usual -4.81
  // would be hidden inside it.
  if (style == CarStyle::SchoolBus && front) z = -4.86f, y = 1.1f;
  for (float x : {-1.f, 1.f}) S::AddBox(b, {x * (hw - 0.3f), y, z}, {0.36f, 0.15f, 0.05f}, kWhite);
  return b.Build();
}

eng::MeshData WheelMesh(float r, float w) {
  eng::MeshBuilder b;
  // A quarter turn about Z lays the cylinder's axis along X, the direction of the axle.
  const glm::quat axis = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1));
  b.Add(eng::MeshFactory::Cylinder(r, w, 12), glm::vec3(0.f), axis, glm::vec3(1.f), P::kTyre);
  b.Add(eng::MeshFactory::Cylinder(r * 0.58f, w + 0.02f, 8), glm::vec3(0.f), axis, glm::vec3(1.f), P::kHub);
  S::AddBox(b, glm::vec3(0.f), {w + 0.04f, r * 0.95f, r * 0.16f}, P::kBumper);  // a spoke, so the roll shows
  return b.Build();
}

// Built from the style's name, so each style needs a distinct one; the taxi keeps its own trim
// this way although its shape is the sedan's.
std::string Key(CarStyle style, const char* part) { return std::string("Car/") + CarModel::StyleName(style) + "/" + part; }

}  // namespace

const char* CarModel::StyleName(CarStyle style) {
  switch (style) {
    case CarStyle::Sedan: return "Sedan";
    case CarStyle::Hatchback: return "Hatchback";
    case CarStyle::Suv: return "Suv";
    case CarStyle::Pickup: return "Pickup";
    case CarStyle::SportsCar: return "SportsCar";
    case CarStyle::Taxi: return "Taxi";
    case CarStyle::Bus: return "Bus";
    case CarStyle::SchoolBus: return "SchoolBus";
  }
  // Reached only by a value outside the enum.
  return "Car";
}

glm::vec4 CarModel::DefaultPaint(CarStyle style) {
  switch (style) {
    case CarStyle::Taxi: return P::kTaxiYellow;
    case CarStyle::SchoolBus: return P::kSchoolBusYellow;
    case CarStyle::Bus: return P::kDealerBlue;
    case CarStyle::SportsCar: return P::kPaints[0];
    default: return P::kPaints[8];
  }
}

CarModel::Dimensions CarModel::DimensionsOf(CarStyle style) {
  const Shape s = ShapeOf(style);
  Dimensions d;
  d.length = s.length;
  d.width = s.width;
  // The taxi's roof sign is centred 0.14 m above the cabin and is 0.26 m tall, so it adds 0.27 m.
  d.height = s.cabinY1 + (style == CarStyle::Taxi ? 0.27f : 0.f);
  // Measured to the first rear axle, even when there are two: 6.6 m for the bus.
  d.wheelbase = s.rearAxleZ - s.frontAxleZ;
  d.wheelRadius = s.wheelR;
  d.wheelWidth = s.wheelW;
  // Distance between the wheel centres. On the sedan 1.82 - 0.24 - 0.06 = 1.52, which leaves the
  // tyres' outer faces 0.03 m inside the body.
  d.track = s.width - s.wheelW - 0.06f;
  d.frontAxleZ = s.frontAxleZ;
  d.rearAxleGap = s.rearAxleGap;
  // The driver sits on the left, which is -X when facing -Z.
  const float seatX = IsBus(style) ? -0.7f : -0.38f;
  d.driverSeat = {seatX, s.seatY, s.seatZ};
  // Cars: in at the driver's door (left); buses: at the front door (kerb side, right).
  if (IsBus(style)) d.door = {s.width * 0.5f + 0.7f, 0.f, style == CarStyle::Bus ? -4.45f : -2.55f};
  else d.door = {-(s.width * 0.5f + 0.6f), 0.f, s.seatZ};
  return d;
}

eng::SceneObject* CarModel::Build(eng::SceneObject* parent, CarStyle style, const glm::vec4& paint, const glm::vec3& position,
                             float yawDegrees, const std::string& name) {
  // An empty name falls back to the style's name. The sizes are copied into CarBody so that other
  // code can read them from the root without the style table.
  const Dimensions d = DimensionsOf(style);
  eng::SceneObject* root = KitMeshes::Child(parent, name.empty() ? std::string(StyleName(style)) : name, position, yawDegrees);
  auto* body = root->AddComponent<CarBody>();
  body->style = style;
  body->paint = glm::vec3(paint);
  body->length = d.length;
  body->width = d.width;
  body->height = d.height;
  body->wheelbase = d.wheelbase;
  body->wheelRadius = d.wheelRadius;

  // The paint's alpha is replaced by 1 here, as in CarBody::SetPaint. The trailing false marks a
  // part that moves, as on the garage's roller door.
  eng::SceneObject* paintObject = KitMeshes::Part(root, "Body", KitMeshes::Get(Key(style, "Paint"), [style] { return PaintMesh(style); }),
                                             glm::vec4(glm::vec3(paint), 1.f), glm::vec3(0.f), 0.f, false);
  body->paintRenderer = paintObject->GetComponent<eng::MeshRenderer>();
  KitMeshes::Part(root, "Trim", KitMeshes::Get(Key(style, "Trim"), [style] { return TrimMesh(style); }), glm::vec4(1.f),
                  glm::vec3(0.f), 0.f, false);

  auto* lights = root->AddComponent<CarLights>();
  lights->headRenderer = KitMeshes::Part(root, "HeadLights", KitMeshes::Get(Key(style, "HeadLights"), [style] { return LightsMesh(style, true); }),
                                         {1.f, 0.97f, 0.86f, 1.f}, glm::vec3(0.f), 0.f, false, false)
                             ->GetComponent<eng::MeshRenderer>();
  lights->brakeRenderer = KitMeshes::Part(root, "BrakeLights", KitMeshes::Get(Key(style, "BrakeLights"), [style] { return LightsMesh(style, false); }),
                                          {0.86f, 0.1f, 0.08f, 1.f}, glm::vec3(0.f), 0.f, false, false)
                              ->GetComponent<eng::MeshRenderer>();

  // Sizes go into the name as whole centimetres, so the sedan's wheel is "Car/Wheel34x24" and
  // styles with equal wheels share it. Rounding matters because 0.34 * 100 may come out just under
  // 34 in floating point.
  const int r100 = static_cast<int>(std::lround(d.wheelRadius * 100.f)), w100 = static_cast<int>(std::lround(d.wheelWidth * 100.f));
  const auto wheelMesh = KitMeshes::Get("Car/Wheel" + std::to_string(r100) + "x" + std::to_string(w100),
                                        [d] { return WheelMesh(d.wheelRadius, d.wheelWidth); });
  struct Axle {
    float z;
    bool steers;
    const char* suffix;
  };
  // The order front, rear, second rear, with left before right, is the order CarBody::wheels
  // promises its readers.
  std::vector<Axle> axles{{d.frontAxleZ, true, "F"}, {d.frontAxleZ + d.wheelbase, false, "R"}};
  if (d.rearAxleGap > 0.f) axles.push_back({d.frontAxleZ + d.wheelbase + d.rearAxleGap, false, "R2"});
  for (const Axle& axle : axles)
    for (bool left : {true, false}) {
      // Gives WheelFL, WheelFR, WheelRL and WheelRR, plus WheelRL2 and WheelRR2 for a second rear
      // pair. Reading suffix[1] is valid for "F" and "R" too, since it is then the terminating
      // zero.
      const std::string wheelName = std::string("Wheel") + (axle.suffix[0] == 'F' ? "F" : "R") + (left ? "L" : "R") +
                                    (axle.suffix[1] == '2' ? "2" : "");
      // The centre is one radius above the ground, so the tyre just touches it: (-0.76, 0.34,
      // -1.35) for the sedan's front left.
      const glm::vec3 at((left ? -0.5f : 0.5f) * d.track, d.wheelRadius, axle.z);
      eng::SceneObject* w = KitMeshes::Part(root, wheelName, wheelMesh, glm::vec4(1.f), at, 0.f, false);
      auto* wv = w->AddComponent<WheelVisual>();
      wv->steers = axle.steers;
      wv->left = left;
      wv->radius = d.wheelRadius;
      wv->restPosition = at;
      body->wheels.push_back(wv);
    }
  // The marker faces the vehicle: -90 looks towards +X from a car's left side, and 90 towards -X
  // from the right side of a bus.
  KitMeshes::Child(root, "Door", d.door, -90.f * (IsBus(style) ? -1.f : 1.f));
  KitMeshes::Child(root, "DriverSeat", d.driverSeat);
  return root;
}

}  // namespace game
