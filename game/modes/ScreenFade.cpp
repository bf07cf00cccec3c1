/*
 * Fades a black image in or out by changing its alpha by the game time of each frame.
 */
#include "game/modes/ScreenFade.h"

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace game {

eng::Routine ScreenFade::Run(eng::Ref<eng::Image> image, bool fadeAway, float peak) {
  if (!image) co_return;
  image->gameObject().SetActive(true);
  float alpha = fadeAway ? peak : 0.f;
  while (fadeAway ? alpha >= 0.f : alpha <= peak) {
    // The image can be destroyed while the routine waits for a frame, so it is tested again before
    // each write.
    if (!image) co_return;
    image->color = glm::vec4(0.f, 0.f, 0.f, alpha);
    co_await eng::NextFrame();
    alpha += fadeAway ? -eng::Time::deltaTime : eng::Time::deltaTime;
  }
  if (image) image->gameObject().SetActive(false);
}

}  // namespace game
