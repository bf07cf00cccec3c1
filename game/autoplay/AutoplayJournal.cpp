/*
 * Keeps an append-only text journal of the store's commits: an S line with the process id at
 * opening, a P line with the values before a commit and a C line after it. A P without its C
 * therefore marks a commit that wasn't seen to finish. Attach hooks the journal to the store, and
 * Close unhooks it before the file goes.
 */
#include "game/autoplay/AutoplayJournal.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/store/PersistentStore.h"

namespace game {
namespace {

// A float as the shortest decimal that reads back as it (0.1f is 0.1, not 0.100000001).
nlohmann::json FloatJson(float f) {
  // JSON has no infinity or NaN, so these become null.
  if (!std::isfinite(f)) return nullptr;
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  std::from_chars(buf, r.ptr, d);
  return d;
}

}  // namespace

// The store's observer holds this object's address, so it must be removed before the object goes.
AutoplayJournal::~AutoplayJournal() { Close(); }

bool AutoplayJournal::Open(const std::string& path, std::string& error) {
  // Also detaches the store, so Attach has to come after Open.
  Close();
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error = "cannot open the journal " + path + " (" + std::strerror(errno) + ")";
    return false;
  }
  Write(StartLine(static_cast<long>(::getpid())));
  return true;
}

void AutoplayJournal::Attach(eng::PersistentStore& store) {
  store_ = &store;
  // Captures this and the store by reference; both must live until Close.
  store.SetCommitObserver([this, &store](eng::PersistentStore::CommitPhase phase, std::int64_t frame) {
    Write(phase == eng::PersistentStore::CommitPhase::Before ? PrepareLine(frame, store) : CommitLine(frame));
  });
}

void AutoplayJournal::Close() {
  if (store_) store_->SetCommitObserver(nullptr);
  store_ = nullptr;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::string AutoplayJournal::StartLine(long pid) { return "S " + std::to_string(pid) + "\n"; }

std::string AutoplayJournal::PrepareLine(std::int64_t frame, const eng::PersistentStore& store) {
  nlohmann::json values = nlohmann::json::object();
  for (const std::string& key : store.Keys()) {
    switch (store.Type(key)) {
      case eng::PersistentStore::ValueType::Int: values[key] = store.GetInt(key); break;
      case eng::PersistentStore::ValueType::Float: values[key] = FloatJson(store.GetFloat(key)); break;
      case eng::PersistentStore::ValueType::String: values[key] = store.GetString(key); break;
      // A key without a type is left out of the line.
      case eng::PersistentStore::ValueType::None: break;
    }
  }
  // One line whatever the values hold: control characters are escaped, a broken byte becomes U+FFFD.
  return "P " + std::to_string(frame) + " " + values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string AutoplayJournal::CommitLine(std::int64_t frame) { return "C " + std::to_string(frame) + "\n"; }

void AutoplayJournal::Write(const std::string& line) {
  if (fd_ < 0) return;
  // O_APPEND puts the whole line at the end; a short write (a full disk) goes on from where it stopped.
  const char* p = line.data();
  std::size_t left = line.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    // Interrupted before anything was written, so the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Just the first failure is logged; later lines are still attempted.
      if (!writeFailed_) eng::Debug::EngineLog(std::string("autoplay: cannot write the journal (") + std::strerror(errno) + ")");
      writeFailed_ = true;
      return;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // Counts lines written in full.
  ++lines_;
}

}  // namespace game
