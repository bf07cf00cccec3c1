#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/platform/AppOptions.h"
#include "game/autoplay/AutoplayJournal.h"

namespace eng {
class HeadlessApp;
class SdlApp;
}  // namespace eng

namespace game {

class AutoplayBot;

// One autoplay run (usedcars --autoplay): loads the boot scene, puts the bot
// in, and plays frames until --seconds of game clock have passed (or
// --frames frames, or the game quits), checking the invariants after every
// frame. Headless it runs as fast as it can on the fixed clock; in a window
// it plays in real time, as an attract mode. At the end it prints what the
// bot got done; a broken rule ends the run early with the report on stderr.
//
// Made before the app runs and gone after it: the journal (--journal) then
// sees the commits of the app's shut-down too.
class AutoplaySession {
 public:
  explicit AutoplaySession(eng::AppOptions options) : options_(std::move(options)) {}

  // The drivers of the two apps; each returns the exit code.
  int PlayHeadless(eng::HeadlessApp& app);
  int PlayWindowed(eng::SdlApp& app);

 private:
  bool Begin(std::string& error);
  // The checks after a frame of `clockSeconds` that took `realMs`; false ends the run.
  bool AfterFrame(double clockSeconds, double realMs);
  bool TimeUp() const;
  int Finish(int framesRun);

  eng::AppOptions options_;
  AutoplayJournal journal_;
  AutoplayBot* bot_ = nullptr;
  double clock_ = 0.0;
  int frames_ = 0;
  std::size_t engineLinesSeen_ = 0;
  bool sceneBuilt_ = false;
  eng::Event<const std::string&>::Subscription loadedSub_ = 0;
};

}  // namespace game
