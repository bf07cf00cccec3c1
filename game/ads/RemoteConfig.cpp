/*
 * Reads a JSON file of settings on a worker thread and serves its members as text. Fetch starts
 * the worker, which leaves its result in pending_, error_ and done_ under mutex_. A later Poll
 * moves that result into values_, joins the worker, logs any error and raises FetchCompleted.
 * GetJson sees new values only after that Poll, and a failed fetch leaves the earlier ones in
 * place.
 */
#include "game/ads/RemoteConfig.h"

#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace game {

struct FileRemoteConfig::Values {
  std::map<std::string, std::string> json;  // member name → its JSON text (strings unquoted)
};

namespace {

std::unique_ptr<RemoteConfig>& Slot() {
  static std::unique_ptr<RemoteConfig> slot;
  return slot;
}

// Scans the raw text so that the limit applies before the parser runs. Brackets inside strings do
// not count, and an escaped quote does not end a string: with a limit of 2, [[[ is refused at its
// third bracket, while ["[[["] only reaches depth 1.
bool TooDeep(const std::string& text, int limit) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') inString = true;
    else if (c == '{' || c == '[') {
      if (++depth > limit) return true;
    } else if (c == '}' || c == ']') --depth;
  }
  return false;
}

}  // namespace

RemoteConfig& RemoteConfig::Instance() {
  if (!Slot()) Slot() = std::make_unique<FileRemoteConfig>();
  return *Slot();
}

// The previous service is destroyed here, so references taken earlier from Instance() become
// invalid. After a null, the next Instance() makes a file-backed one.
void RemoteConfig::SetInstance(std::unique_ptr<RemoteConfig> service) { Slot() = std::move(service); }

FileRemoteConfig::FileRemoteConfig(std::string path) : path_(std::move(path)) {}

FileRemoteConfig::~FileRemoteConfig() {
  // The worker uses this object's members, and destroying a std::thread that is still joinable
  // ends the program.
  if (worker_.joinable()) worker_.join();
}

std::string FileRemoteConfig::Path() const {
  if (!path_.empty()) return path_;
  if (!eng::Application::remoteConfigPath.empty()) return eng::Application::remoteConfigPath;
  return eng::Application::dataPath.empty() ? "" : eng::Application::dataPath + "/" + kFileName;
}

// Null with `error` left empty means there is no file; null with a text means the file was
// refused.
std::shared_ptr<FileRemoteConfig::Values> FileRemoteConfig::Read(const std::string& path, std::string& error) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return nullptr;  // no file: the usual case, no line
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxBytes) {
    error = ec ? "cannot read it" : "over " + std::to_string(kMaxBytes / 1024) + " KB";
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
    error = "cannot read it";
    return nullptr;
  }
  if (TooDeep(text, kMaxDepth)) {
    error = "nested too deeply";
    return nullptr;
  }
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = j.is_discarded() ? "not JSON" : "not a JSON object";
    return nullptr;
  }
  auto values = std::make_shared<Values>();
  // {"a":"x","b":[1, 2]} is kept as a → x and b → [1,2]. The replace handler stops dump() from
  // throwing on invalid UTF-8.
  for (const auto& [key, value] : j.items())
    values->json[key] = value.is_string() ? value.get<std::string>()
                                          : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return values;
}

void FileRemoteConfig::Fetch() {
  // running_ stays set until Poll collects the result, so calls made in between do nothing.
  if (running_.exchange(true)) return;
  if (worker_.joinable()) worker_.join();
  worker_ = std::thread([this, path = Path()] {
    std::string error;
    std::shared_ptr<Values> values = Read(path, error);
    std::lock_guard<std::mutex> lock(mutex_);
    pending_ = values;
    error_ = values || error.empty() ? "" : "remote config \"" + path + "\": " + error + "; ignored";
    done_ = Response{values != nullptr};
  });
}

void FileRemoteConfig::Poll() {
  std::optional<Response> done;
  std::string error;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!done_) return;
    done.swap(done_);
    error.swap(error_);
    if (done->success) values_ = pending_;
    pending_.reset();
  }
  if (worker_.joinable()) worker_.join();
  running_ = false;
  if (!error.empty()) eng::Debug::EngineLog(error);
  // Raised with the mutex released and running_ cleared, so a listener can call GetJson, which
  // takes the same lock, or start another Fetch.
  FetchCompleted.Raise(*done);
}

std::string FileRemoteConfig::GetJson(const std::string& key, const std::string& fallback) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!values_) return fallback;
  const auto it = values_->json.find(key);
  return it == values_->json.end() ? fallback : it->second;
}

}  // namespace game
