/*
 * Turns the command line into an AppOptions, and supplies the usage text and the default data
 * directory. The argc form of Parse only converts its input and calls the vector form, which walks
 * the arguments once, filling the result as it goes. Which options may go together is checked
 * after that walk, so their order on the command line does not matter. The first problem ends the
 * parse with one message and leaves the result partly filled.
 */
#include "engine/platform/AppOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace eng {
namespace {

// The whole text must be the number: "12x" stops before the end and fails, and so do a leading
// space or plus sign, which from_chars does not accept. A number too big for long long sets r.ec.
// The result is written before the range test, so callers must ignore it on false.
bool ParseWhole(const std::string& s, long long min, long long max, long long& out) {
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= min && out <= max;
}

// Takes the full unsigned 64-bit range, which ParseWhole's signed type could not hold. A larger
// number is refused, not wrapped round.
bool ParseSeed(const std::string& s, std::uint64_t& out) {
  if (s.empty() || s[0] == '-') return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseSeconds(const std::string& s, float& out) {
  if (s.empty()) return false;
  double d = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), d);
  // from_chars also reads "inf" and "nan" as numbers, so the finite test is needed to refuse them.
  // The caller's value is written only after all these checks pass.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(d) || d < 0) return false;
  out = static_cast<float>(d);
  return true;
}

}  // namespace

// Skips argv[0], the program's name. A null entry becomes an empty string, which the other form
// refuses, either as an unexpected argument or as a missing value.
bool AppOptions::Parse(int argc, const char* const* argv, AppOptions& out, std::string& error) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  return Parse(args, out, error);
}

bool AppOptions::Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
  // Starts from the defaults, so nothing the caller had set before survives, even when parsing
  // fails.
  out = AppOptions{};
  // --after 0 is valid and equals the field's default, so the value alone cannot show whether the
  // option was given.
  bool afterGiven = false;
  bool secondsGiven = false;
  auto fail = [&](std::string text) {
    error = std::move(text);
    return false;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    if (name.rfind("--", 0) == 0) {
      // Splits at the first equals sign only, so a value may contain more of them: --data-dir=/a=b
      // gives the directory /a=b.
      const auto eq = name.find('=');
      if (eq != std::string::npos) {
        inlineValue = name.substr(eq + 1);
        name = name.substr(0, eq);
      }
    } else {
      return fail("unexpected argument '" + name + "' (options start with --)");
    }
    const bool flag = name == "--headless" || name == "--dump" || name == "--help" || name == "--version" ||
                      name == "--autoplay";
    if (flag) {
      // Tests whether a value was attached, not whether it has text: "--dump=" is refused too.
      if (inlineValue) return fail(name + " takes no value");
      if (name == "--headless") out.headless = true;
      if (name == "--dump") out.dump = true;
      if (name == "--autoplay") out.autoplay = true;
      if (name == "--help") out.help = true;
      if (name == "--version") out.version = true;
      continue;
    }
    // A new option that takes a value needs an entry here and a branch below. Without the entry it
    // is refused as unknown; without the branch its value is dropped with no error.
    static const char* const kValued[] = {"--scenario", "--scene", "--data-dir", "--seed", "--screenshot",
                                          "--after", "--frames", "--fps", "--seconds", "--journal",
                                          "--remote-config", "--start-save"};
    bool known = false;
    for (const char* k : kValued) known = known || name == k;
    if (!known) return fail("unknown option '" + name + "'");
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else {
      if (i + 1 >= args.size()) return fail(name + " needs a value");
      // Moving i on keeps the loop from reading the value as the next option. The argument is
      // taken as it is, even when it starts with two dashes.
      value = args[++i];
    }
    // Covers both spellings: "--seed=" and --seed followed by an empty argument. The branches
    // below can therefore count on some text.
    if (value.empty()) return fail(name + " needs a value");
    long long whole = 0;
    if (name == "--scenario") {
      out.scenario = value;
    } else if (name == "--scene") {
      out.scene = value;
    } else if (name == "--data-dir") {
      out.dataDir = value;
    } else if (name == "--remote-config") {
      out.remoteConfig = value;
    } else if (name == "--seed") {
      std::uint64_t seed = 0;
      if (!ParseSeed(value, seed)) return fail("--seed needs a whole number >= 0, not '" + value + "'");
      out.seed = seed;
    } else if (name == "--screenshot") {
      out.screenshot = value;
    } else if (name == "--after") {
      if (!ParseSeconds(value, out.screenshotAfter)) return fail("--after needs seconds >= 0, not '" + value + "'");
      afterGiven = true;
    } else if (name == "--frames") {
      // The upper limit keeps the cast to int in range. Zero is allowed and differs from the
      // default of -1, which means no limit.
      if (!ParseWhole(value, 0, 1000000000LL, whole)) return fail("--frames needs a whole number >= 0, not '" + value + "'");
      out.frames = static_cast<int>(whole);
    } else if (name == "--seconds") {
      // ParseSeconds lets zero through, as --after needs it, so the stricter bound is added here.
      if (!ParseSeconds(value, out.seconds) || out.seconds <= 0.f)
        return fail("--seconds needs a number of seconds > 0, not '" + value + "'");
      secondsGiven = true;
    } else if (name == "--journal") {
      out.journal = value;
    } else if (name == "--start-save") {
      out.startSave = value;
    } else if (name == "--fps") {
      if (!ParseWhole(value, 1, kMaxFps, whole))
        return fail("--fps needs a whole number from 1 to " + std::to_string(kMaxFps) + ", not '" + value + "'");
      out.fps = static_cast<int>(whole);
    }
  }
  // Help and version skip the checks on combinations, so "--help --after 5" succeeds although
  // --after has no --screenshot. Errors found in the loop, such as an unknown option, still fail
  // before this point.
  if (out.help || out.version) return true;
  if (afterGiven && out.screenshot.empty()) return fail("--after goes with --screenshot FILE");
  if (!out.screenshot.empty() && !afterGiven) return fail("--screenshot needs --after SECONDS");
  if (!out.screenshot.empty() && out.headless) return fail("--screenshot needs a window: it does not go with --headless");
  if (!out.autoplay && secondsGiven) return fail("--seconds goes with --autoplay");
  if (!out.autoplay && !out.journal.empty()) return fail("--journal goes with --autoplay");
  if (!out.startSave.empty() && !out.autoplay) return fail("--start-save goes with --autoplay");
  // A window plays on the player's own save, which a prepared one must never replace.
  if (!out.startSave.empty() && !out.headless) return fail("--start-save goes with --headless");
  if (out.autoplay && !out.scenario.empty()) return fail("--autoplay does not go with --scenario (one of them plays the game)");
  if (out.autoplay && !out.scene.empty()) return fail("--autoplay starts from the boot scene: it does not go with --scene");
  // The default is -1, so any value from 0 up means --frames was given.
  if (!out.scenario.empty() && out.frames >= 0) return fail("--frames does not go with --scenario (the scenario decides how long it runs)");
  return true;
}

