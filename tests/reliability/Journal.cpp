/*
 * Turns the text of an autoplay journal into frames, each marked with its run and with whether its
 * commit was confirmed. ReadFile loads the file and hands the text to Parse, which goes through it
 * line by line and carries on past malformed lines. LastCommitted then searches the result for the
 * newest confirmed frame.
 */
#include "tests/reliability/Journal.h"

#include <fstream>
#include <sstream>

namespace reliability {

Journal Journal::Parse(const std::string& text) {
  Journal j;
  std::size_t start = 0;
  int lineNo = 0;
  int pendingFor = -1;  // the P line a C may close: the last one of the run so far
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool torn = end == std::string::npos;  // no newline: the writer died mid-line
    if (torn) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    if (line.empty()) continue;
    if (torn) {  // even a C here may have lost digits: it proves nothing
      j.notes.push_back("journal line " + std::to_string(lineNo) + " has no end (the writer was killed): skipped");
      break;
    }
    auto bad = [&](const std::string& why) {
      j.problems.push_back("journal line " + std::to_string(lineNo) + ": " + why);
    };
    std::istringstream in(line);
    char kind = 0;
    in >> kind;
    if (kind == 'S') {
      long long pid = 0;
      if (!(in >> pid)) {
        bad("S without a pid");
        continue;
      }
      ++j.runs;
      // Frame numbers can repeat from run to run, so a C after a restart must not confirm a P of
      // the run before.
      pendingFor = -1;
    } else if (kind == 'P') {
      Frame f;
      f.run = j.runs;
      if (!(in >> f.frame)) {
        bad("P without a frame number");
        continue;
      }
      std::string rest;
      std::getline(in, rest);
      // With exceptions off, bad or missing JSON comes back as a discarded value, so a broken line
      // costs one problem entry and not the whole parse.
      const nlohmann::json values = nlohmann::json::parse(rest, nullptr, false);
      std::string error;
      if (values.is_discarded()) {
        bad("P " + std::to_string(f.frame) + ": not JSON");
        continue;
      }
      if (!StoreSnapshot::FromJson(values, f.values, error)) {
        bad("P " + std::to_string(f.frame) + ": " + error);
        continue;
      }
      j.frames.push_back(std::move(f));
      pendingFor = static_cast<int>(j.frames.size()) - 1;
    } else if (kind == 'C') {
      long long frame = 0;
      if (!(in >> frame)) {
        bad("C without a frame number");
        continue;
      }
      // Only the newest accepted P can be confirmed: after P 4 and P 5 with no C between them, C 4
      // is a problem and frame 4 stays uncommitted.
      if (pendingFor < 0 || j.frames[pendingFor].frame != frame) {
        bad("C " + std::to_string(frame) + " follows no P of that frame");
        continue;
      }
      j.frames[pendingFor].committed = true;
    } else {
      bad("unknown line");
    }
  }
  return j;
}

bool Journal::ReadFile(const std::string& path, Journal& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the journal " + path;
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  out = Parse(ss.str());
  return true;
}

// Scans from the back and gives an index into frames, not a frame number.
int Journal::LastCommitted() const {
  for (int i = static_cast<int>(frames.size()) - 1; i >= 0; --i)
    if (frames[i].committed) return i;
  return -1;
}

}  // namespace reliability
