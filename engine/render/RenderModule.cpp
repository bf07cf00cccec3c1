#include "engine/render/RenderModule.h"

#include "engine/core/Reflection.h"
#include "engine/core/SystemRegistry.h"
#include "engine/render/RenderSystem.h"

namespace eng {

void RegisterRender() {
  ENG_REGISTER(MeshRenderer);
  ENG_REGISTER(Camera);
  ENG_REGISTER(Light);
  ENG_REGISTER(LineRenderer);
  ENG_REGISTER(ParticleSystem);
  // One render system for both apps: the window's draws through the GL
  // renderer, the headless one through the null renderer (counts only).
  SystemRegistry::Add(RenderSystem::kSystemOrder, [] { return &RenderSystem::Instance(); });
}

}  // namespace eng
