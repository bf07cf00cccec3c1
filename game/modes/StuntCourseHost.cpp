/*
 * Finds the host a course trigger reports to, keeps it for later reports and passes the reward on.
 */
#include "game/modes/StuntCourseHost.h"

#include "engine/core/SceneObject.h"

namespace game {

void StuntCourseHost::Report(eng::Ref<StuntCourseHost>& host, int levelReward) {
  if (!host) host = eng::SceneObject::FindObjectOfType<StuntCourseHost>(true);
  if (StuntCourseHost* h = host.get()) h->ShowRideComplete(levelReward);
}

}  // namespace game
