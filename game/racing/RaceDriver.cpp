/*
 * Steers a car along a polyline from its position, heading and speed. Drive finds how far along
 * the line the car is, aims at a point further on, shifted sideways past a car in the way, and
 * chooses the pedals from the speed WantedKmh allows. No state is kept between calls. Sideways
 * work is done on the ground plane, where a vec2's y holds world z.
 */
#include "game/racing/RaceDriver.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

glm::vec2 Flat(glm::vec3 v) { return {v.x, v.z}; }

// Heading from a chord of up to 2 m around s. PointAt clamps at the ends, so the chord can shrink
// to nothing there; +X then stands in for a division by zero.
glm::vec2 DirectionAt(const std::vector<glm::vec3>& line, float s) {
  const glm::vec2 d = Flat(RaceDriver::PointAt(line, s + 1.f) - RaceDriver::PointAt(line, s - 1.f));
  const float len = glm::length(d);
  return len > 1e-4f ? d / len : glm::vec2(1.f, 0.f);
}

constexpr float kTurnSpan = 12.f;  // m over which a bend's turn is measured
constexpr float kStep = 4.f;

}  // namespace

float RaceDriver::Along(const std::vector<glm::vec3>& line, glm::vec3 p) {
  float best = 1e30f, bestS = 0.f, s = 0.f;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const glm::vec2 a = Flat(line[i]), b = Flat(line[i + 1]), q = Flat(p);
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab), len = std::sqrt(len2);
    const float t = len2 > 0.f ? std::clamp(glm::dot(q - a, ab) / len2, 0.f, 1.f) : 0.f;
    const float d = glm::distance(q, a + ab * t);
    // Strictly less, so of two equally near stretches the earlier one wins.
    if (d < best) {
      best = d;
      bestS = s + t * len;
    }
    s += len;
  }
  return bestS;
}

glm::vec3 RaceDriver::PointAt(const std::vector<glm::vec3>& line, float s) {
  if (line.empty()) return glm::vec3(0.f);
  if (s <= 0.f || line.size() == 1) return line.front();
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const float len = glm::distance(line[i], line[i + 1]);
    if (s <= len) return glm::mix(line[i], line[i + 1], len > 0.f ? s / len : 0.f);
    s -= len;
  }
  return line.back();
}

float RaceDriver::WantedKmh(const std::vector<glm::vec3>& line, float s, const Pace& pace) {
  const float top = pace.topKmh / 3.6f;
  // Braking distance from top speed plus one span: at 140 km/h and 6 m/s² about 126 + 12 m.
  const float lookAhead = top * top / (2.f * pace.brake) + kTurnSpan;
  float wanted = top;
  for (float d = 0.f; d <= lookAhead; d += kStep) {
    const float turn = std::acos(std::clamp(glm::dot(DirectionAt(line, s + d), DirectionAt(line, s + d + kTurnSpan)), -1.f, 1.f));
    // Radius over 600 m; skipping it also keeps the division below off zero.
    if (turn < 0.02f) continue;
    const float radius = kTurnSpan / turn;
    const float bend = std::max(std::sqrt(pace.grip * radius), pace.minKmh / 3.6f);
    // The speed from which braking over d metres still gets down to the bend's speed. A 20 m
    // radius at grip 7 allows 11.8 m/s; 30 m before it, about 22.4 m/s.
    wanted = std::min(wanted, std::sqrt(bend * bend + 2.f * pace.brake * d));
  }
  return wanted * 3.6f;
}

float RaceDriver::Aside(const std::vector<glm::vec3>& line, float s, glm::vec3 p) {
  const glm::vec2 d = DirectionAt(line, s);
  return glm::dot(Flat(p - PointAt(line, s)), glm::vec2(-d.y, d.x));
}

RaceDriver::Pedals RaceDriver::Drive(const std::vector<glm::vec3>& line, glm::vec3 position, glm::vec3 forward, float kmh,
                                     const Pace& pace, const std::vector<glm::vec3>& others) {
  Pedals p;
  if (line.size() < 2) return p;
  const float s = Along(line, position);
  const float ahead = std::max(8.f, kmh / 3.6f * 0.8f);
  // A car in the way: aim to pass it with a car's width and a half between.
  constexpr float kReach = 40.f, kClear = 2.4f, kPass = 2.8f, kRoad = 3.6f;
  float lateral = 0.f, nearest = kReach;
  for (const glm::vec3& o : others) {
    const float so = Along(line, o), gap = so - s;
    // Skips cars level or behind and, as nearest shrinks, all but the closest in the path.
    if (gap <= 0.f || gap >= nearest) continue;
    const float d = Aside(line, so, o);
    if (std::fabs(d) >= kClear) continue;
    nearest = gap;
    lateral = std::clamp(d > 0.f ? d - kPass : d + kPass, -kRoad, kRoad);
  }
  const glm::vec2 dir = DirectionAt(line, s + ahead);
  const glm::vec3 aim = PointAt(line, s + ahead) + glm::vec3(-dir.y, 0.f, dir.x) * lateral;
  const glm::vec2 to = Flat(aim - position), f = Flat(forward);
  const glm::vec2 right(-f.y, f.x);
  const float angle = std::atan2(glm::dot(to, right), glm::dot(to, f));
  // Full lock from 0.45 rad; the length of forward cancels out in atan2.
  p.steer = std::clamp(angle / 0.45f, -1.f, 1.f);
  const float wanted = WantedKmh(line, s, pace);
  if (kmh < wanted - 2.f) p.throttle = 1.f;
  else if (kmh > wanted + 4.f) p.brake = std::clamp((kmh - wanted) / 15.f, 0.3f, 1.f);
  else p.throttle = 0.35f;
  return p;
}

}  // namespace game
