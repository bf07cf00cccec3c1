/*
 * Compares each frame's sample with what earlier frames left and returns the first broken rule it
 * finds. Between frames the bot and the cash component report through CashChanged, Pressed,
 * Progress, Forget and Broken; these only store, and Check judges. The first Check takes its
 * sample as the baseline and finds nothing. Later ones test in a fixed order: the bot's own
 * report, cash, counters, presses, frame time, log lines, progress. State such as the known
 * balance moves on only when its rule held, so Check is meant to run once per frame.
 */
#include "game/autoplay/InvariantChecker.h"

#include <cstdio>

namespace game {
namespace {

std::string Cash(const std::optional<int>& c) { return c ? std::to_string(*c) : std::string("no balance"); }

std::string Ms(double ms) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f ms", ms);
  return buf;
}

}  // namespace

// Held until the next Check replays it; changes reported before the baseline frame are dropped
// there.
void InvariantChecker::CashChanged(int before, int after) { changes_.emplace_back(before, after); }

void InvariantChecker::Pressed(const std::string& control, std::uint64_t before, int frame) {
  presses_.push_back({control, before, frame});
}

void InvariantChecker::Progress(double clock) { lastProgress_ = clock; }

void InvariantChecker::Forget(const std::string& counter) { counters_.erase(counter); }

void InvariantChecker::Broken(const std::string& rule, const std::string& detail) {
  // The first report wins; frame and scene are unknown here, so Check fills them in.
  if (!seen_) seen_ = Violation{rule, detail, 0, ""};
}

bool InvariantChecker::IsFaultLine(const std::string& line) {
  // Notes about the machine the game runs on, not about the game.
  static const char* const kNotes[] = {"no audio device", "running silent", "screenshot"};
  // Matched anywhere in the line and by exact case; a line with none of these texts counts as a
  // fault.
  for (const char* note : kNotes)
    if (line.find(note) != std::string::npos) return false;
  return true;
}

std::optional<InvariantChecker::Violation> InvariantChecker::CheckCash(const Sample& s) {
  // Replay the reported changes from the balance the last frame left.
  std::optional<int> running = cash_;
  for (const auto& [before, after] : changes_) {
    // No balance counts as 0 here, so a first reported change from 0 to 500 is accepted on an
    // empty store.
    const int from = running.value_or(0);
    if (before != from)
      return Violation{"cash",
                       "the cash component changed the balance from " + std::to_string(before) + " to " +
                           std::to_string(after) + ", but the balance was " + Cash(running) +
                           ": something else had changed it before",
                       s.frame, s.scene};
    running = after;
  }
  changes_.clear();
  // This comparison does tell no balance from 0: a stored 0 that appears without a reported change
  // breaks the rule.
  if (running != s.cash)
    return Violation{"cash",
                     "the balance is " + Cash(s.cash) + ", but the cash component's changes lead to " + Cash(running) +
                         ": it was changed outside the game's cash flows",
                     s.frame, s.scene};
  return std::nullopt;
}

std::optional<InvariantChecker::Violation> InvariantChecker::CheckCounters(const Sample& s) {
  for (const auto& [name, was] : counters_) {
    auto it = s.counters.find(name);
    if (it == s.counters.end())
      return Violation{"counter", name + " vanished (it was " + std::to_string(was) + ")", s.frame, s.scene};
    if (it->second < was)
      return Violation{"counter", name + " went down from " + std::to_string(was) + " to " + std::to_string(it->second),
                       s.frame, s.scene};
  }
  // Taking over the whole map brings in new counters, which are compared from the next frame on.
  // It is also why a forgotten counter can start lower: it has no old value in that frame.
  counters_ = s.counters;
  return std::nullopt;
}

std::optional<InvariantChecker::Violation> InvariantChecker::CheckPresses(const Sample& s) {
  for (auto it = presses_.begin(); it != presses_.end();) {
    // Any difference from the signature at the press settles it, whatever caused the change.
    if (s.signature != it->before) {
      it = presses_.erase(it);
      continue;
    }
    // A press in frame 100 may still wait in frame 129; in frame 130, with the signature
    // unchanged, it is reported.
    if (s.frame - it->frame >= kReactionFrames)
      return Violation{"reaction",
                       "pressing " + it->control + " (frame " + std::to_string(it->frame) +
                           ") changed nothing a player could see within " + std::to_string(kReactionFrames) + " frames",
                       s.frame, s.scene};
    ++it;
  }
  return std::nullopt;
}

std::optional<InvariantChecker::Violation> InvariantChecker::Check(const Sample& s) {
  ++framesChecked_;
  if (!started_) {
    // The first frame is the baseline: whatever the store held at start.
    started_ = true;
    cash_ = s.cash;
    changes_.clear();
    counters_ = s.counters;
    lastProgress_ = s.clock;
    return std::nullopt;
  }
  if (seen_) {
    Violation v = *seen_;
    v.frame = s.frame;
    v.scene = s.scene;
    return v;
  }
  if (auto v = CheckCash(s)) return v;
  cash_ = s.cash;
  if (auto v = CheckCounters(s)) return v;
  if (auto v = CheckPresses(s)) return v;

  // Frames that build a scene are counted apart, and held to the same bound: measured, they
  // stay far below it, so nothing needs excusing.
  double& longest = s.sceneBuilt ? longestLoadFrameMs_ : longestFrameMs_;
  // Recorded before the bound is tested, so the longest time includes the frame that breaks it.
  if (s.frameMs > longest) longest = s.frameMs;
  if (s.frameMs > kMaxFrameMs)
    return Violation{"frame time",
                     "the frame" + std::string(s.sceneBuilt ? " (it built a scene)" : "") + " took " + Ms(s.frameMs) +
                         " of the main thread's time (at most " + Ms(kMaxFrameMs) + ")",
                     s.frame, s.scene};
  for (const std::string& line : s.engineLines)
    if (IsFaultLine(line)) return Violation{"engine log", "\"" + line + "\"", s.frame, s.scene};
  if (s.clock - lastProgress_ > kStuckSeconds)
    return Violation{"stuck",
                     "no goal progress for " + std::to_string(static_cast<int>(s.clock - lastProgress_)) + " s of game clock",
                     s.frame, s.scene};
  return std::nullopt;
}

}  // namespace game
