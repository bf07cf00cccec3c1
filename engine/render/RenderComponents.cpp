// Mesh assets and the scene components that feed the renderer.
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace eng {

// --- Mesh ---
Mesh::~Mesh() {
  // Find gives null once the renderer this mesh was uploaded to is gone, and its handle is then
  // left alone. Asking by id instead of holding a pointer is what lets a mesh outlive its
  // renderer.
  if (Renderer* r = Renderer::Find(uploadedTo_)) r->DestroyMesh(handle_);
}
// Only stores the geometry and marks it changed. The upload waits for the next HandleFor, so
// several calls in one frame cost a single upload.
void Mesh::SetData(MeshData data) {
  data_ = std::move(data);
  dirty_ = true;
}
MeshHandle Mesh::HandleFor(Renderer& r) {
  // A different id means another renderer, where the old handle has no meaning. The full upload
  // already carries a pending SetData, so dirty_ is cleared here as well. On the same renderer a
  // changed mesh keeps its handle.
  if (uploadedTo_ != r.id()) {
    if (Renderer* old = Renderer::Find(uploadedTo_)) old->DestroyMesh(handle_);
    handle_ = r.UploadMesh(data_);
    uploadedTo_ = r.id();
    dirty_ = false;
  } else if (dirty_) {
    r.UpdateMesh(handle_, data_);
    dirty_ = false;
  }
  return handle_;
}
// The mesh is built on the first call and then shared by all callers, so a SetData on it shows up
// everywhere the shape is used.
#define ENG_SHARED_SHAPE(Name, Make)                                      \
  std::shared_ptr<Mesh> Mesh::Name() {                                    \
    static std::shared_ptr<Mesh> m = std::make_shared<Mesh>(Make, #Name); \
    return m;                                                             \
  }
ENG_SHARED_SHAPE(Box, MeshFactory::Box())
ENG_SHARED_SHAPE(Sphere, MeshFactory::Sphere())
ENG_SHARED_SHAPE(Cylinder, MeshFactory::Cylinder())
ENG_SHARED_SHAPE(Capsule, MeshFactory::Capsule(0.5f, 2.f))
ENG_SHARED_SHAPE(Plane, MeshFactory::Plane())
ENG_SHARED_SHAPE(RoundedBox, MeshFactory::RoundedBox())
#undef ENG_SHARED_SHAPE

// --- RenderTexture ---
RenderTexture::~RenderTexture() {
  if (Renderer* r = Renderer::Find(createdOn_)) r->DestroyRenderTexture(handle_);
}
RenderTextureHandle RenderTexture::HandleFor(Renderer& r) {
  // createdOn_ starts at 0 and renderer ids start at 1, so the first call always lands here. The
  // size is const, so only a change of renderer makes the texture again.
  if (createdOn_ != r.id()) {
    if (Renderer* old = Renderer::Find(createdOn_)) old->DestroyRenderTexture(handle_);
    handle_ = r.CreateRenderTexture(width, height);
    textureId_ = r.TextureId(handle_);
    createdOn_ = r.id();
  }
  return handle_;
}
std::uint32_t RenderTexture::textureId() {
  // HandleFor has to run first: it refreshes textureId_ when the renderer has changed.
  HandleFor(RenderSystem::Instance().renderer());
  return textureId_;
}

// --- Camera ---
Camera* Camera::main() {
  // A MainCamera tag wins wherever it stands in the list, even on a camera that draws to a
  // texture. Failing that, the first window camera is returned, or null.
  Camera* first = nullptr;
  for (Camera* c : RenderSystem::Cameras()) {
    if (!c->isActiveAndEnabled() || c->gameObject().destroyPending()) continue;
    if (c->CompareTag("MainCamera")) return c;
    if (!first && !c->targetTexture) first = c;
  }
  return first;
}

float Camera::aspect() const {
  // rect.z and rect.w are the width and height fractions: 0.25 by 0.5 of 1280 x 720 gives 320 /
  // 360, about 0.89. A zero height yields 1 instead of a division by zero.
  const glm::vec2 size = glm::vec2(targetTexture ? glm::ivec2(targetTexture->width, targetTexture->height) : screenSize) *
                         glm::vec2(rect.z, rect.w);
  return size.y > 0.f ? size.x / size.y : 1.f;
}

glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  return glm::lookAt(t.position(), t.position() + t.forward(), t.up());
}

glm::mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    const float h = orthographicSize, w = h * aspect();
    return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.f);
  const glm::vec4 clip = projectionMatrix() * view;
  // Under perspective, w is near 0 for a point level with the eye, which cannot be divided. The z
  // of -1 has the same sign as for points behind the camera.
  if (std::abs(clip.w) < 1e-6f) return glm::vec3(0.f, 0.f, -1.f);
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  const glm::vec2 s(screenSize);
  const float x = (rect.x + (ndc.x * 0.5f + 0.5f) * rect.z) * s.x;
  // Screen y grows downwards while ndc y grows upwards, hence the flip. With a full rect on 1280 x
  // 720, ndc (0, 0.5) becomes (640, 180).
  const float y = (1.f - (rect.y + (ndc.y * 0.5f + 0.5f) * rect.w)) * s.y;
  return glm::vec3(x, y, -view.z);
}

