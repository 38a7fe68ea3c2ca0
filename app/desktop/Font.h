#pragma once
// Text from TrueType fonts (regular and bold) baked into one coverage atlas with stb_truetype.
// Text is laid out in pixels of the baked size and scaled to the size asked for; it draws along
// any two axes, so the same code writes widgets on the canvas and labels in the world.

#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/Gl.h"
#include "app/desktop/StreamBatch.h"
#include "engine/Math.h"

namespace app {

enum class TextAlign { Left, Center, Right };

class Font {
 public:
  static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  Font() = default;
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font();

  /// Bakes the atlas; false (text then draws nothing) when the font files are missing.
  bool load(std::string& error, const char* regular = kRegularPath, const char* bold = kBoldPath);
  bool loaded() const { return texture_ != 0; }
  GLuint texture() const { return texture_; }

  /// Width of one line of text at a line height of `size`.
  float measure(std::string_view text, float size, bool bold = false) const;
  /// Draws text with its baseline through `origin` (moved by the alignment), laid along `right`
  /// and `up` (unit axes), the line `size` tall. Lines break at '\n'.
  void draw(StreamBatch& batch, std::string_view text, engine::Vec3 origin, engine::Vec3 right, engine::Vec3 up,
            float size, engine::Vec4 color, TextAlign align = TextAlign::Left, bool bold = false) const;
  /// Draws text centred (both ways) on a point of the x-y plane.
  void drawCentered(StreamBatch& batch, std::string_view text, engine::Vec2 centre, float size, engine::Vec4 color,
                    bool bold = false) const;

 private:
  struct Glyph {
    float x0, y0, x1, y1;  // quad relative to the pen, y down, baked pixels
    float s0, t0, s1, t1;
    float advance;
  };
  const Glyph* glyph(uint32_t codepoint, bool bold) const;

  static constexpr int kBakePixels = 56;
  static constexpr int kFirst = 32, kCount = 224;  // Latin-1
  std::vector<Glyph> glyphs_[2];
  float ascent_ = 0.f;
  GLuint texture_ = 0;
};

/// Decodes UTF-8; malformed bytes read as U+FFFD.
std::vector<uint32_t> decodeUtf8(std::string_view text);

}  // namespace app
