#pragma once
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Debug.h"

namespace storetest {

// A fresh directory under the system's temp dir, removed afterwards (even when a
// test left it read-only).
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "store-test-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    if (path_.empty()) return;
    chmod(path_.c_str(), 0755);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Engine log lines since the last Debug::ClearCaptured() that contain `fragment`.
inline int EngineLinesWith(const std::string& fragment) {
  int n = 0;
  for (const auto& line : eng::Debug::EngineLines())
    if (line.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace storetest
