#pragma once
// The per-frame step of the shuttling obstacles. It is tied to the screen, not to time: one step is
// screen width in pixels x 0.001 / 60 world units (0.018 on a 1080-pixel-wide screen), so a shuttle
// runs faster on a wider screen and at a higher frame rate.

namespace engine {
class Scene;
}

namespace shuttle {
/// Share of the screen width moved per frame, per pixel.
inline constexpr float kStepPerPixel = 0.001f / 60.f;
/// One shuttle step for the scene's current screen width.
float Step(const engine::Scene& scene);
}  // namespace shuttle
