#pragma once
// How a surface looks: a colour, opaque or transparent, lit or unlit, and where it is drawn in
// the frame. Materials are shared between renderers (std::shared_ptr); a renderer that needs its
// own copy takes one with Renderer::ownMaterial().

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace engine {

enum class BlendMode { Alpha, Additive };

class Material {
 public:
  /// Queues below this are drawn first, front to back where it helps; from here on, back to front.
  static constexpr int kGeometryQueue = 2000;
  static constexpr int kTransparentQueue = 3000;
  static constexpr int kFirstSortedQueue = 2500;

  Material() = default;
  explicit Material(Vec4 colour, bool transparent = false) : color(colour), transparent(transparent) {}
  static std::shared_ptr<Material> make(Vec4 colour, bool transparent = false) {
    return std::make_shared<Material>(colour, transparent);
  }

  std::string name;
  /// Linear RGBA in 0..1; alpha counts only when transparent.
  Vec4 color{1.f};
  /// Blended over what is behind it, sorted back to front, no depth writes.
  bool transparent = false;
  BlendMode blend = BlendMode::Alpha;
  /// Ignores the light (flat colour).
  bool unlit = false;
  /// Extra shine of the full look (0 matte; 0.5 glass, gold; 1 polished).
  float gloss = 0.f;
  /// Drawn from both sides.
  bool doubleSided = false;
  /// -1: from `transparent` (2000 opaque, 3000 transparent); otherwise the queue to draw in.
  int renderQueue = -1;

  int queue() const { return renderQueue >= 0 ? renderQueue : (transparent ? kTransparentQueue : kGeometryQueue); }
  /// Drawn in the sorted, blended pass.
  bool sorted() const { return transparent || queue() >= kFirstSortedQueue; }

  // Shader keywords: named switches a material carries (kept for game code; the renderer reads
  // "_EMISSION" as unlit-bright).
  void enableKeyword(std::string_view k) { keywords_.emplace(k); }
  void disableKeyword(std::string_view k) {
    auto it = keywords_.find(k);
    if (it != keywords_.end()) keywords_.erase(it);
  }
  bool isKeywordEnabled(std::string_view k) const { return keywords_.find(k) != keywords_.end(); }

 private:
  std::set<std::string, std::less<>> keywords_;
};

}  // namespace engine
