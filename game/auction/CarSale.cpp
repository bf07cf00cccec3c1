/*
 * Keeps the sale in order as a small state machine: each method tests the stage, bid count or stop
 * flag, and a refusal returns false with nothing changed.
 */
#include "game/auction/CarSale.h"

namespace game {

bool CarSale::Step(Stage from, Stage to) {
  if (stage_ != from) return false;
  stage_ = to;
  return true;
}

bool CarSale::Bid() {
  if (stage_ != Stage::Bidding || stopped_) return false;
  ++bids_;
  return true;
}

bool CarSale::Stop() {
  if (stage_ != Stage::Bidding || bids_ == 0 || stopped_) return false;
  // The stage stays Bidding; the flag alone blocks further bids and opens Sell.
  stopped_ = true;
  return true;
}

bool CarSale::CloseEmpty() {
  if (stage_ != Stage::Bidding || bids_ != 0 || stopped_) return false;
  stopped_ = true;
  return true;
}

bool CarSale::CallLast() {
  if (stage_ != Stage::Bidding || bids_ == 0 || stopped_) return false;
  stage_ = Stage::LastCall;
  return true;
}

bool CarSale::Sell() {
  const bool closed = stage_ == Stage::LastCall || (stage_ == Stage::Bidding && stopped_);
  if (!closed) return false;
  stage_ = Stage::Sold;
  return true;
}

}  // namespace game
