#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "game/modes/TimedBar.h"

namespace eng {
class Component;
class SceneObject;
class Text;
}  // namespace eng

namespace game {

// The dealership computer's pages: the main page, the web page (the
// listing), the skills page and the upgrade page (the card of the car in
// hand). Every change of page passes through the page bar, a 1.1-second
// game-time fill; the on-foot controls are away while the computer is open.
// The pieces belong to the scene's controller (`host`), which also runs the
// bar as one of its routines; the pages keep no state of their own.
class ComputerPages {
 public:
  static constexpr float kLoadSeconds = 1.1f;
  static inline const std::string kPointFingerKey = "PointFinger";  // set once the finger has pointed

  struct Parts {
    eng::Ref<eng::SceneObject> controls;  // the on-foot overlay
    eng::Ref<eng::SceneObject> main;
    eng::Ref<eng::SceneObject> web;
    eng::Ref<eng::SceneObject> skills;
    eng::Ref<eng::SceneObject> upgrade;
    eng::Ref<eng::SceneObject> finger;            // points at the web page the first time only
    eng::Ref<eng::SceneObject> titleHighlighter;  // asks for a title on the upgrade page
    eng::Ref<eng::Text> buyPrice;                 // the car in hand's price; "0.0 $" with none
    TimedBar::Parts bar;
    std::function<void()> click;  // the button click every change of page makes
  };

  ComputerPages(eng::Component& host, Parts parts) : host_(host), p_(std::move(parts)) {}

  // At the desk: the main page instead of the on-foot controls (no click: the desk opens it).
  void Open();
  // Away from the desk: the main page goes, the controls come back after the bar.
  // Every call below clicks.
  void Close();
  void ShowWeb() { Turn(p_.main, p_.web); }
  void HideWeb() { Turn(p_.web, p_.main); }
  void ShowSkills() { Turn(p_.main, p_.skills); }
  void HideSkills() { Turn(p_.skills, p_.main); }
  // The upgrade page opens over the main page; with a car in hand and no
  // title stored yet, the title field is highlighted.
  void ShowUpgrade();
  void HideUpgrade();
  // The on-foot controls come back after the bar (no click; the pages stay as they are).
  void BackOnFoot();
  // Runs the page bar, then `action` (no click).
  void AfterBar(std::function<void()> action);

 private:
  void Click() const;
  // `away` goes now, `to` comes after the bar.
  void Turn(const eng::Ref<eng::SceneObject>& away, const eng::Ref<eng::SceneObject>& to);

  eng::Component& host_;
  Parts p_;
};

}  // namespace game
