/*
 * Makes the render test scene known through its own Register function.
 */
#include "engine/platform/PlatformModule.h"

#include "engine/platform/testscenes/RenderTestScene.h"

namespace eng {

void RegisterPlatform() {
  RenderTestScene::Register();
}

}  // namespace eng
