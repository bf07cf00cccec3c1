/*
 * Decides which career cells are open and paints the grid to match. A level is open through
 * progress or through an advert unlock stored in PlayerPrefs; Show applies that to each cell, then
 * treats the cell at the progress index specially and returns its rectangle, which the caller can
 * hand to SnapTo. The cell lists are parallel and read through bounds-checked helpers, so a short
 * list or an empty entry is skipped.
 */
#include "game/menu/CareerLevels.h"

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PlayerPrefsHandler.h"

namespace game {
namespace {

template <class T>
T* At(const std::vector<eng::Ref<T>>& list, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)].get() : nullptr;
}

void ShowAt(const std::vector<eng::Ref<eng::SceneObject>>& list, int i, bool on) {
  if (eng::SceneObject* o = At(list, i)) o->SetActive(on);
}

}  // namespace

std::string CareerLevels::AdUnlockKey(int level) { return PlayerPrefsHandler::Composed(PlayerPrefsHandler::CM_Levels, level); }

bool CareerLevels::IsAdUnlocked(int level) { return PlayerPrefs::GetInt(AdUnlockKey(level)) == 1; }

bool CareerLevels::IsOpen(int level, int progress) { return level <= progress || IsAdUnlocked(level); }

const std::string& CareerLevels::OpenStatus(int level, int progress) { return level <= progress ? kPlayed : kUnlocked; }

std::string CareerLevels::UnlockPlacement(int level) { return eng::Format::Apply("_Career_{0}_Unlock", level + 1); }


eng::RectTransform* CareerLevels::Show(const Cells& grid, int progress) {
  const int count = static_cast<int>(grid.cells.size());
  for (int i = 0; i < count; ++i) {
    // With progress 3 and an advert unlock on 7, cells 0 to 3 and cell 7 pass; the others are left
    // untouched.
    if (!IsOpen(i, progress)) continue;
    ShowAt(grid.lockedBG, i, false);
    ShowAt(grid.selectedBG, i, true);
    if (eng::Text* status = At(grid.status, i)) {
      status->color = glm::vec4(0.f, 0.f, 0.f, 1.f);
      status->text = OpenStatus(i, progress);
    }
  }
  // Must follow the loop, which has just written "Played" here: the cell at the progress index is
  // open but still to be played.
  if (eng::Text* status = At(grid.status, progress)) status->text = kUnlocked;
  ShowAt(grid.selectedBG, progress, true);
  if (eng::Image* marker = At(grid.nextMarker, progress)) marker->gameObject().SetActive(true);
  eng::Button* next = At(grid.cells, progress);
  // Null when progress lies beyond the last cell, which leaves the caller nothing to scroll to.
  return next ? eng::RectTransform::Of(next->gameObject()) : nullptr;
}

void CareerLevels::MarkSelected(const Cells& grid, int level) {
  for (const auto& highlight : grid.selectedBG)
    if (highlight) highlight->SetActive(false);
  if (eng::Text* status = At(grid.status, level)) status->text = kSelected;
  ShowAt(grid.selectedBG, level, true);
}

void CareerLevels::SnapTo(eng::ScrollRect* scrollRect, eng::RectTransform* contentPanel, eng::RectTransform* target) {
  if (!scrollRect || !contentPanel || !target) return;
  // The rectangles read below are only current after a layout run, for instance when the page has
  // just been shown.
  if (eng::Canvas* canvas = eng::Canvas::RootOf(scrollRect->gameObject())) eng::UiLayout::Run(canvas->gameObject());
  // Pivot points in canvas units: the scroll view's own space differs from it only by an offset.
  auto pivotPoint = [](const eng::RectTransform& r) {
    const eng::UiRect rect = r.GetWorldRect();
    // The pivot is a fraction of the size: a minimum of 100, a size of 200 and a pivot of 0.5 give
    // 200.
    return rect.min() + r.pivot * rect.size();
  };
  contentPanel->anchoredPosition = pivotPoint(*contentPanel) - pivotPoint(*target);
  // Ends any scroll still under way, which could otherwise carry the content off the new position.
  scrollRect->StopMovement();
  scrollRect->Clamp();
}

}  // namespace game
