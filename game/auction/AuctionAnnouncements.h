#pragma once
#include <string>

namespace game {

// Everything the auction manager says, word for word, with its rich-text
// colours. Car and bidder names are given as they are stored and shown in
// upper case; amounts are plain whole numbers.
class AuctionAnnouncements {
 public:
  // "Coupe" -> "COUPE" (ASCII letters only; other bytes stay as they are).
  static std::string DisplayName(const std::string& name);

  static std::string PurchasingPrice(const std::string& carName, int price);
  static std::string FirstStartingBid(const std::string& carName, int price);
  static std::string NextStartingBid(const std::string& carName, int price);
  // The first-car text for car index 0, the later-car text otherwise.
  static std::string StartingBid(int carIndex, const std::string& carName, int price);

  static std::string BidPlaced(const std::string& bidderName, int bid);
  static std::string LastCall(const std::string& carName, int highestBid, const std::string& lastBidderName);
  static std::string Countdown(int secondsLeft);
  static std::string BiddingClosed();
  static std::string Winner(const std::string& bidderName, const std::string& carName, int bid);

  // The text with the most visible characters the manager can say for these names and amounts (the
  // speech panel is sized to hold it).
  static std::string Longest(const std::string& longestCarName, const std::string& longestBidderName, int largestAmount);
};

}  // namespace game
