/*
 * Lays out, draws and handles presses for a settings overlay whose three values live in the store.
 * The constructor loads them, and release() changes one and writes them all back at once through
 * save(). Hit tests and drawing take their rectangles from the same button(), row() and panel(),
 * so the two cannot drift apart. Coordinates are canvas units with y growing upwards.
 */
#include "app/desktop/SettingsPanel.h"

#include <algorithm>

namespace app {

using engine::Vec2;
using engine::Vec4;

namespace {
constexpr int kRows = 4;  // sound, vibration, frame rate, close
constexpr float kButton = 96.f, kMargin = 28.f;
constexpr float kRowW = 640.f, kRowH = 120.f, kGap = 24.f;
const Vec4 kPanel{0.09f, 0.11f, 0.17f, 0.92f};
const Vec4 kRowOn{0.25f, 0.62f, 0.38f, 1.f};
const Vec4 kRowOff{0.33f, 0.35f, 0.42f, 1.f};
const Vec4 kWhite{1.f};

std::string stripSpaces(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}
}  // namespace

SettingsPanel::SettingsPanel(engine::Store& store, const std::string& productName)
    : store_(store), prefix_(stripSpaces(productName)) {
  sound_ = store_.getInt(prefix_ + "SoundOn", 1) != 0;
  vibration_ = store_.getInt(prefix_ + "VibrationOn", 1) != 0;
  // Any stored value but 30 becomes 60, so the toggle in release() only ever switches between
  // these two.
  frameRate_ = store_.getInt(prefix_ + "FrameRate", 60) == 30 ? 30 : 60;
}

void SettingsPanel::save() {
  store_.setInt(prefix_ + "SoundOn", sound_ ? 1 : 0);
  store_.setInt(prefix_ + "VibrationOn", vibration_ ? 1 : 0);
  store_.setInt(prefix_ + "FrameRate", frameRate_);
}

SettingsPanel::Box SettingsPanel::button() const {
  // Top left, beside every mode's way back to the menu (the top right holds the coin counter).
  constexpr float kLeft = 180.f;
  return {kLeft, canvas_.y - kMargin - kButton, kLeft + kButton, canvas_.y - kMargin};
}

// Row 0 is the top one and the block is centred on the canvas. At a canvas height of 1920 the rows
// take 4 * 120 + 3 * 24 = 552, so row 0 spans y 1116 to 1236 and row 3 spans 684 to 804.
SettingsPanel::Box SettingsPanel::row(int i) const {
  float total = kRows * kRowH + (kRows - 1) * kGap;
  float top = canvas_.y * 0.5f + total * 0.5f - static_cast<float>(i) * (kRowH + kGap);
  float x0 = (canvas_.x - kRowW) * 0.5f;
  return {x0, top - kRowH, x0 + kRowW, top};
}

SettingsPanel::Box SettingsPanel::panel() const {
  Box first = row(0), last = row(kRows - 1);
  // The larger margin above row 0 leaves room for the title.
  return {first.x0 - 48.f, last.y0 - 48.f, first.x1 + 48.f, first.y1 + 140.f};
}

bool SettingsPanel::press(Vec2 p) {
  // While open, a press anywhere is taken, so none reaches the game behind the overlay.
  holding_ = button().contains(p) || open_;
  return holding_;
}

bool SettingsPanel::release(Vec2 p) {
  if (!holding_) return false;
  holding_ = false;
  // Tested before the rows, so the button both opens and closes; no setting changes here, hence no
  // save.
  if (button().contains(p)) {
    open_ = !open_;
    return true;
  }
  // The press began on the button but ended elsewhere: it is still taken, without effect.
  if (!open_) return true;
  // Only the release point picks the row. A release outside the panel closes it like the last row;
  // one in a gap or on the title changes nothing.
  if (row(0).contains(p)) sound_ = !sound_;
  else if (row(1).contains(p)) vibration_ = !vibration_;
  else if (row(2).contains(p)) frameRate_ = frameRate_ == 60 ? 30 : 60;
  else if (row(3).contains(p) || !panel().contains(p)) open_ = false;
  else return true;
  save();
  return true;
}

void SettingsPanel::draw(StreamBatch& b, const Font& font) const {
  const Vec2 canvas = canvas_;
  Box bt = button();
  b.rect(bt.x0, bt.y0, bt.x1, bt.y1, Vec4(0.f, 0.f, 0.f, 0.35f), Fill::Disc);
  // Three bars: the settings sign.
  float cx = (bt.x0 + bt.x1) * 0.5f, cy = (bt.y0 + bt.y1) * 0.5f;
  for (int i = -1; i <= 1; ++i) {
    float y = cy + static_cast<float>(i) * 16.f;
    b.rect(cx - 24.f, y - 4.f, cx + 24.f, y + 4.f, kWhite);
  }
  if (!open_) return;
  b.rect(0.f, 0.f, canvas.x, canvas.y, Vec4(0.f, 0.f, 0.f, 0.45f));
  Box pn = panel();
  b.rect(pn.x0, pn.y0, pn.x1, pn.y1, kPanel);
  font.drawCentered(b, "Settings", {(pn.x0 + pn.x1) * 0.5f, pn.y1 - 80.f}, 72.f, kWhite, true);
  const std::string labels[kRows] = {std::string("Sound effects: ") + (sound_ ? "On" : "Off"),
                                     std::string("Vibration: ") + (vibration_ ? "On" : "Off"),
                                     "Frame rate: " + std::to_string(frameRate_), "Close"};
  const bool on[kRows] = {sound_, vibration_, frameRate_ == 60, false};
  for (int i = 0; i < kRows; ++i) {
    Box r = row(i);
    b.rect(r.x0, r.y0, r.x1, r.y1, i == kRows - 1 ? Vec4(0.55f, 0.3f, 0.3f, 1.f) : on[i] ? kRowOn : kRowOff);
    font.drawCentered(b, labels[i], {(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f}, 52.f, kWhite);
  }
}

}  // namespace app
