#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {
class Button;
class Image;
class RectTransform;
class SceneObject;
class ScrollRect;
class Text;
}  // namespace eng

namespace game {

// The rules of the career level grid. Career progress is one number, the
// index of the next level to play ("CM_Levels", 0 to 50); a level past it can
// be opened early by a rewarded advert, which leaves 1 under "CM_Levels"
// followed by the level's index.
class CareerLevels {
 public:
  // The highest index progress can reach: the grid holds at least this many + 1 cells.
  static constexpr int kLastLevel = 50;
  static constexpr int kCellCount = kLastLevel + 1;

  static inline const std::string kPlayed = "Played";
  static inline const std::string kUnlocked = "Unlocked";
  static inline const std::string kSelected = "Selected";

  // The mode the advert unlocks are recorded in.
  static inline const std::string kCareerMode = "CareerDayScene";

  // "CM_Levels" followed by the index: 1 when the level was opened by an advert.
  static std::string AdUnlockKey(int level);
  static bool IsAdUnlocked(int level);
  // Played (at or below the progress) or opened by an advert.
  static bool IsOpen(int level, int progress);
  // "Played" at or below the progress, "Unlocked" above it.
  static const std::string& OpenStatus(int level, int progress);
  // The rewarded advert's placement for opening `level`: the level as the
  // player counts it, from 1 ("_Career_6_Unlock" for index 5).
  static std::string UnlockPlacement(int level);

  // The grid's cells: parallel lists, one entry per level index (Main's fields).
  struct Cells {
    const std::vector<eng::Ref<eng::Button>>& cells;
    const std::vector<eng::Ref<eng::SceneObject>>& selectedBG;
    const std::vector<eng::Ref<eng::SceneObject>>& lockedBG;
    const std::vector<eng::Ref<eng::Text>>& status;
    const std::vector<eng::Ref<eng::Image>>& nextMarker;
  };
  // Shows every open cell as played or unlocked (the others keep their
  // locked look) and marks the next level; returns that level's cell.
  static eng::RectTransform* Show(const Cells& grid, int progress);
  // Only `level` highlighted, reading "Selected".
  static void MarkSelected(const Cells& grid, int level);
  // Scrolls so that `target` sits at the scroll view's origin: the content's
  // position becomes its pivot less the target's, once the layout is up to
  // date. The view's clamp then keeps the content covering the view.
  static void SnapTo(eng::ScrollRect* scrollRect, eng::RectTransform* contentPanel, eng::RectTransform* target);
};

}  // namespace game
