#pragma once
// Draws the scene's on-screen widgets (engine/ui) onto the canvas, in canvas pixels.

#include "app/desktop/Font.h"
#include "app/desktop/StreamBatch.h"

namespace engine {
class Scene;
}

namespace app {

void paintWidgets(engine::Scene& scene, StreamBatch& batch, const Font& font);

}  // namespace app
