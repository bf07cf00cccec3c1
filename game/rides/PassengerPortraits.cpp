#include "game/rides/PassengerPortraits.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "game/world/kit/PersonModel.h"

namespace game {

ENG_REFLECTION(PassengerPortraits) {
  t.Field("camera", &PassengerPortraits::camera)
      .Field("sitters", &PassengerPortraits::sitters)
      .Field("framesToDraw", &PassengerPortraits::framesToDraw);
}

namespace {
constexpr float kCell = 0.6f;       // metres of a portrait, each way
constexpr float kHeadHeight = 1.62f;  // the centre of a face above a person's feet
}  // namespace

PassengerPortraits* PassengerPortraits::Build(eng::SceneObject* parent, glm::vec3 at, std::uint32_t lookSeed) {
  eng::SceneObject* studio = eng::SceneObject::Create("PassengerPortraits", parent);
  studio->transform().SetPosition(at);
  auto* self = studio->AddComponent<PassengerPortraits>();
  eng::SceneObject* sitters = eng::SceneObject::Create("Sitters", studio);
  // Each row stands a metre nearer the camera and a cell lower, so its faces
  // are drawn over the bodies of the row above. They face the camera (+Z),
  // the way the sun shines.
  for (int i = 0; i < kCount; ++i) {
    const int col = i % kColumns, row = i / kColumns;
    PersonModel::Look look = PersonModel::RandomLook(lookSeed + static_cast<std::uint32_t>(i));
    look.hairStyle = i < kPerGender ? 1 : 0;
    const glm::vec3 local((static_cast<float>(col) - (kColumns - 1) * 0.5f) * kCell, -static_cast<float>(row) * kCell,
                          static_cast<float>(row));
    PersonModel::Build(sitters, look, local, 180.f, "Sitter" + std::to_string(i));
  }
  eng::SceneObject* lens = eng::SceneObject::Create("PortraitCamera", studio);
  const float centreY = kHeadHeight - (kRows - 1) * 0.5f * kCell;
  lens->transform().SetPosition(at + glm::vec3(0.f, centreY, 12.f));
  auto* cam = lens->AddComponent<eng::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = kRows * kCell * 0.5f;
  cam->nearClipPlane = 1.f;
  cam->farClipPlane = 30.f;
  cam->fog = false;
  cam->depth = -10.f;
  cam->backgroundColor = glm::vec4(0.86f, 0.9f, 0.95f, 1.f);
  self->sheet = std::make_shared<eng::RenderTexture>(kColumns * kCellPixels, kRows * kCellPixels);
  cam->targetTexture = self->sheet;
  self->camera = cam;
  self->sitters = sitters;
  return self;
}

glm::vec4 PassengerPortraits::UvFor(int number) {
  if (number < 0 || number >= kCount) number = 0;
  const int col = number % kColumns, row = number / kColumns;
  const float w = 1.f / kColumns, h = 1.f / kRows;
  return {static_cast<float>(col) * w, 1.f - static_cast<float>(row + 1) * h, w, h};
}

void PassengerPortraits::Show(eng::RawImage& image, int number) {
  if (sheet) image.texture = sheet->textureId();
  image.uvRect = UvFor(number);
}

void PassengerPortraits::Update() {
  if (drawn_ > framesToDraw) return;
  if (++drawn_ <= framesToDraw) return;
  // The sheet holds the picture now: nothing needs drawing again.
  if (camera) camera->gameObject().SetActive(false);
  if (sitters) sitters->SetActive(false);
}

}  // namespace game
