/*
 * Builds the auction manager's lines as strings, with colour and bold tags round the names and
 * amounts. The functions keep no state: names go through DisplayName on the way in, so callers
 * need not convert them, and amounts go through std::to_string. Longest calls the same builders,
 * so a reworded line is measured without further change.
 */
#include "game/auction/AuctionAnnouncements.h"

#include <initializer_list>

#include "engine/ui/RichText.h"

namespace game {

std::string AuctionAnnouncements::DisplayName(const std::string& name) {
  std::string out = name;
  // Comparing ranges instead of calling toupper keeps the result independent of the locale. For
  // example 'c' (99) becomes 99 - 97 + 65 = 67, which is 'C'.
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string AuctionAnnouncements::PurchasingPrice(const std::string& carName, int price) {
  return "The purchasing price of <color=yellow><b> " + DisplayName(carName) + " </b></color> is <color=orange><b> " +
         std::to_string(price) + "$</b>. </color>";
}

std::string AuctionAnnouncements::FirstStartingBid(const std::string& carName, int price) {
  return "Manager:  We will start today's auction with <color=yellow><b> " + DisplayName(carName) +
         " </b></color> with a starting bid of <color=orange><b> " + std::to_string(price) + "$</b>.</color>";
}

std::string AuctionAnnouncements::NextStartingBid(const std::string& carName, int price) {
  return "Manager:  Our next car is <color=yellow><b> " + DisplayName(carName) + " </b></color> " +
         " with a price tag of <color=orange><b> " + std::to_string(price) + "$</b>.</color>";
}

std::string AuctionAnnouncements::StartingBid(int carIndex, const std::string& carName, int price) {
  return carIndex == 0 ? FirstStartingBid(carName, price) : NextStartingBid(carName, price);
}

std::string AuctionAnnouncements::BidPlaced(const std::string& bidderName, int bid) {
  return "Manager: <color=yellow><b> " + DisplayName(bidderName) + " </b></color> has placed a bid of <color=orange><b> " +
         std::to_string(bid) + "$</b>.</color>";
}

std::string AuctionAnnouncements::LastCall(const std::string& carName, int highestBid, const std::string& lastBidderName) {
  return "Manager:  The current highest bid for <color=yellow><b> " + DisplayName(carName) + " </b></color> " +
         "is now <color=orange><b> " + std::to_string(highestBid) +
         "$</b>. </color> Do you have what it takes to reclaim the lead from <color=yellow><b> " +
         DisplayName(lastBidderName) + " </b></color> ?";
}

std::string AuctionAnnouncements::Countdown(int secondsLeft) {
  return "Manager:  You have <color=red><b> " + std::to_string(secondsLeft) +
         " </b></color> second to place a higher bid...";
}

std::string AuctionAnnouncements::BiddingClosed() {
  return "Manager:  Bidding for this car has ended. Announcing Winner...";
}

// Takes the bidder first and the car second, while LastCall takes the car first. Both are strings,
// so swapped arguments still compile.
std::string AuctionAnnouncements::Winner(const std::string& bidderName, const std::string& carName, int bid) {
  return "Manager:  Congratulations to  <color=yellow><b> " + DisplayName(bidderName) +
         " </b></color> for winning the <color=yellow><b>" + " " + DisplayName(carName) +
         " </b></color> with a bid of <color=orange><b> " + std::to_string(bid) + "$</b>.</color>";
}

// One amount stands for both prices and bids, so the caller passes the largest of either.
// StartingBid is not listed because it returns one of two lines that are; a new kind of line has
// to be added to the list to be measured.
std::string AuctionAnnouncements::Longest(const std::string& car, const std::string& bidder, int amount) {
  std::string longest;
  // Lengths are compared without tags, but the text returned keeps them. Only a strictly longer
  // line replaces the one held, so the earlier line wins a tie.
  for (const std::string& s :
       {PurchasingPrice(car, amount), FirstStartingBid(car, amount), NextStartingBid(car, amount),
        BidPlaced(bidder, amount), LastCall(car, amount, bidder), Countdown(3), BiddingClosed(),
        Winner(bidder, car, amount)})
    if (eng::RichText::Strip(s).size() > eng::RichText::Strip(longest).size()) longest = s;
  return longest;
}

}  // namespace game
