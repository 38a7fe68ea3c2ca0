#pragma once
// The scene's sun: a directional light shining along its object's +z. The renderer uses the first
// active one (RenderWorld::mainLight); ambient light is a scene setting (RenderWorld::ambient).

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class LightType { Directional };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Vec3 color{1.f, 0.96f, 0.9f};
  float intensity = 1.f;
  LightShadows shadows = LightShadows::Soft;
  /// How dark shadowed parts get, 0 (no shadow) to 1 (ambient only).
  float shadowStrength = 0.7f;

  /// World direction the light travels.
  Vec3 direction() const;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
