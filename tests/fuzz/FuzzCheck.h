#pragma once
// Shared by the fuzz targets: a failed property aborts with a message, so
// libFuzzer records the input as a crash and prints its reproducer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"

#define FUZZ_CHECK(cond, what)                                                         \
  do {                                                                                 \
    if (!(cond)) {                                                                     \
      std::fprintf(stderr, "FUZZ_CHECK failed at %s:%d: %s\n  (%s)\n", __FILE__, __LINE__, \
                   #cond, std::string(what).c_str());                                  \
      std::abort();                                                                    \
    }                                                                                  \
  } while (0)

namespace fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The engine log echoes to stderr and keeps every line: silence it for the
// run (FUZZ_LOG=1 keeps it, to read what a reproducer logs) and drop what one
// input logged, so a long run neither floods the console nor grows.
inline void QuietLog() { eng::Debug::SetEcho(std::getenv("FUZZ_LOG") != nullptr); }
inline void ForgetLog() { eng::Debug::ClearCaptured(); }

// Reads fixed-size pieces off the front of the input; zeros once it runs out.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : p_(data), n_(size) {}
  std::uint8_t Byte() {
    if (n_ == 0) return 0;
    --n_;
    return *p_++;
  }
  template <typename T>
  T Raw() {
    T v{};
    unsigned char* out = reinterpret_cast<unsigned char*>(&v);
    for (std::size_t i = 0; i < sizeof(T); ++i) out[i] = Byte();
    return v;
  }
  // Up to `max` bytes of text.
  std::string_view Text(std::size_t max) {
    const std::size_t k = max < n_ ? max : n_;
    std::string_view s(reinterpret_cast<const char*>(p_), k);
    p_ += k;
    n_ -= k;
    return s;
  }
  std::string_view Rest() { return Text(n_); }
  std::size_t left() const { return n_; }

 private:
  const std::uint8_t* p_;
  std::size_t n_;
};

}  // namespace fuzz