glm::vec3 Camera::ScreenToWorldDirection(glm::vec2 screen) const {
  const glm::vec2 s(screenSize);
  const float nx = ((screen.x / s.x) - rect.x) / rect.z * 2.f - 1.f;
  const float ny = ((1.f - screen.y / s.y) - rect.y) / rect.w * 2.f - 1.f;
  const glm::mat4 inv = glm::inverse(projectionMatrix() * viewMatrix());
  // The pixel is unprojected at two depths and the points subtracted, so the same code serves
  // perspective and orthographic cameras. Each point needs its own divide by w first.
  glm::vec4 a = inv * glm::vec4(nx, ny, -1.f, 1.f), b = inv * glm::vec4(nx, ny, 1.f, 1.f);
  return glm::normalize(glm::vec3(b) / b.w - glm::vec3(a) / a.w);
}

void RenderSettings::Reset() {
  ambientLight = {0.36f, 0.38f, 0.45f};
  fog = true;
  fogColor = {0.72f, 0.80f, 0.88f};
  fogStartDistance = 40.f;
  fogEndDistance = 220.f;
}

// --- ParticleSystem ---
void ParticleSystem::Play() {
  playing_ = true;
  // The timer restarts with this burst, so the next looped one comes a full loopInterval later.
  untilNext_ = loopInterval;
  Burst();
}
void ParticleSystem::Stop() {
  playing_ = false;
  particles_.clear();
}
void ParticleSystem::OnEnable() {
  RenderSystem::Register(this);
  if (playOnEnable) Play();
}
void ParticleSystem::Burst() {
  const glm::vec3 origin = transform().position();
  for (int i = 0; i < burstCount; ++i) {
    const float a = Random::Range(0.f, 6.2831853f);
    // Tilt is measured from straight up: a spread of 0.8 allows up to 0.8 * 90 = 72 degrees.
    const float tilt = Random::Range(0.f, spread) * 1.5707963f;
    const glm::vec3 dir(std::sin(tilt) * std::cos(a), std::cos(tilt), std::sin(tilt) * std::sin(a));
    particles_.push_back({origin, dir * speed * Random::Range(0.6f, 1.f), 0.f,
                          colors.empty() ? 0 : Random::Range(0, static_cast<int>(colors.size()))});
  }
}
void ParticleSystem::Update() {
  const float dt = Time::deltaTime;
  for (auto& p : particles_) {
    p.velocity.y -= gravity * dt;
    // Drag: a step of 0.016 s keeps about 98% of the velocity. The clamp stops a step longer than
    // about 0.83 s from reversing it.
    p.velocity *= std::max(0.f, 1.f - 1.2f * dt);
    p.position += p.velocity * dt;
    p.age += dt;
  }
  // Expired particles go before a new burst is added, so fresh ones stay at the origin with age 0
  // until the next Update.
  std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
  if (loop && playing_) {
    untilNext_ -= dt;
    if (untilNext_ <= 0.f) {
      // The timer is reset, not advanced, so one long frame gives one burst and the overshoot is
      // dropped.
      untilNext_ = loopInterval;
      Burst();
    }
  }
}

// --- reflection ---
ENG_REFLECTION(MeshRenderer) {
  t.Field("castShadows", &MeshRenderer::castShadows).Field("isStatic", &MeshRenderer::isStatic);
  t.Property("color", [](MeshRenderer& m) { return Value(glm::vec3(m.color)); });
}
ENG_REFLECTION(Camera) {
  t.Field("fieldOfView", &Camera::fieldOfView).Field("orthographic", &Camera::orthographic);
  t.Field("orthographicSize", &Camera::orthographicSize).Field("depth", &Camera::depth).Field("fog", &Camera::fog);
}
ENG_REFLECTION(Light) { t.Field("intensity", &Light::intensity).Field("shadows", &Light::shadows); }
ENG_REFLECTION(LineRenderer) {
  t.Field("positions", &LineRenderer::positions).Field("width", &LineRenderer::width);
  t.Property("positionCount", [](LineRenderer& l) { return Value(l.positionCount()); });
}
ENG_REFLECTION(ParticleSystem) {
  t.Field("burstCount", &ParticleSystem::burstCount).Field("loop", &ParticleSystem::loop);
  t.Property("isPlaying", [](ParticleSystem& p) { return Value(p.isPlaying()); });
  t.Op("Play", &ParticleSystem::Play).Op("Stop", &ParticleSystem::Stop);
}

}  // namespace eng