// The parser takes nothing from this text, so an option added or changed there has to be edited
// here as well.
std::string AppOptions::Usage() {
  return "Usage: usedcars [options]\n"
         "Starts the game in a window on the boot scene.\n"
         "\n"
         "  --headless              run without a window, on a simulated clock\n"
         "  --scenario FILE         play a scenario; exit 0 when every expectation held, 1 when not\n"
         "  --scene NAME            start in scene NAME instead of \"Boot\"\n"
         "  --data-dir DIR          keep the store, the log and the analytics file in DIR\n"
         "                          (default: $XDG_DATA_HOME/usedcars or ~/.local/share/usedcars;\n"
         "                          headless runs use a fresh temporary directory instead)\n"
         "  --seed N                seed the random source\n"
         "  --screenshot FILE --after SECONDS\n"
         "                          save a PNG of the window after SECONDS, then exit\n"
         "  --frames N              run N frames, then exit\n"
         "  --fps N                 frames per second of the headless clock (default 60)\n"
         "  --dump                  print the scene tree as JSON when the run ends\n"
         "  --autoplay              the game plays itself from the boot scene, checking as it goes\n"
         "                          (headless: as fast as it can; in a window: in real time)\n"
         "  --seconds S             with --autoplay: stop after S seconds of game clock\n"
         "  --journal FILE          with --autoplay: append each store commit to FILE\n"
         "  --start-save NAME       with --autoplay --headless: begin from a prepared save instead of\n"
         "                          a fresh one (modes-open: the first career level, a parking and\n"
         "                          three rides done, night mode's two adverts watched, so every\n"
         "                          ride mode is open); only a store that is still empty takes it\n"
         "  --remote-config FILE    read the remote configuration (ad unit identifiers) from FILE\n"
         "                          (default: remote_config.json in the data directory)\n"
         "  --help                  show this text\n"
         "  --version               show the version\n"
         "\n"
         "Exit codes: 0 success, 1 a scenario failed (or autoplay found a fault), 2 a bad command line or an unknown scene.\n";
}

std::string AppOptions::DefaultDataDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is passed over, as is an empty one, and HOME is tried next. With
  // neither usable, the result is a directory relative to the working directory.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/usedcars";
  const char* home = std::getenv("HOME");
  if (home && home[0]) return std::string(home) + "/.local/share/usedcars";
  return "usedcars-data";
}

}  // namespace eng
