/*
 * Shows and hides the computer's pages, with a timed bar between a request and the page it brings.
 * Turn clicks, hides the old page at once and hands AfterBar an action that shows the new one;
 * AfterBar starts the bar as a routine on the host. Because the page actions run later, they hold
 * their own reference to the scene object instead of reaching through this class.
 */
#include "game/dealership/ComputerPages.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerPrefs.h"
#include "game/core/PlayerPrefsHandler.h"
#include "game/dealership/ListingEditor.h"
#include "game/modes/UiRefs.h"

namespace game {

namespace {

// Kept as a routine of its own so the bar runs on the frames it always had.
eng::Routine PageBar(TimedBar::Parts parts, TimedBar::Options options, std::function<void()> action) {
  eng::Routine bar = TimedBar::Run(std::move(parts), std::move(options), std::move(action));
  co_await bar;
}

}  // namespace

void ComputerPages::Open() {
  SetShown(p_.controls, false);
  SetShown(p_.main, true);
  // The key is stored as the finger is shown, so a second Open finds it and leaves the finger
  // alone.
  if (!PlayerPrefs::HasKey(kPointFingerKey)) {
    PlayerPrefs::SetInt(kPointFingerKey, 1);
    SetShown(p_.finger, true);
  }
}

void ComputerPages::Close() {
  Click();
  SetShown(p_.main, false);
  BackOnFoot();
}

void ComputerPages::BackOnFoot() {
  eng::Ref<eng::SceneObject> controls = p_.controls;
  AfterBar([controls] { SetShown(controls, true); });
}

void ComputerPages::ShowUpgrade() {
  Click();
  if (p_.buyPrice && p_.buyPrice->text != ListingEditor::kNoPriceText &&
      !PlayerPrefs::HasKey(PlayerPrefsHandler::Post_Title))
    SetShown(p_.titleHighlighter, true);
  eng::Ref<eng::SceneObject> page = p_.upgrade;
  AfterBar([page] { SetShown(page, true); });
}

void ComputerPages::HideUpgrade() {
  Click();
  eng::Ref<eng::SceneObject> page = p_.upgrade;
  AfterBar([page] { SetShown(page, false); });
}

void ComputerPages::Turn(const eng::Ref<eng::SceneObject>& away, const eng::Ref<eng::SceneObject>& to) {
  Click();
  // While the bar fills on a turn from main to web, main is already hidden and web is not yet
  // shown.
  SetShown(away, false);
  eng::Ref<eng::SceneObject> page = to;
  AfterBar([page] { SetShown(page, true); });
}

void ComputerPages::Click() const {
  if (p_.click) p_.click();
}

void ComputerPages::AfterBar(std::function<void()> action) {
  TimedBar::Options page;
  page.seconds = kLoadSeconds;
  host_.StartRoutine(PageBar(p_.bar, page, std::move(action)));
}

}  // namespace game
