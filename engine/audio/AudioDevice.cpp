/*
 * Forces volume and pitch into range; NaN and infinities are caught first and become silence or
 * normal speed.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

namespace eng {

float AudioDevice::ClampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

float AudioDevice::ClampPitch(float p) { return std::isfinite(p) ? std::clamp(p, kMinPitch, kMaxPitch) : 1.0f; }

}  // namespace eng
