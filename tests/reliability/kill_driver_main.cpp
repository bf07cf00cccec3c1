// kill_driver: plays the game headless in a child process on one data
// directory, kills it with SIGKILL at a random moment, checks the store
// (StoreCheck) and starts it again on the same directory, N times.
//
//   kill_driver --game USEDCARS --work DIR [--kills N] [--seed S] [--max-ms M]
//               [--mode auto|bot|scene] [-- GAME ARGS...]
//
// bot: `usedcars --autoplay` with a journal, so the check also proves that no
// confirmed commit was lost; scene: the dealership scene for many frames, no
// journal; auto (default): bot when `usedcars --help` lists --autoplay. After
// `--`, the game's arguments replace the mode's; {data}, {journal} and {seed}
// are filled in. The kill moments are seeded (--seed, printed), spread from the
// first milliseconds of start-up to --max-ms (default 3000). On the first
// failure it stops, prints the check and keeps DIR for inspection; exit 1.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/reliability/Journal.h"
#include "tests/reliability/StoreCheck.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Settings {
  std::string game, work, mode = "auto";
  int kills = 100;
  unsigned seed = std::random_device{}();
  double maxMs = 3000;
  std::vector<std::string> gameArgs;
};

bool ListsAutoplay(const std::string& game) {
  const std::string command = "'" + game + "' --help 2>/dev/null";
  FILE* p = popen(command.c_str(), "r");
  if (!p) return false;
  std::string text;
  char buf[512];
  while (std::size_t n = fread(buf, 1, sizeof buf, p)) text.append(buf, n);
  pclose(p);
  return text.find("--autoplay") != std::string::npos;
}

std::string Replace(std::string s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
  return s;
}

std::string Tail(const std::string& file, std::size_t bytes) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string s = ss.str();
  return s.size() > bytes ? "..." + s.substr(s.size() - bytes) : s;
}

struct Outcome {
  bool killed = false;  // by our SIGKILL
  int status = 0;
  double ms = 0;
};

// Starts the game with its output in `output`, kills it after `delayMs`
// unless it ended by itself first.
Outcome RunOnce(const std::vector<std::string>& args, const std::string& output, double delayMs) {
  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
    }
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  Outcome o;
  if (child < 0) {
    o.status = -1;
    return o;
  }
  const Clock::time_point deadline = start + std::chrono::microseconds(static_cast<long long>(delayMs * 1000));
  int status = 0;
  pid_t done = 0;
  while ((done = waitpid(child, &status, WNOHANG)) == 0 && Clock::now() < deadline)
    std::this_thread::sleep_for(std::min<Clock::duration>(deadline - Clock::now(), std::chrono::microseconds(500)));
  if (done == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    o.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }
  o.status = status;
  o.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return o;
}

std::string Describe(int status) {
  if (WIFEXITED(status)) return "exited with code " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::string("died of signal ") + strsignal(WTERMSIG(status));
  return "ended oddly (status " + std::to_string(status) + ")";
}

