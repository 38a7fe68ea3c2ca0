/*
 * Bakes a regular and a bold TrueType face into one single-channel atlas texture, then lays out
 * UTF-8 text as textured quads in the caller's batch. Loading fills the glyph tables and creates
 * the texture, so it needs a current GL context and must come before drawing, which does nothing
 * until the texture exists. Measuring and drawing share the same decoding, glyph lookup and
 * advances, so a measured width agrees with the drawn one.
 */
#include "app/desktop/Font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace app {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {
constexpr int kAtlas = 1024;

// A file that cannot be opened gives an empty vector, which load takes as a missing font.
std::vector<unsigned char> readAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

// The lead byte tells how many continuation bytes follow, and each of those adds six bits. For C3
// A9, extra is 1 and cp goes from 3 to 3 * 64 + 41 = 233, U+00E9.
std::vector<uint32_t> decodeUtf8(std::string_view text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    auto c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the text is caught here, before the loop below could read
    // past it. An error skips one byte only, so a valid character right after a bad byte is still
    // decoded.
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1Fu) : extra == 2 ? (c & 0x0Fu) : (c & 0x07u);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((cc >> 6) != 2) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3Fu);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

// Deleting the texture needs the GL context, so a loaded font must go before its context does.
Font::~Font() {
  if (texture_) glDeleteTextures(1, &texture_);
}

bool Font::load(std::string& error, const char* regular, const char* bold) {
  std::vector<unsigned char> data[2] = {readAll(regular), readAll(bold)};
  if (data[0].empty()) {
    error = std::string("font not found: ") + regular;
    return false;
  }
  // Without a bold file the regular face is baked twice, so both glyph tables are filled either
  // way.
  if (data[1].empty()) data[1] = data[0];
  std::vector<unsigned char> pixels(static_cast<size_t>(kAtlas) * kAtlas);
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, pixels.data(), kAtlas, kAtlas, 0, 1, nullptr)) {
    error = "font atlas: out of memory";
    return false;
  }
  stbtt_PackSetOversampling(&pack, 1, 1);
  for (int f = 0; f < 2; ++f) {
    std::vector<stbtt_packedchar> chars(kCount);
    if (!stbtt_PackFontRange(&pack, data[f].data(), 0, static_cast<float>(kBakePixels), kFirst, kCount, chars.data())) {
      error = "font atlas: glyphs do not fit";
      stbtt_PackEnd(&pack);
      return false;
    }
    glyphs_[f].clear();
    for (const stbtt_packedchar& c : chars)
      glyphs_[f].push_back({c.xoff, c.yoff, c.xoff2, c.yoff2, c.x0 / float(kAtlas), c.y0 / float(kAtlas),
                            c.x1 / float(kAtlas), c.y1 / float(kAtlas), c.xadvance});
  }
  stbtt_PackEnd(&pack);
  stbtt_fontinfo info;
  if (stbtt_InitFont(&info, data[0].data(), stbtt_GetFontOffsetForIndex(data[0].data(), 0))) {
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    ascent_ = static_cast<float>(asc) * stbtt_ScaleForPixelHeight(&info, static_cast<float>(kBakePixels));
  }
  // The texture is created only after both faces are packed, so a failed first load leaves
  // loaded() false.
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlas, kAtlas, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

// Code points outside 32 to 255, U+FFFD among them, show as '?'. A newline would too, so callers
// handle it before the lookup.
const Font::Glyph* Font::glyph(uint32_t cp, bool bold) const {
  const auto& g = glyphs_[bold ? 1 : 0];
  if (g.empty()) return nullptr;
  if (cp < kFirst || cp >= static_cast<uint32_t>(kFirst + kCount)) cp = '?';
  return &g[cp - kFirst];
}

float Font::measure(std::string_view text, float size, bool bold) const {
  float scale = size / static_cast<float>(kBakePixels), widest = 0.f, w = 0.f;
  for (uint32_t cp : decodeUtf8(text)) {
    if (cp == '\n') {
      widest = std::max(widest, w);
      w = 0.f;
      continue;
    }
    if (const Glyph* g = glyph(cp, bold)) w += g->advance * scale;
  }
  return std::max(widest, w);
}

void Font::draw(StreamBatch& batch, std::string_view text, Vec3 origin, Vec3 right, Vec3 up, float size, Vec4 color,
                TextAlign align, bool bold) const {
  if (!loaded() || size <= 0.f) return;
  float scale = size / static_cast<float>(kBakePixels);
  std::vector<uint32_t> cps = decodeUtf8(text);
  size_t lineStart = 0;
  float lineY = 0.f;
  // Using <= lets the last line end at cps.size(); lineStart then becomes size + 1 and the loop
  // stops. Empty text makes one pass that draws nothing.
  while (lineStart <= cps.size()) {
    size_t lineEnd = lineStart;
    while (lineEnd < cps.size() && cps[lineEnd] != '\n') ++lineEnd;
    float width = 0.f;
    for (size_t i = lineStart; i < lineEnd; ++i)
      if (const Glyph* g = glyph(cps[i], bold)) width += g->advance * scale;
    float pen = align == TextAlign::Left ? 0.f : align == TextAlign::Center ? -width * 0.5f : -width;
    for (size_t i = lineStart; i < lineEnd; ++i) {
      const Glyph* g = glyph(cps[i], bold);
      if (!g) continue;
      float x0 = pen + g->x0 * scale, x1 = pen + g->x1 * scale;
      float y0 = lineY - g->y1 * scale, y1 = lineY - g->y0 * scale;  // y up
      // A glyph without area, such as a space, adds no quad but still moves the pen. The baked y
      // runs down, so the quad's lower edge takes t1.
      if (x1 > x0 && y1 > y0) {
        auto at = [&](float x, float y) { return origin + right * x + up * y; };
        batch.quad(at(x0, y0), at(x0, y1), at(x1, y1), at(x1, y0), color, Fill::Glyph, {g->s0, g->t1}, {g->s1, g->t0});
      }
      pen += g->advance * scale;
    }
    lineY -= size * 1.15f;
    lineStart = lineEnd + 1;
  }
}

// At size 50 the baseline lies 18 below the centre, half of a cap height of 36. Only the first
// line is centred vertically; further lines hang below it.
void Font::drawCentered(StreamBatch& batch, std::string_view text, Vec2 centre, float size, Vec4 color,
                        bool bold) const {
  // The cap height is about 0.72 of the line height for this face.
  float baseline = centre.y - size * 0.36f;
  draw(batch, text, {centre.x, baseline, 0.f}, {1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, size, color, TextAlign::Center, bold);
}

}  // namespace app
