/*
 * Picks a career level's story and shows it on the story panel, telling the caller when there is
 * nothing to show.
 */
#include "game/rides/CareerStory.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "game/rides/TypeWriterEffect.h"

namespace game {

ENG_REFLECTION(CareerStory) {
  t.Static("Instance", &CareerStory::Instance)
      .Field("storyPanel", &CareerStory::storyPanel)
      .Field("stories", &CareerStory::stories)
      .Op("Tell", &CareerStory::Tell);
}

void CareerStory::Awake() { Instance = eng::Ref<CareerStory>(this); }

std::string CareerStory::StoryFor(int levelNo) const {
  if (stories.empty()) return {};
  const int n = static_cast<int>(stories.size());
  // The second mod keeps a negative index in range: with 3 stories, -1 gives 2.
  return stories[static_cast<std::size_t>(((levelNo % n) + n) % n)];
}

bool CareerStory::Tell(int levelNo) {
  TypeWriterEffect* panel = storyPanel.get();
  const std::string story = StoryFor(levelNo);
  if (!panel || story.empty()) return false;
  // Set before the panel is switched on, so the text is there when it wakes.
  panel->successStory = story;
  panel->gameObject().SetActive(true);
  return true;
}

}  // namespace game
