// soak_monitor: runs one long game process and watches it from outside:
// its resident memory (from /proc, once a second), its CPU time, and, when the
// game journals its commits (--journal), how far its frame count got, which
// gives the real time per frame over the run.
//
//   soak_monitor --out DIR [--warmup-s S | --warmup-frames N] [--max-growth-mb M] [--max-slowdown R]
//                -- GAME ARGS...
//
// In GAME ARGS, {journal} becomes a FIFO the monitor reads. Writes
// DIR/samples.tsv (seconds, RSS KiB, frame, CPU seconds) and DIR/game-output.txt,
// and prints a summary. Exit 0 when the game exited 0, printed no sanitizer
// report, got past its warm-up (S seconds of wall time, or N frames of the
// journal), and, comparing a window at the end of the run with one just after
// the warm-up (a third of the rest, 60 to 300 s): the median memory grew by at
// most M MiB (default 32) and the time per frame is at most R times (default
// 1.5) the earlier one.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long ReadRssKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

double ReadCpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(in, text);
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string f;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> f; ++i) {
    if (i == 14) utime = std::stol(f);
    if (i == 15) stime = std::stol(f);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Sample {
  double seconds;
  long rssKb;
  long long frame;
  double cpu;
};

// Real milliseconds per frame between the samples nearest `from` and `to` seconds; -1 if unknown.
double MsPerFrame(const std::vector<Sample>& s, double from, double to) {
  const Sample* a = nullptr;
  const Sample* b = nullptr;
  for (const Sample& x : s) {
    if (!a && x.seconds >= from) a = &x;
    if (x.seconds <= to) b = &x;
  }
  if (!a || !b || b->frame <= a->frame || a->frame < 0) return -1;
  return (b->seconds - a->seconds) * 1000.0 / static_cast<double>(b->frame - a->frame);
}

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  double warmup = 60, maxGrowthMb = 32, maxSlowdown = 1.5;
  long long warmupFrames = -1;  // when given, the warm-up ends at this frame of the journal instead
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--") {
      args.assign(argv + i + 1, argv + argc);
      break;
    }
    if (i + 1 >= argc) break;
    const std::string v = argv[++i];
    if (a == "--out") out = v;
    else if (a == "--warmup-s") warmup = std::stod(v);
    else if (a == "--warmup-frames") warmupFrames = std::stoll(v);
    else if (a == "--max-growth-mb") maxGrowthMb = std::stod(v);
    else if (a == "--max-slowdown") maxSlowdown = std::stod(v);
  }
  if (out.empty() || args.empty()) {
    std::fprintf(stderr, "usage: soak_monitor --out DIR [--warmup-s S | --warmup-frames N] [--max-growth-mb M] [--max-slowdown R] -- GAME ARGS...\n");
    return 2;
  }

  const std::string fifo = out + "/journal.fifo";
  bool journaled = false;
  for (std::string& a : args)
    if (a == "{journal}") {
      a = fifo;
      journaled = true;
    }
  if (journaled) {
    unlink(fifo.c_str());
    if (mkfifo(fifo.c_str(), 0600) != 0) {
      std::perror("soak_monitor: mkfifo");
      return 2;
    }
  }

  const std::string output = out + "/game-output.txt";
  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
    }
    std::vector<char*> argvChild;
    for (std::string& a : args) argvChild.push_back(a.data());
    argvChild.push_back(nullptr);
    execv(argvChild[0], argvChild.data());
    _exit(127);
  }

  // The journal's P lines carry the frame count; the last one seen is enough.
  std::atomic<long long> frame{-1};
  std::thread reader;
  if (journaled) {
    reader = std::thread([&] {
      const int fd = open(fifo.c_str(), O_RDONLY);
      if (fd < 0) return;
      std::string pending;
      char buf[65536];
      ssize_t n;
      while ((n = read(fd, buf, sizeof buf)) > 0) {
        pending.append(buf, static_cast<std::size_t>(n));
        std::size_t lineStart = 0, end;
        while ((end = pending.find('\n', lineStart)) != std::string::npos) {
          if (pending[lineStart] == 'P') frame = std::atoll(pending.c_str() + lineStart + 2);
          lineStart = end + 1;
        }
        pending.erase(0, lineStart);
      }
      close(fd);
    });
  }

  std::vector<Sample> samples;
  std::ofstream tsv(out + "/samples.tsv");
  tsv << "seconds\trss_kib\tframe\tcpu_s\n";
  int status = 0;
  Clock::time_point next = start;
  while (waitpid(child, &status, WNOHANG) == 0) {
    const double t = std::chrono::duration<double>(Clock::now() - start).count();
    const long rss = ReadRssKb(child);
    const double cpu = ReadCpuSeconds(child);
    if (rss > 0) {
      samples.push_back({t, rss, frame.load(), cpu});
      tsv << t << "\t" << rss << "\t" << frame.load() << "\t" << cpu << "\n" << std::flush;
    }
    next += std::chrono::seconds(1);
    while (Clock::now() < next && waitpid(child, &status, WNOHANG) == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (Clock::now() >= next) continue;
    break;  // the child ended
  }
  if (reader.joinable()) {
    // The writer is gone; if it never opened the FIFO, open it once so the reader returns.
    const int unblock = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (unblock >= 0) close(unblock);
    reader.join();
    unlink(fifo.c_str());
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();

  std::ifstream in(output);
  std::stringstream text;
  text << in.rdbuf();
  const std::string log = text.str();
  int reports = 0;
  for (const char* marker : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: UndefinedBehaviorSanitizer"})
    for (std::size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1)) ++reports;

  // A warm-up in frames ends at the first sample that saw that frame: the
  // game's own progress, however fast the machine runs it.
  if (warmupFrames >= 0) {
    warmup = samples.empty() ? 0 : samples.back().seconds + 1;  // not reached
    for (const Sample& s : samples)
      if (s.frame >= warmupFrames) {
        warmup = s.seconds;
        break;
      }
  }
  long peak = 0, atWarmup = -1;
  for (const Sample& s : samples) {
    peak = std::max(peak, s.rssKb);
    if (atWarmup < 0 && s.seconds >= warmup) atWarmup = s.rssKb;
  }
  // Memory and frame time are compared as levels, not peaks: the median of a
  // window just after the warm-up against the same window at the end, so the
  // swings of a game that loads scenes and plays different things (and of
  // AddressSanitizer's quarantine) do not read as growth.
  const double end = samples.empty() ? 0 : samples.back().seconds;
  const double window = std::max(60.0, std::min(300.0, (end - warmup) / 3.0));
  const auto medianRss = [&samples](double from, double to) {
    std::vector<long> v;
    for (const Sample& x : samples)
      if (x.seconds >= from && x.seconds <= to) v.push_back(x.rssKb);
    if (v.empty()) return -1L;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  const long firstLevel = atWarmup < 0 ? -1 : medianRss(warmup, warmup + window);
  const long lastLevel = atWarmup < 0 ? -1 : medianRss(end - window, end);
  const long last = samples.empty() ? -1 : samples.back().rssKb;
  const double growthMb = firstLevel < 0 || lastLevel < 0 ? 0 : (lastLevel - firstLevel) / 1024.0;

  const double firstMs = MsPerFrame(samples, warmup, warmup + window);
  const double lastMs = samples.empty() ? -1 : MsPerFrame(samples, end - window, end);
  const double cpu = samples.empty() ? 0 : samples.back().cpu;

  bool ok = true;
  std::printf("soak_monitor: wall %.0f s, CPU %.0f s, game %s\n", wall, cpu,
              WIFEXITED(status) ? ("exited " + std::to_string(WEXITSTATUS(status))).c_str()
                                : (std::string("died of ") + strsignal(WTERMSIG(status))).c_str());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ok = false;
  std::printf("  sanitizer reports: %d\n", reports);
  if (reports > 0) ok = false;
  std::printf("  RSS: peak %.1f MiB, at %.0f s %.1f MiB, last %.1f MiB; median of the first and the last %.0f s after the "
              "warm-up %.1f / %.1f MiB, growth %.1f MiB (limit %.0f)\n",
              peak / 1024.0, warmup, atWarmup / 1024.0, last / 1024.0, window, firstLevel / 1024.0, lastLevel / 1024.0,
              growthMb, maxGrowthMb);
  if (atWarmup < 0) {
    // A soak that never got past its warm-up has not checked what it is for.
    std::printf("  the run was shorter than the warm-up: no memory or frame-time trend to check\n");
    ok = false;
  }
  if (growthMb > maxGrowthMb) ok = false;
  if (firstMs > 0 && lastMs > 0) {
    std::printf("  real time per frame: %.3f ms in the first %.0f s after the warm-up, %.3f ms in the last (limit %.1fx)\n",
                firstMs, window, lastMs, maxSlowdown);
    if (lastMs > firstMs * maxSlowdown) ok = false;
  } else if (journaled) {
    std::printf("  real time per frame: unknown (too few journal lines)\n");
  }
  if (!samples.empty() && samples.back().frame > 0)
    std::printf("  frames seen in the journal: %lld\n", samples.back().frame);
  if (!ok) std::printf("soak_monitor: FAILED; the game's output is in %s\n", output.c_str());
  return ok ? 0 : 1;
}
