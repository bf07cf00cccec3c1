#include "engine/physics/VehicleDrive.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace eng {
namespace {
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace

std::array<VehicleDrive::WheelCommand, 4> VehicleDrive::Map(const VehicleTuning& t, const VehicleInput& raw,
                                                            float speed, float dt, float& steer) {
  VehicleInput in = raw;
  in.throttle = std::clamp(in.throttle, -1.f, 1.f);
  in.brake = std::clamp(in.brake, 0.f, 1.f);
  in.steer = std::clamp(in.steer, -1.f, 1.f);

  float fall = std::clamp(std::fabs(speed) * 3.6f / std::max(t.steerFalloffSpeedKmh, 1.f), 0.f, 1.f);
  float limit = glm::radians(t.maxSteerAngleDeg + (t.steerAngleAtSpeedDeg - t.maxSteerAngleDeg) * fall);
  steer = MoveTowards(steer, -in.steer * limit, glm::radians(t.steerSpeedDegPerSec) * dt);

  float force = 0.f;
  if (in.throttle > 0.f) {
    float r = std::max(speed, 0.f) / std::max(t.topSpeedKmh / 3.6f, 0.1f);
    force = t.engineForce * in.throttle * std::max(0.f, 1.f - r * r);
  } else if (in.throttle < 0.f) {
    float r = std::max(-speed, 0.f) / std::max(t.reverseTopSpeedKmh / 3.6f, 0.1f);
    force = t.reverseForce * in.throttle * std::max(0.f, 1.f - r * r);
  }

  int driven = 0, handbraked = 0;
  for (const auto& w : t.wheels) driven += w.driven, handbraked += w.handbrake;
  std::array<WheelCommand, 4> out{};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const WheelDesc& w = t.wheels[i];
    float brake = t.brakeForce * in.brake / static_cast<float>(out.size());
    if (in.handbrake && w.handbrake) brake += t.handbrakeForce / static_cast<float>(std::max(handbraked, 1));
    out[i].brakeForce = brake;
    out[i].engineForce = (w.driven && driven > 0) ? force / driven : 0.f;
    out[i].steer = steer * w.steerFactor;
  }
  return out;
}

}  // namespace eng
