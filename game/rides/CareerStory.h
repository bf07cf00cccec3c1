#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class TypeWriterEffect;

// The career levels' stories: when a career level's passenger is dropped
// off, the story panel tells that level's story (index level mod the number
// of stories, so later levels reuse them) and the panel reports the level's
// success when it has told it. Without a panel or stories the level succeeds
// at once, as before.
class CareerStory : public eng::Component {
 public:
  static inline eng::Ref<CareerStory> Instance;

  eng::Ref<TypeWriterEffect> storyPanel;
  std::vector<std::string> stories;  // by career level index

  // The story of career level `levelNo` ("" when there is none).
  std::string StoryFor(int levelNo) const;
  // Shows the panel with the story of `levelNo`; false when there is nothing
  // to show, and the caller reports the success itself.
  bool Tell(int levelNo);

  void Awake() override;
};

}  // namespace game
