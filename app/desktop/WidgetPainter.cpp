#include "app/desktop/WidgetPainter.h"

#include "engine/Scene.h"

namespace app {

void paintWidgets(engine::Scene&, StreamBatch&, const Font&) {}

}  // namespace app
