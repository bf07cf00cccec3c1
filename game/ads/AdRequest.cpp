/*
 * Maps advert kinds and outcomes to fixed lower-case names for messages.
 */
#include "game/ads/AdRequest.h"

namespace game {

// Neither switch has a default, so a compiler can warn about an enumerator left without a name;
// "?" covers values outside the enum.
const char* AdRequest::KindName(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    case AdKind::Banner: return "banner";
  }
  return "?";
}

const char* AdRequest::OutcomeName(AdOutcome outcome) {
  switch (outcome) {
    case AdOutcome::Pending: return "pending";
    case AdOutcome::Shown: return "shown";
    case AdOutcome::Granted: return "granted";
    case AdOutcome::Closed: return "closed";
    case AdOutcome::NoFill: return "nofill";
    case AdOutcome::Capped: return "capped";
    case AdOutcome::Busy: return "busy";
  }
  return "?";
}

}  // namespace game