int Usage(const char* why) {
  std::fprintf(stderr,
               "kill_driver: %s\nusage: kill_driver --game USEDCARS --work DIR [--kills N] [--seed S] [--max-ms M] "
               "[--mode auto|bot|scene] [-- GAME ARGS...]\n",
               why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--") {
      s.gameArgs.assign(argv + i + 1, argv + argc);
      break;
    }
    if (!hasValue) return Usage(("no value for " + a).c_str());
    const std::string v = argv[++i];
    if (a == "--game") s.game = v;
    else if (a == "--work") s.work = v;
    else if (a == "--kills") s.kills = std::stoi(v);
    else if (a == "--seed") s.seed = static_cast<unsigned>(std::stoul(v));
    else if (a == "--max-ms") s.maxMs = std::stod(v);
    else if (a == "--mode") s.mode = v;
    else return Usage(("unknown option " + a).c_str());
  }
  if (s.game.empty() || s.work.empty() || s.kills < 1 || s.maxMs < 1) return Usage("--game and --work are needed");
  s.game = fs::absolute(s.game).string();
  if (s.mode == "auto") s.mode = ListsAutoplay(s.game) ? "bot" : "scene";
  if (s.mode != "bot" && s.mode != "scene") return Usage("--mode is auto, bot or scene");
  const bool journaled = s.mode == "bot";
  if (s.gameArgs.empty()) {
    if (journaled)
      s.gameArgs = {"--autoplay", "--headless", "--seconds", "1000000", "--seed", "{seed}", "--data-dir", "{data}",
                    "--journal", "{journal}"};
    else
      s.gameArgs = {"--headless", "--scene", "CarSaleGameplay", "--frames", "10000000", "--data-dir", "{data}"};
  }

  std::error_code ec;
  fs::remove_all(s.work, ec);
  const std::string data = s.work + "/data", output = s.work + "/game-output.txt";
  fs::create_directories(data, ec);
  if (ec) return Usage(("cannot make " + data + ": " + ec.message()).c_str());

  std::printf("kill_driver: %d kills of %s (%s), kill moments up to %.0f ms, seed %u\n", s.kills, s.game.c_str(),
              journaled ? "autoplay with journal" : "dealership scene, no journal", s.maxMs, s.seed);
  std::fflush(stdout);

  std::mt19937 rng(s.seed);
  // Half the kills uniform over the whole span, half spread evenly on a log
  // scale, so start-up (opening the store, the first commits) gets its share.
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  auto nextDelay = [&] {
    const double u = unit(rng);
    return unit(rng) < 0.5 ? u * s.maxMs : 0.2 * std::pow(s.maxMs / 0.2, u);
  };

  reliability::StoreSnapshot previous;
  const Clock::time_point began = Clock::now();
  int endedAlone = 0, changed = 0, confirmedFrames = 0, slowFrames = 0;
  double longest = 0;
  std::string lastJournal;
  for (int k = 1; k <= s.kills; ++k) {
    const double delay = nextDelay();
    const std::string journal = s.work + "/journal-" + std::to_string(k) + ".txt";
    std::vector<std::string> args{s.game};
    for (const std::string& a : s.gameArgs)
      args.push_back(Replace(Replace(Replace(a, "{data}", data), "{journal}", journal), "{seed}", std::to_string(s.seed + k)));
    const Outcome o = RunOnce(args, output, delay);
    longest = std::max(longest, o.ms);

    std::string trouble;
    if (o.status == -1) {
      trouble = "fork failed";
    } else if (!o.killed && !(WIFEXITED(o.status) && WEXITSTATUS(o.status) == 0)) {
      // A frame over the bot's real-time limit says the machine was busy (a
      // synced save, other tests); that is the soak's business, not this test's.
      const std::string tail = Tail(output, 4000);
      if (WIFEXITED(o.status) && WEXITSTATUS(o.status) == 1 && tail.find("autoplay: FAULT (frame time)") != std::string::npos) {
        ++slowFrames;
        // The fault's line and the next one, which says where (frame, scene, goal).
        const std::size_t at = tail.find("autoplay: FAULT (frame time)");
        const std::size_t next = tail.find('\n', at);
        std::string where = next == std::string::npos ? "" : tail.substr(next + 1, tail.find('\n', next + 1) - next - 1);
        where.erase(0, where.find_first_not_of(' '));
        std::printf("kill %d/%d: note: the bot stopped on a slow frame: %s (%s)\n", k, s.kills,
                    tail.substr(at + 10, next - at - 10).c_str(), where.c_str());
      } else {
        trouble = "the game " + Describe(o.status);
      }
    } else if (!o.killed) {
      ++endedAlone;
    }

    reliability::StoreCheck::Options options;
    options.dataDir = data;
    options.previous = &previous;
    if (journaled) options.journal = journal;
    const reliability::StoreCheck::Report report = reliability::StoreCheck::Run(options);
    if (!trouble.empty() || !report.ok()) {
      std::printf("kill %d/%d, at %.1f ms: FAILED\n", k, s.kills, delay);
      if (!trouble.empty()) std::printf("  %s; its last output:\n%s\n", trouble.c_str(), Tail(output, 3000).c_str());
      std::printf("  store check: %s", report.Text().c_str());
      std::printf("kill_driver: kept %s for inspection (data/, %s, game-output.txt); rerun with --seed %u\n",
                  s.work.c_str(), journaled ? "journal-N.txt" : "no journal", s.seed);
      return 1;
    }
    if (!(report.store == previous)) ++changed;
    if (journaled) {
      reliability::Journal j;
      std::string error;
      if (reliability::Journal::ReadFile(journal, j, error))
        for (const auto& f : j.frames) confirmedFrames += f.committed;
      if (!lastJournal.empty()) fs::remove(lastJournal, ec);  // keep the last two
      lastJournal = journal;
    }
    previous = report.store;
    if (k % std::max(1, s.kills / 10) == 0 || k == s.kills)
      std::printf("kills %d/%d: all checks passed; %d changed the store, %d runs ended by themselves%s, %.0f s\n", k,
                  s.kills, changed, endedAlone,
                  journaled ? (", " + std::to_string(confirmedFrames) + " confirmed commits").c_str() : "",
                  std::chrono::duration<double>(Clock::now() - began).count());
    std::fflush(stdout);
  }
  std::printf("kill_driver: %d kills, 0 failures; %d runs stopped on a slow frame; longest run %.0f ms; store now %zu keys; "
              "seed %u\n", s.kills, slowFrames, longest, previous.values.size(), s.seed);
  fs::remove_all(s.work, ec);
  return 0;
}
