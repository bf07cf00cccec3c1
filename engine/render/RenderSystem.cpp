/*
 * Keeps lists of the enabled render components and turns them into one RenderFrame per Draw.
 * Components enter and leave the lists through their enable, disable and destructor hooks. Draw
 * then gathers cameras, sun, settings, meshes, lines and particles in that order, passes the frame
 * to the renderer and runs the overlays. Gathering also creates or updates meshes and render
 * textures on the current renderer, so the handles in a frame belong to the renderer that draws
 * it.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/EnabledList.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace eng {
namespace {
// The enabled mesh renderers, in no particular order (removal swaps the last
// one in); the static batches do not depend on it. Never destroyed: when the
// process ends through exit() (say the X server goes away mid-frame), the
// scenes still alive are torn down by later exit handlers, and their renderers
// unregister here.
std::vector<MeshRenderer*>& Drawn() {
  static auto* v = new std::vector<MeshRenderer*>;
  return *v;
}

// The cameras, lights, lines and particles switched on, kept the same way (and
// never destroyed, for the same reason).
template <class T>
EnabledList<T>& Listed() {
  // Each component type gets its own static list, made on first use.
  static auto* l = new EnabledList<T>;
  return *l;
}
}  // namespace

// Destruction may follow an OnDisable that already took the renderer off the list. Unregister
// returns early when the slot is negative, so the second call does nothing.
MeshRenderer::~MeshRenderer() { RenderSystem::Unregister(this); }
void MeshRenderer::OnEnable() { RenderSystem::Register(this); }
void MeshRenderer::OnDisable() { RenderSystem::Unregister(this); }

Camera::~Camera() { RenderSystem::Unregister(this); }
void Camera::OnEnable() { RenderSystem::Register(this); }
void Camera::OnDisable() { RenderSystem::Unregister(this); }
Light::~Light() { RenderSystem::Unregister(this); }
void Light::OnEnable() { RenderSystem::Register(this); }
void Light::OnDisable() { RenderSystem::Unregister(this); }
LineRenderer::~LineRenderer() { RenderSystem::Unregister(this); }
void LineRenderer::OnEnable() { RenderSystem::Register(this); }
void LineRenderer::OnDisable() { RenderSystem::Unregister(this); }
ParticleSystem::~ParticleSystem() { RenderSystem::Unregister(this); }
// Only the listing ends here. particles_ and playing_ keep their state, since Stop is what clears
// them.
void ParticleSystem::OnDisable() { RenderSystem::Unregister(this); }

// The slot lives in the component and is handed to the list, which is why each listed type has
// RenderSystem as a friend or otherwise opens its slot to it.
void RenderSystem::Register(Camera* c) { Listed<Camera>().Add(c, c->listSlot_); }
void RenderSystem::Unregister(Camera* c) { Listed<Camera>().Remove(c->listSlot_); }
void RenderSystem::Register(Light* l) { Listed<Light>().Add(l, l->listSlot_); }
void RenderSystem::Unregister(Light* l) { Listed<Light>().Remove(l->listSlot_); }
void RenderSystem::Register(LineRenderer* l) { Listed<LineRenderer>().Add(l, l->listSlot_); }
void RenderSystem::Unregister(LineRenderer* l) { Listed<LineRenderer>().Remove(l->listSlot_); }
void RenderSystem::Register(ParticleSystem* p) { Listed<ParticleSystem>().Add(p, p->listSlot_); }
void RenderSystem::Unregister(ParticleSystem* p) { Listed<ParticleSystem>().Remove(p->listSlot_); }

const std::vector<Camera*>& RenderSystem::Cameras() { return Listed<Camera>().InSceneOrder(); }

std::size_t RenderSystem::ListedCount() {
  return Drawn().size() + Listed<Camera>().size() + Listed<Light>().size() + Listed<LineRenderer>().size() +
         Listed<ParticleSystem>().size();
}

void RenderSystem::Register(MeshRenderer* r) {
  // A slot of 0 or more means already listed. Without this check a second call would add the
  // pointer twice and leave one copy behind on removal.
  if (r->drawSlot_.index >= 0) return;
  r->drawSlot_.index = static_cast<int>(Drawn().size());
  Drawn().push_back(r);
}

void RenderSystem::Unregister(MeshRenderer* r) {
  auto& v = Drawn();
  if (r->drawSlot_.index < 0) return;
  const std::size_t i = static_cast<std::size_t>(r->drawSlot_.index);
  // The last entry fills the gap, so removal takes constant time. With A, B, C listed, removing A
  // leaves C, B and gives C slot 0.
  v[i] = v.back();
  v[i]->drawSlot_.index = static_cast<int>(i);
  v.pop_back();
  // This must come last: when r is itself the last entry, the line that renumbers the moved entry
  // has just written its old index back.
  r->drawSlot_.index = -1;
}

RenderSystem& RenderSystem::Instance() {
  static RenderSystem s;
  return s;
}

// The new renderer exists before the old one is destroyed, and their ids differ, so HandleFor
// notices the change. Passing null makes the next renderer() call create a NullRenderer.
void RenderSystem::SetRenderer(std::unique_ptr<Renderer> r) { renderer_ = std::move(r); }

Renderer& RenderSystem::renderer() {
  if (!renderer_) renderer_ = std::make_unique<NullRenderer>();
  return *renderer_;
}

void RenderSystem::SetDrawableSize(glm::ivec2 size) {
  drawable_ = size;
  // The cameras' aspect and their screen conversions read this shared size, so it has to change
  // together with drawable_.
  Camera::screenSize = size;
}

int RenderSystem::AddOverlay(std::function<void()> draw) {
  overlays_.emplace_back(nextOverlay_, std::move(draw));
  // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
  // overlay.
  return nextOverlay_++;
}

void RenderSystem::RemoveOverlay(int id) {
  std::erase_if(overlays_, [id](const auto& o) { return o.first == id; });
}

void RenderSystem::Gather() {
  Renderer& r = renderer();
  frame_.Clear();

  // The listed components are the enabled ones; the check is for a hook that
  // switched an object off and on again in the middle of a hierarchy change.
  auto on = [](const Component* c) { return c->isActiveAndEnabled() && c->gameObject().activeInHierarchy(); };
  cams_.clear();
  for (Camera* c : Listed<Camera>().InSceneOrder())
    if (on(c)) cams_.push_back(c);
  // A stable sort keeps scene order between cameras of equal depth. Lower depths draw first, so
  // higher ones end up on top.
  std::stable_sort(cams_.begin(), cams_.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  // The frame has room for one sun: the first active light in scene order is taken and the others
  // are ignored.
  Light* sun = nullptr;
  for (Light* l : Listed<Light>().InSceneOrder())
    if (on(l)) {
      sun = l;
      break;
    }
  const std::vector<Camera*>& cams = cams_;
  // shadowCamera takes the list size before this camera is pushed, which is the index it is about
  // to get. Both must stay in the same pass of the loop.
  for (Camera* c : cams) {
    // Shadows are fitted around the main camera's view (else the first
    // window camera's, the renderer's default).
    if (frame_.shadowCamera < 0 && !c->targetTexture && c->CompareTag("MainCamera"))
      frame_.shadowCamera = static_cast<int>(frame_.cameras.size());
    RenderCamera rc;
    rc.view = c->viewMatrix();
    rc.projection = c->projectionMatrix();
    rc.position = c->transform().position();
    rc.viewport = c->rect;
    rc.clear = c->clearFlags;
    rc.clearColor = c->backgroundColor;
    rc.cullingMask = c->cullingMask;
    rc.target = c->targetTexture ? c->targetTexture->HandleFor(r) : 0;
    rc.fog = c->fog;
    frame_.cameras.push_back(rc);
  }

  if (sun) {
    frame_.sun.direction = sun->transform().forward();
    frame_.sun.color = sun->color;
    frame_.sun.intensity = sun->intensity;
    frame_.sun.shadows = sun->shadows;
    frame_.sun.shadowDistance = sun->shadowDistance;
  }
  // The settings are copied every frame, so a change or a RenderSettings::Reset shows at the next
  // Draw.
  frame_.ambient = RenderSettings::ambientLight;
  frame_.fog.enabled = RenderSettings::fog;
  frame_.fog.color = RenderSettings::fogColor;
  frame_.fog.start = RenderSettings::fogStartDistance;
  frame_.fog.end = RenderSettings::fogEndDistance;

  const std::vector<MeshRenderer*>& drawn = Drawn();
  frame_.items.reserve(drawn.size());
  for (MeshRenderer* m : drawn) {
    if (!m->mesh) continue;
    DrawItem d;
    // The first use uploads the mesh and a later SetData updates it here, before Render sees the
    // handle.
    d.mesh = m->mesh->HandleFor(r);
    d.model = m->transform().localToWorldMatrix();
    d.color = m->color;
    d.emissive = m->emissive;
    d.castsShadow = m->castShadows;
    d.isStatic = m->isStatic;
    // Masking keeps the layer within the 32 bits of a culling mask; 33 would wrap to 1.
    d.layer = static_cast<std::uint8_t>(m->gameObject().layer() & 31);
    frame_.items.push_back(d);
  }
  for (LineRenderer* l : Listed<LineRenderer>().InSceneOrder()) {
    // A strip needs at least two points to have a direction.
    if (!on(l) || l->positions.size() < 2) continue;
    LineRibbon rib;
    // The points are copied, so moving them to world space leaves the component's own positions in
    // local space.
    rib.points = l->positions;
    if (!l->useWorldSpace)
      for (auto& p : rib.points) p = l->transform().TransformPoint(p);
    rib.width = l->width;
    rib.color = l->color;
    rib.layer = static_cast<std::uint8_t>(l->gameObject().layer() & 31);
    frame_.lines.push_back(std::move(rib));
  }
  for (ParticleSystem* p : Listed<ParticleSystem>().InSceneOrder()) {
    if (!on(p) || p->particles().empty()) continue;
    ParticleBatch b;
    b.additive = p->additive;
    b.layer = static_cast<std::uint8_t>(p->gameObject().layer() & 31);
    for (const auto& q : p->particles()) {
      b.positions.push_back(q.position);
      // Fade runs from 1 at birth towards 0 at the end of life. The lower bound on lifetime avoids
      // a division by zero.
      const float fade = 1.f - q.age / std::max(p->lifetime, 1e-3f);
      // Particles shrink to half their size over their life: size 0.18 at fade 0.5 gives 0.135.
      b.sizes.push_back(p->size * (0.5f + 0.5f * fade));
      // The palette may have been shortened or emptied since the burst, so the stored index is
      // wrapped, and white stands in for an empty one.
      glm::vec4 col = p->colors.empty() ? glm::vec4(1.f) : p->colors[static_cast<std::size_t>(q.color) % p->colors.size()];
      // Alpha holds for the first half of life and then falls: fade 0.25 gives a factor of 0.5.
      col.a *= std::min(1.f, fade * 2.f);
      b.colors.push_back(col);
    }
    frame_.particles.push_back(std::move(b));
  }
}

void RenderSystem::Draw() {
  Gather();
  renderer().Render(frame_, drawable_);
  // Overlays run after Render so that they land on top of the 3D picture.
  for (auto& [id, draw] : overlays_) draw();
}

}  // namespace eng
