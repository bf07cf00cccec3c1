#pragma once
#include <functional>

namespace game {

// What a rewarded advert grants: runs once, on the main thread, when the
// viewer has earned the reward, and not at all otherwise.
using UserReward = std::function<void()>;

}  // namespace game
