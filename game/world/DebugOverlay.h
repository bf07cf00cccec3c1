#pragma once

namespace game {

// Whether the debug overlay (the F3 inspector of the window's UI renderer) is
// showing this frame. The path markers of traffic and pedestrians draw only
// then, the way editor gizmos draw only in the editor: never in play, never
// headless.
//
// The UI renderer draws as an overlay of the render system, out of reach of
// game code, so the answer follows the same F3 presses the inspector toggles
// on (in the window only); if the renderer ever runs as an engine system,
// its own flag is asked instead.
class DebugOverlay {
 public:
  // Looked up once a frame.
  static bool Visible();
};

}  // namespace game
