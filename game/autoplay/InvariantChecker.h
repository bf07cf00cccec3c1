#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The rules an autoplay run holds the game to, checked once a frame on what
// the frame left behind:
// - cash: the store's balance moves only by changes the cash component
//   reported (MoneyManager::Changed), in the order it reported them;
// - counters (completed rides, the skill level, sales, career levels...)
//   never go down and never vanish;
// - a shown control the bot pressed makes something a player can see change
//   (a panel, the cash, the scene, a stored value) within kReactionFrames;
// - no frame takes more than kMaxFrameMs of the main thread's time (headless,
//   CPU time, so a busy machine does not count against the game; a frame that
//   builds a scene too: its time is reported apart, see longestLoadFrameMs);
// - no engine log line of a kind that means a fault;
// - the bot itself makes progress: kStuckSeconds of clock time without one
//   is reported as well;
// - what the bot saw itself (Broken): a price agreed that is not the price
//   paid, a car sold that can be put on sale again.
// The first broken rule is the report; later frames are not checked.
// Sanitizer builds run several times slower; the frame bound scales with them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr double kBuildSlowdown = 5.0;
#else
inline constexpr double kBuildSlowdown = 1.0;
#endif

class InvariantChecker {
 public:
  static constexpr double kMaxFrameMs = 100.0 * kBuildSlowdown;
  static constexpr int kReactionFrames = 30;
  static constexpr double kStuckSeconds = 120.0;

  struct Violation {
    std::string rule;    // "cash", "counter", "reaction", "frame time", "engine log", "stuck"
    std::string detail;  // what was expected and what was seen
    int frame = 0;
    std::string scene;
  };

  // What one frame left behind.
  struct Sample {
    int frame = 0;
    std::string scene;
    double clock = 0.0;                  // seconds of game clock since the run started
    std::optional<int> cash;             // the stored balance, when there is one
    std::map<std::string, int> counters; // name -> value
    std::uint64_t signature = 0;         // what a player can see (see AutoplayBot::Signature)
    double frameMs = 0.0;                // real time the frame took
    bool sceneBuilt = false;             // the frame built (activated) a scene
    std::vector<std::string> engineLines;  // engine log lines new in this frame
  };

  // A change made by the cash component, as it reported it.
  void CashChanged(int before, int after);
  // The bot pressed `control` (a shown control) in frame `frame`, when what a
  // player saw had the signature `before`.
  void Pressed(const std::string& control, std::uint64_t before, int frame);
  // The bot's current goal moved on (at `clock` seconds).
  void Progress(double clock);
  // A counter that starts again with its scene (a controller's own count):
  // the next value seen is its new start.
  void Forget(const std::string& counter);
  // A rule the bot saw broken in its own play (rule "cash": money against
  // cars); the next frame's check reports it.
  void Broken(const std::string& rule, const std::string& detail);

  // The first rule the frame broke, if any.
  std::optional<Violation> Check(const Sample& s);

  // Engine log lines that are notes, not faults (no sound device: running silent).
  static bool IsFaultLine(const std::string& line);

  // A press waits for its reaction (the frame's signature is needed).
  bool waitingForReaction() const { return !presses_.empty(); }

  double longestFrameMs() const { return longestFrameMs_; }
  double longestLoadFrameMs() const { return longestLoadFrameMs_; }
  int framesChecked() const { return framesChecked_; }

 private:
  struct Press {
    std::string control;
    std::uint64_t before = 0;
    int frame = 0;
  };
  std::optional<Violation> CheckCash(const Sample& s);
  std::optional<Violation> CheckCounters(const Sample& s);
  std::optional<Violation> CheckPresses(const Sample& s);

  bool started_ = false;
  std::optional<int> cash_;
  std::vector<std::pair<int, int>> changes_;  // reported since the last frame
  std::map<std::string, int> counters_;
  std::vector<Press> presses_;
  std::optional<Violation> seen_;  // reported by the bot, for the next check
  double lastProgress_ = 0.0;
  double longestFrameMs_ = 0.0;
  double longestLoadFrameMs_ = 0.0;
  int framesChecked_ = 0;
};

}  // namespace game
