/*
 * Turns a request flag into a capture, then reads the written file back into memory one update
 * later.
 */
#include "common/TakeScreenshotPelun.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Scene.h"

std::function<bool(const std::string&)> TakeScreenshotPelun::captureScreen;

void TakeScreenshotPelun::awake() { m_IsFeatureDisable = true; }

std::string TakeScreenshotPelun::ScreenshotPath() const {
  const std::string dir = saveDirectory.empty() ? scene().services().dataDir : saveDirectory;
  // The cast drops the fraction: at 12.9 s the name ends in 12, and captures within the same
  // second share one path.
  const std::string name = fileName + std::to_string(static_cast<long long>(scene().clock().time())) + ".png";
  return dir.empty() ? name : (std::filesystem::path(dir) / name).string();
}

void TakeScreenshotPelun::update() {
  if (m_IsFeatureDisable) return;
  // Handled before new requests, while lastPath_ still names the previous capture.
  if (m_ScreenshotTaken) {
    m_ScreenshotTaken = false;
    std::ifstream in(lastPath_, std::ios::binary);
    if (in) m_Texture.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (scene().input().keyDown("F")) m_TakeScreenshot = true;
  if (m_TakeScreenshot) {
    m_TakeScreenshot = false;
    lastPath_ = ScreenshotPath();
    // A failed or uninstalled capture leaves the flag clear, so no read-back follows.
    if (captureScreen && captureScreen(lastPath_)) m_ScreenshotTaken = true;
  }
}
