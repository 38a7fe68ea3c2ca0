// Checks a screenshot of the sandbox: a real picture (many colours, no single colour covering it),
// with the floor's green and the big box's orange in it. Prints what it found; exit 0 when good.

#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

namespace {

// Decodes the image named on the command line, puts each pixel through two colour tests and a
// coarse histogram in a single pass, then holds the resulting shares against fixed limits. Each
// failed limit prints its own message, so one run reports them all.
struct Rgb {
  float r, g, b;
};

// Ratios make hue matter more than brightness: (0.2, 0.4, 0.2) passes, while (0.35, 0.4, 0.2)
// fails because 0.35 * 1.35 = 0.47.
bool floorGreen(Rgb c) { return c.g > 0.3f && c.g > c.r * 1.35f && c.g > c.b * 1.35f; }
// For r = 0.9, g must lie between 0.27 and 0.675 and b below 0.315.
bool boxOrange(Rgb c) { return c.r > 0.55f && c.g > c.r * 0.3f && c.g < c.r * 0.75f && c.b < c.r * 0.35f; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tamblo_screenshot_check FILE.png\n");
    return 2;
  }
  int w = 0, h = 0, n = 0;
  // The final 3 forces RGB output whatever the file holds, which the i * 3 stride below relies on.
  unsigned char* px = stbi_load(argv[1], &w, &h, &n, 3);
  if (!px) {
    std::fprintf(stderr, "cannot read %s: %s\n", argv[1], stbi_failure_reason());
    return 1;
  }
  const long total = static_cast<long>(w) * h;
  long green = 0, orange = 0;
  std::set<int> colours;
  long commonest = 0;
  std::vector<long> counts(1 << 12, 0);
  for (long i = 0; i < total; ++i) {
    const unsigned char* p = px + i * 3;
    Rgb c{p[0] / 255.f, p[1] / 255.f, p[2] / 255.f};
    green += floorGreen(c);
    orange += boxOrange(c);
    // The top four bits of each channel form a key from 0 to 4095, the range of counts: (255, 128,
    // 0) gives 3968.
    int key = (p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4);
    colours.insert(key);
    commonest = std::max(commonest, ++counts[static_cast<size_t>(key)]);
  }
  stbi_image_free(px);
  const double greenShare = static_cast<double>(green) / total, orangeShare = static_cast<double>(orange) / total;
  const double commonShare = static_cast<double>(commonest) / total;
  std::printf("%dx%d: %zu colours, commonest %.1f%%, floor green %.1f%%, box orange %.2f%%\n", w, h, colours.size(),
              commonShare * 100.0, greenShare * 100.0, orangeShare * 100.0);
  bool ok = true;
  if (w < 16 || h < 16) ok = false, std::fprintf(stderr, "too small\n");
  if (colours.size() < 64 || commonShare > 0.9) ok = false, std::fprintf(stderr, "blank or nearly blank frame\n");
  if (greenShare < 0.10) ok = false, std::fprintf(stderr, "the floor's green is missing\n");
  if (orangeShare < 0.005) ok = false, std::fprintf(stderr, "the box's orange is missing\n");
  return ok ? 0 : 1;
}
