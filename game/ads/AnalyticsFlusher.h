#pragma once
#include "engine/core/EngineSystem.h"

namespace game {

// Writes the analytics lines out when the game is paused (it may be killed
// in the background) and when it quits. Added to every run by the start-up.
class AnalyticsFlusher : public eng::EngineSystem {
 public:
  static constexpr int kSystemOrder = 950;  // before the store's commit

  static AnalyticsFlusher& Instance();

  const char* SystemName() const override { return "AnalyticsFlusher"; }
  void Pause(bool paused) override;
  void Quit() override;

 private:
  AnalyticsFlusher() = default;
};

}  // namespace game
