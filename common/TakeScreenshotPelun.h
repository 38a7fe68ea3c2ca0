#pragma once
// A developer screenshot tool. It switches itself off when created and nothing in the game switches
// it on, so it does nothing in play. Enabled (a developer build clears m_IsFeatureDisable), a request
// (OnTakeScreenshotButtonPressed, or the F key going down) captures the screen to
// <saveDirectory>/<fileName><whole game seconds>.png, and on the next frame the file is read back.

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

class TakeScreenshotPelun : public engine::Component {
 public:
  std::string fileName = "Screenshot";
  /// Where the files go; empty takes the application's data directory. A setting of the developer build.
  std::string saveDirectory;
  /// The last screenshot read back (the PNG file's bytes).
  std::vector<unsigned char> m_Texture;
  bool m_TakeScreenshot = false;
  bool m_ScreenshotTaken = false;
  bool m_IsFeatureDisable = false;

  /// Writes the current frame as a PNG to the path; true on success. The desktop window installs it;
  /// without one nothing is captured.
  static std::function<bool(const std::string& path)> captureScreen;

  void OnTakeScreenshotButtonPressed() { m_TakeScreenshot = true; }
  /// The file the next capture goes to.
  std::string ScreenshotPath() const;

  void awake() override;
  void update() override;

 private:
  std::string lastPath_;
};
