#pragma once

namespace game {

// Where the car on sale stands, so that each step of its sale happens once
// and in order whatever the player taps and whenever: the starting price is
// chosen once, the bidding starts once, the car is sold once (by the
// player's stop or after the last call, whichever closes the bidding first)
// and paid once. Each step answers whether it may happen now and, if so,
// moves the car on. The hall begins a new CarSale for every car.
class CarSale {
 public:
  enum class Stage {
    Announced,     // purchasing price announced, no choice shown yet
    Choosing,      // starting-price buttons shown
    Revealing,     // price chosen, the car comes out behind its shutter
    ReadyToBid,    // starting bid announced, start button shown
    Bidding,       // bidding routine running (no bid yet until the first)
    LastCall,      // the bidding closed itself; the countdown runs
    Sold,          // closed and announced "Bidding for this car has ended"
    Paid,          // the winning bid is in the player's cash
  };

  Stage stage() const { return stage_; }
  bool hasBid() const { return bids_ > 0; }
  int bids() const { return bids_; }

  bool OfferPrices() { return Step(Stage::Announced, Stage::Choosing); }
  bool ChoosePrice() { return Step(Stage::Choosing, Stage::Revealing); }
  bool ShowStart() { return Step(Stage::Revealing, Stage::ReadyToBid); }
  bool StartBidding() { return Step(Stage::ReadyToBid, Stage::Bidding); }
  // A bid may be placed only while the bidding runs.
  bool Bid();
  // The player's stop: only once a bid of this car stands, before any last call.
  bool Stop();
  // A hall with nobody to bid closes the bidding without a bid.
  bool CloseEmpty();
  // The last call starts only from open bidding with a bid standing.
  bool CallLast();
  // Sold at the end of the last call, or at once by the player's stop.
  bool Sell();
  // Paid once, only after the sale.
  bool Pay() { return Step(Stage::Sold, Stage::Paid); }
  // Sold and not yet paid: the hall pays this if the player leaves early.
  bool owed() const { return stage_ == Stage::Sold; }

 private:
  bool Step(Stage from, Stage to);

  Stage stage_ = Stage::Announced;
  int bids_ = 0;
  bool stopped_ = false;
};

}  // namespace game
