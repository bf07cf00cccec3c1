#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Event.h"

namespace game {

// The remote configuration service: a fetch that answers later with a
// success flag, then JSON values by key. Fetches run off the main thread;
// the answer is delivered on it (Poll, called once a frame by its users),
// through FetchCompleted.
class RemoteConfig {
 public:
  struct Response {
    bool success = false;
  };

  virtual ~RemoteConfig() = default;
  // Starts a fetch; one at a time (a second call while one runs does nothing).
  virtual void Fetch() = 0;
  // Delivers a finished fetch on the calling (main) thread.
  virtual void Poll() = 0;
  // The value under `key` as JSON text (a string value as it is), else `fallback`.
  virtual std::string GetJson(const std::string& key, const std::string& fallback) const = 0;

  eng::Event<const Response&> FetchCompleted;

  // The service of this run (the file-backed default unless one was set).
  static RemoteConfig& Instance();
  static void SetInstance(std::unique_ptr<RemoteConfig> service);
};

// The built-in service: a JSON object in a file a deployment may drop into
// the data directory ("remote_config.json"), or the file named by
// --remote-config. A missing file, one over kMaxBytes, or text that is not
// one JSON object (too deep, invalid UTF-8...) is a failed fetch, with one
// engine log line (none for a missing file: that is the usual case).
class FileRemoteConfig : public RemoteConfig {
 public:
  static constexpr std::size_t kMaxBytes = 256 * 1024;
  static constexpr int kMaxDepth = 16;
  static inline const std::string kFileName = "remote_config.json";

  // `path` empty: the --remote-config file, else the data directory's.
  explicit FileRemoteConfig(std::string path = "");
  ~FileRemoteConfig() override;

  void Fetch() override;
  void Poll() override;
  std::string GetJson(const std::string& key, const std::string& fallback) const override;

  // The path a fetch reads now.
  std::string Path() const;
  bool fetching() const { return running_; }

  // The read itself (any thread): the object's members as JSON texts, or nothing with `error`.
  struct Values;
  static std::shared_ptr<Values> Read(const std::string& path, std::string& error);

 private:
  std::string path_;
  std::thread worker_;
  std::atomic<bool> running_{false};
  mutable std::mutex mutex_;
  std::optional<Response> done_;       // a finished fetch not yet delivered
  std::string error_;                  // its log line
  std::shared_ptr<Values> pending_;    // its values
  std::shared_ptr<Values> values_;     // the values of the last successful fetch
};

}  // namespace game
