// store_check: checks a data directory's store after the game stopped or was
// killed (see StoreCheck.h). Exit 0 when it holds, 1 when not, 2 on a bad
// command line.
//   store_check DIR [--journal FILE] [--previous STATE] [--save-state STATE]
//               [--allow-moved-aside]
// STATE is a JSON object of every key and value (--save-state writes the
// store's, to pass as --previous after the next run).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/reliability/StoreCheck.h"

int main(int argc, char** argv) {
  reliability::StoreCheck::Options options;
  std::string previousFile, saveFile;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    bool ok = true;
    if (a == "--journal") ok = value(options.journal);
    else if (a == "--previous") ok = value(previousFile);
    else if (a == "--save-state") ok = value(saveFile);
    else if (a == "--allow-moved-aside") options.allowMovedAside = true;
    else if (!a.empty() && a[0] != '-' && options.dataDir.empty()) options.dataDir = a;
    else ok = false;
    if (!ok) {
      std::fprintf(stderr, "store_check: bad argument '%s'\nusage: store_check DIR [--journal FILE] [--previous STATE] "
                           "[--save-state STATE] [--allow-moved-aside]\n", a.c_str());
      return 2;
    }
  }
  if (options.dataDir.empty()) {
    std::fprintf(stderr, "store_check: no data directory given\n");
    return 2;
  }

  reliability::StoreSnapshot previous;
  if (!previousFile.empty()) {
    std::ifstream in(previousFile);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    std::string error;
    if (!in || j.is_discarded() || !reliability::StoreSnapshot::FromJson(j, previous, error)) {
      std::fprintf(stderr, "store_check: cannot read the state %s %s\n", previousFile.c_str(), error.c_str());
      return 2;
    }
    options.previous = &previous;
  }

  const reliability::StoreCheck::Report report = reliability::StoreCheck::Run(options);
  std::printf("store_check %s: %s", options.dataDir.c_str(), report.Text().c_str());
  if (report.ok() && !saveFile.empty()) {
    std::ofstream out(saveFile, std::ios::trunc);
    out << report.store.ToJson().dump() << "\n";
    if (!out) {
      std::fprintf(stderr, "store_check: cannot write %s\n", saveFile.c_str());
      return 2;
    }
  }
  return report.ok() ? 0 : 1;
}
