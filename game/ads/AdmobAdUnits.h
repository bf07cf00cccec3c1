#pragma once
#include <optional>
#include <string>

namespace game {

// The five ad unit identifiers, one per advert format, in the ad network's
// unit-id form ("ca-app-pub-<account>/<unit>"). Made with the built-in
// defaults (data/admob.json, compiled in); the stored and remote forms are
// one JSON object with these five string members, written in this order.
struct AdmobAdUnits {
  std::string BannerID;
  std::string MrecID;
  std::string InterstitialID;
  std::string RewardedID;
  std::string AppOpenID;

  AdmobAdUnits();  // the built-in defaults

  // Longest text read at all (a record is about 300 bytes) and deepest nesting.
  static constexpr std::size_t kMaxText = 16 * 1024;
  static constexpr int kMaxDepth = 8;

  // Reads the JSON form member by member: a missing member leaves that
  // identifier empty, a member that is not a string too (and `note` says
  // which), unknown members are ignored. Text that is too long, too deep, not
  // JSON (invalid UTF-8 included) or not an object gives nothing, with the
  // reason in `error`. Never throws.
  static std::optional<AdmobAdUnits> Parse(const std::string& text, std::string& error, std::string* note = nullptr);
  std::string ToJson() const;

  bool operator==(const AdmobAdUnits&) const = default;

  // The built-in copy of data/admob.json.
  static const std::string& EmbeddedJson();
};

}  // namespace game
