#pragma once
#include <cstdint>

namespace eng {

// What the last frame cost. Counts are summed over every camera of the frame.
struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;        // all passes, shadow pass included
  int shadowDrawCalls = 0;  // the part of drawCalls spent on the shadow map
  int itemsDrawn = 0;       // draw items that passed the culling mask (and frustum, on GL)
  int staticItems = 0;      // of the frame's items, how many were merged into static batches
  int staticBatches = 0;    // batches the static items were merged into
  int64_t triangles = 0;
  int lineRibbons = 0;
  int particles = 0;
  int64_t frameCount = 0;   // frames drawn since the renderer was made
};

}  // namespace eng
