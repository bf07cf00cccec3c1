/*
 * Checks how command-line words become an AppOptions and which combinations are refused. Good
 * lines go through Parsed, which expects success and hands back the filled options, so a test can
 * compare fields directly. Bad lines call AppOptions::Parse and look for a fragment of the error
 * text. The last test changes the process environment to steer the default data directory and puts
 * it back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/AppOptions.h"

using eng::AppOptions;

namespace {

// Takes the words after the program name; the program name itself is not among them. A refused
// line is recorded as a test failure together with the parser's message, yet the options are still
// returned, so the caller's checks run as well.
AppOptions Parsed(std::vector<std::string> args) {
  AppOptions o;
  std::string error;
  EXPECT_TRUE(AppOptions::Parse(args, o, error)) << error;
  return o;
}

TEST(AppOptions, GoodCommandLines) {
  // An empty command line has to parse too. The -1 for frames and the negative seconds checked
  // further down cannot be typed by a user, because --frames accepts 0 and up and --seconds needs
  // more than 0, so they can mark an option that was not given.
  const AppOptions defaults = Parsed({});
  EXPECT_FALSE(defaults.headless);
  EXPECT_EQ(defaults.frames, -1);
  EXPECT_EQ(defaults.fps, 60);
  EXPECT_FALSE(defaults.seed.has_value());

  // Mixes both ways to give a value: the next word (--frames 120) and an equals sign (--fps=30).
  // The seed is 2^64 - 1, the largest unsigned 64-bit number, so a parser going through a signed
  // or floating type would lose it.
  const AppOptions all = Parsed({"--headless", "--scene", "EngineTestUi", "--data-dir", "/tmp/x", "--seed",
                                 "18446744073709551615", "--frames", "120", "--fps=30", "--dump"});
  EXPECT_TRUE(all.headless);
  EXPECT_EQ(all.scene, "EngineTestUi");
  EXPECT_EQ(all.dataDir, "/tmp/x");
  EXPECT_EQ(all.seed.value_or(0), 18446744073709551615ull);
  EXPECT_EQ(all.frames, 120);
  EXPECT_EQ(all.fps, 30);
  // The frame time is derived from fps: 30 frames a second gives 1/30 of a second.
  EXPECT_FLOAT_EQ(all.frameSeconds(), 1.f / 30.f);
  EXPECT_TRUE(all.dump);

  const AppOptions shot = Parsed({"--screenshot", "out.png", "--after", "2.5"});
  EXPECT_EQ(shot.screenshot, "out.png");
  EXPECT_FLOAT_EQ(shot.screenshotAfter, 2.5f);
  // What follows the equals sign is taken as it stands, so a file name may contain a space.
  EXPECT_EQ(Parsed({"--headless", "--scenario=a b.scn"}).scenario, "a b.scn");
  // --start-save is accepted here because both --autoplay and --headless are present; the table of
  // bad lines shows that leaving out either one is an error.
  const AppOptions bot = Parsed({"--autoplay", "--headless", "--seconds", "600", "--seed", "2", "--journal=j.log",
                                  "--start-save", "modes-open"});
  EXPECT_TRUE(bot.autoplay);
  EXPECT_FLOAT_EQ(bot.seconds, 600.f);
  EXPECT_EQ(bot.journal, "j.log");
  EXPECT_EQ(bot.startSave, "modes-open");
  EXPECT_TRUE(defaults.startSave.empty());
  EXPECT_FALSE(defaults.autoplay);
  EXPECT_LT(defaults.seconds, 0.f);
  // --help and --version win over anything that would not go together.
  EXPECT_TRUE(Parsed({"--help", "--screenshot", "x.png"}).help);
  EXPECT_TRUE(Parsed({"--version"}).version);
}

TEST(AppOptions, BadCommandLinesSayWhy) {
  // Pairs a command line with a piece of its error message. Some rows break one option's own rule,
  // others break a rule between options, such as --screenshot needing --after and also a window.
  // The seed 99999999999999999999 exceeds 2^64 - 1 and must be refused, not wrapped around.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--fast"}, "unknown option '--fast'"},
      {{"level1"}, "unexpected argument 'level1'"},
      {{"--scene"}, "--scene needs a value"},
      {{"--scene="}, "--scene needs a value"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--frames", "-1"}, "--frames needs a whole number >= 0, not '-1'"},
      {{"--frames", "ten"}, "--frames needs a whole number >= 0, not 'ten'"},
      {{"--fps", "0"}, "--fps needs a whole number from 1 to 1000, not '0'"},
      {{"--fps", "60.5"}, "--fps needs a whole number from 1 to 1000"},
      {{"--seed", "-3"}, "--seed needs a whole number >= 0"},
      {{"--seed", "99999999999999999999"}, "--seed needs a whole number >= 0"},
      {{"--after", "2"}, "--after goes with --screenshot FILE"},
      {{"--screenshot", "x.png"}, "--screenshot needs --after SECONDS"},
      {{"--screenshot", "x.png", "--after", "nan"}, "--after needs seconds >= 0"},
      {{"--headless", "--screenshot", "x.png", "--after", "1"}, "--screenshot needs a window"},
      {{"--headless", "--scenario", "a.scn", "--frames", "3"}, "--frames does not go with --scenario"},
      {{"--autoplay", "--seconds", "0"}, "--seconds needs a number of seconds > 0, not '0'"},
      {{"--autoplay", "--seconds", "-5"}, "--seconds needs a number of seconds > 0"},
      {{"--headless", "--seconds", "60"}, "--seconds goes with --autoplay"},
      {{"--journal", "j.log"}, "--journal goes with --autoplay"},
      {{"--headless", "--start-save", "modes-open"}, "--start-save goes with --autoplay"},
      {{"--autoplay", "--start-save", "modes-open"}, "--start-save goes with --headless"},
      {{"--autoplay", "--journal="}, "--journal needs a value"},
      {{"--autoplay", "--scenario", "a.scn"}, "--autoplay does not go with --scenario"},
      {{"--autoplay", "--scene", "Main"}, "--autoplay starts from the boot scene"},
      {{"--autoplay=1"}, "--autoplay takes no value"},
  };
  for (const auto& [args, fragment] : cases) {
    SCOPED_TRACE(fragment);
    AppOptions o;
    std::string error;
    EXPECT_FALSE(AppOptions::Parse(args, o, error));
    // Looks for the fragment anywhere in the message, so wording around it may change without
    // breaking the row.
    EXPECT_NE(error.find(fragment), std::string::npos) << error;
  }
}

TEST(AppOptions, DefaultDataDirectoryFollowsXdgThenHome) {
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const char* savedHome = std::getenv("HOME");
  // Copies the values before the first setenv, because changing the environment may invalidate the
  // pointers getenv returned. After that the two pointers serve just to tell whether the variable
  // was set.
  const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";

  setenv("XDG_DATA_HOME", "/data/xdg", 1);
  setenv("HOME", "/home/dealer", 1);
  EXPECT_EQ(AppOptions::DefaultDataDirectory(), "/data/xdg/usedcars");
  setenv("XDG_DATA_HOME", "relative/ignored", 1);  // the XDG rule: only absolute paths count
  EXPECT_EQ(AppOptions::DefaultDataDirectory(), "/home/dealer/.local/share/usedcars");
  // With no XDG_DATA_HOME the answer is the same as with a relative one: the path is built from
  // HOME.
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(AppOptions::DefaultDataDirectory(), "/home/dealer/.local/share/usedcars");

  // The environment belongs to the whole process, so later tests would see what is left here.
  // XDG_DATA_HOME was already unset above and needs no else branch, while HOME still holds the
  // test's value and does. The checks are EXPECTs, so a failed one still reaches this restore.
  if (savedXdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  if (savedHome) setenv("HOME", home.c_str(), 1);
  else unsetenv("HOME");
}

}  // namespace
