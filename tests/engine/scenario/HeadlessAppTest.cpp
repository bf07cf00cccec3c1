// The command line end to end: runs the usedcars binary headless.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// What one run of the program left behind. The output is held as text, so a result stays valid
// after a later run in the same test overwrites the files. A code of -1 means there was no normal
// exit.
struct Outcome {
  int code = -1;
  std::string out, err;
};

// Gives each test its own temporary directory, made in SetUp and removed in TearDown. Usedcars
// runs the program there, and Write puts script files where the program will find them by bare
// name.
class HeadlessAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping leaves SetUp at once and the test body does not run, but TearDown still does, with
    // dir empty.
    if (!fs::exists(USEDCARS_BIN)) GTEST_SKIP() << "usedcars is not built: " << USEDCARS_BIN;
    // mkdtemp replaces the six X characters in place with a unique suffix, so it needs a writable
    // buffer, and pattern holds the real path afterwards.
    std::string pattern = (fs::temp_directory_path() / "usedcars-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    // An empty dir means SetUp stopped before making the directory. The error_code overload keeps
    // a failed removal from throwing out of TearDown.
    if (!dir.empty()) fs::remove_all(dir, ec);
  }

  static std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  // Runs usedcars with `args` (shell words) in the test's directory.
  Outcome Usedcars(const std::string& args, const std::string& env = "") {
    // Both files are reused by each run, and the shell's > truncates them first, so no text
    // carries over from an earlier run.
    const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    // The cd makes relative names in args, such as "--data-dir data" or "pass.scn", land in the
    // test's directory. The env text stands before the program name, so the shell sets those
    // variables for this one command. The paths are in single quotes to survive spaces; args is
    // not quoted as a whole, so the shell splits it into words.
    const std::string cmd = "cd '" + dir.string() + "' && " + env + " SDL_AUDIODRIVER=dummy '" + USEDCARS_BIN + "' " + args +
                            " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(cmd.c_str());
    Outcome r;
    // system returns a wait status, not the exit code, so it has to be unpacked.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
  }

  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

  fs::path dir;
};

TEST_F(HeadlessAppTest, FramesWithDumpPrintTheSceneTreeAsJson) {
  const Outcome r = Usedcars("--headless --scene EngineTestLifecycle --frames 3 --dump --data-dir data");
  ASSERT_EQ(r.code, 0) << r.err;
  // The whole of stdout has to be JSON, so a stray line printed there fails the test. With
  // exceptions turned off, bad text gives a discarded value and the output can be shown in the
  // failure.
  const auto tree = nlohmann::json::parse(r.out, nullptr, false);
  ASSERT_FALSE(tree.is_discarded()) << r.out;
  EXPECT_EQ(tree["activeScene"], "EngineTestLifecycle");
  EXPECT_EQ(tree["frame"], 3);
  const auto& objects = tree["scenes"][0]["objects"];
  // Stops the test before objects[2] is read from a shorter list.
  ASSERT_GE(objects.size(), 3u);
  EXPECT_EQ(objects[0]["name"], "First");
  EXPECT_EQ(objects[0]["components"][0]["type"], "HookProbe");
  EXPECT_EQ(objects[0]["components"][0]["fields"]["log"], "Awake OnEnable Start FixedUpdate Update LateUpdate");
  EXPECT_EQ(objects[2]["name"], "Late");
  EXPECT_EQ(objects[2]["active"], false);
  EXPECT_EQ(objects[2]["children"][0]["name"], "LateChild");
  // The child is hidden through its parent: LateChild sits under Late, which is inactive.
  EXPECT_EQ(objects[2]["children"][0]["visible"], false);
  // The data directory holds the store and the log.
  EXPECT_TRUE(fs::exists(dir / "data" / "store.db"));
  EXPECT_TRUE(fs::exists(dir / "data" / "usedcars.log"));
}

// Exit code 2 stands for a run that could not begin as asked: an unknown scene, a malformed
// option, an unreadable scenario. A scenario that runs and fails an expectation gives 1, as the
// next test shows, so callers can tell the two apart.
TEST_F(HeadlessAppTest, ExitCodes) {
  const Outcome unknownScene = Usedcars("--headless --scene Nowhere --frames 1");
  EXPECT_EQ(unknownScene.code, 2);
  EXPECT_NE(unknownScene.err.find("no scene is registered as \"Nowhere\""), std::string::npos) << unknownScene.err;

  const Outcome badOption = Usedcars("--headless --frames soon");
  EXPECT_EQ(badOption.code, 2);
  EXPECT_NE(badOption.err.find("--frames needs a whole number"), std::string::npos) << badOption.err;

  const Outcome missing = Usedcars("--headless --scenario nothing-here.scn");
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.err.find("cannot read the scenario"), std::string::npos) << missing.err;

  EXPECT_EQ(Usedcars("--version").out, "usedcars 0.1.0\n");
  EXPECT_NE(Usedcars("--help").out.find("--scenario FILE"), std::string::npos);
}

TEST_F(HeadlessAppTest, ScenarioPassesOrFailsWithTheLine) {
  Write("pass.scn", "scene EngineTestLifecycle\nframes 1\nexpect HookProbe#Second.log == \"Awake OnEnable Start FixedUpdate Update LateUpdate\"\n");
  Write("fail.scn", "scene EngineTestLifecycle\n\nexpect visible /Late\n");
  const Outcome pass = Usedcars("--headless --scenario pass.scn");
  EXPECT_EQ(pass.code, 0) << pass.err;
  EXPECT_NE(pass.out.find("passed"), std::string::npos);
  const Outcome fail = Usedcars("--headless --scenario fail.scn");
  EXPECT_EQ(fail.code, 1);
  EXPECT_NE(fail.err.find("fail.scn:3: expect visible /Late: expected /Late visible, saw hidden (inactive)"), std::string::npos) << fail.err;
}

// Headless runs without --data-dir use a temporary directory, never the player's.
TEST_F(HeadlessAppTest, HeadlessRunsLeaveThePlayersDataAlone) {
  Write("store.scn", "store set int Money 5\nframes 2\n");
  // HOME points into the test's directory, so data written to the default place under HOME would
  // turn up in .local/share/usedcars there, where the check below looks.
  const Outcome r = Usedcars("--headless --scenario store.scn", "HOME='" + dir.string() + "' XDG_DATA_HOME=");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(fs::exists(dir / ".local" / "share" / "usedcars"));
}

}  // namespace
