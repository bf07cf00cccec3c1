#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnabledList.h"

namespace eng {

// Simple bursts of square particles: confetti, unlock sparkles, dust.
class ParticleSystem : public Component {
 public:
  int burstCount = 60;
  float lifetime = 1.6f;
  float speed = 6.f;
  float spread = 0.8f;  // 0: straight up, 1: any direction of the upper half
  float gravity = 9.f;
  float size = 0.18f;
  bool playOnEnable = false;
  bool loop = false;
  float loopInterval = 1.f;
  bool additive = false;
  std::vector<glm::vec4> colors{{1.f, 0.85f, 0.2f, 1.f}, {0.2f, 0.8f, 1.f, 1.f}, {1.f, 0.3f, 0.4f, 1.f}, {0.4f, 1.f, 0.5f, 1.f}};

  void Play();
  void Stop();
  bool isPlaying() const { return !particles_.empty() || (loop && playing_); }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem&) = default;
  ~ParticleSystem() override;
  void OnEnable() final;
  void OnDisable() final;
  void Update() override;

  struct Particle {
    glm::vec3 position, velocity;
    float age;
    int color;
  };
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  friend class RenderSystem;
  void Burst();
  ListSlot listSlot_;  // in the render system's particle list while enabled
  std::vector<Particle> particles_;
  bool playing_ = false;
  float untilNext_ = 0.f;
};

}  // namespace eng
