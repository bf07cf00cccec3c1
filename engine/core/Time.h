#pragma once

namespace eng {

// Frame timing, read by game code; written only by the frame loop.
struct Time {
  static inline float deltaTime = 0.f;          // scaled, clamped by maximumDeltaTime
  static inline float unscaledDeltaTime = 0.f;
  static inline float timeScale = 1.f;
  static inline float time = 0.f;               // game time since start (scaled)
  static inline float unscaledTime = 0.f;
  static inline float realtimeSinceStartup = 0.f;
  static inline float fixedDeltaTime = 0.02f;
  static inline float fixedTime = 0.f;
  static inline float maximumDeltaTime = 0.1f;
  static inline int frameCount = 0;
  static inline bool inFixedTimeStep = false;
  // The clocks summed in double precision (a float sum of 60 × 1/60 falls short of 1).
  static inline double timeExact = 0.0;
  static inline double realtimeExact = 0.0;
  static inline double unscaledTimeExact = 0.0;
  static inline double fixedTimeExact = 0.0;

  static void Reset() {
    deltaTime = unscaledDeltaTime = time = unscaledTime = realtimeSinceStartup = fixedTime = 0.f;
    timeScale = 1.f;
    fixedDeltaTime = 0.02f;
    frameCount = 0;
    inFixedTimeStep = false;
    timeExact = realtimeExact = unscaledTimeExact = fixedTimeExact = 0.0;
  }
};

}  // namespace eng
