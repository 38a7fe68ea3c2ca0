#include "content/worm/WormAutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "content/worm/WormPieces.h"
#include "core/CoinTrigger.h"
#include "core/GameStatusManager.h"
#include "core/TapStartShow.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "modes/worm/BodySeg2.h"
#include "modes/worm/PickUpSeg.h"
#include "race/FlatGlassBreak.h"
#include "race/OverGlass.h"

namespace content {

namespace {

constexpr float kDegToRad = 3.14159265f / 180.f;
// The head's half width, and the extra room it keeps from a pane's edge.
constexpr float kHeadHalf = 0.3f;
constexpr float kPaneMargin = 0.25f;
// The finger keeps inside these screen columns; it comes down again this far from an edge.
constexpr float kFingerMin = 40.f, kFingerMax = 1040.f;
constexpr float kRepress = 160.f;
constexpr float kFingerY = 700.f;
// The steering rule's inverse: the drag in pixels per 1/60 s that gives a sideways speed.
constexpr float kTurnLinear = 0.25f, kTurnSquare = 0.05f;
// The lanes' spacing, as the lane lines show it.
constexpr float kLaneSpacing = kWormLaneWidth;
// A new line must be this much better than the one held.
constexpr float kHold = 30.f;
// No worm closes on what lies ahead faster than this, units of depth per second.
constexpr float kFastestApproach = 40.f;

GameState stateNow() {
  return GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::WaitPlay;
}

/// The main camera's worldToScreen for one frame: the camera's pose and lens read once, every point
/// then projected the same way.
class Eye {
 public:
  explicit Eye(const engine::Camera& cam)
      : cam_(cam), view_(cam.viewMatrix()), screen_(cam.screenSize()) {
    // The lens' half extent one unit out, as the camera has it.
    const float h = std::tan(glm::radians(std::clamp(cam.fieldOfView, 0.01f, 179.f)) * 0.5f);
    half_ = engine::Vec2(h * cam.aspect(), h);
  }
  engine::Vec3 toScreen(engine::Vec3 world) const {
    if (cam_.orthographic) return cam_.worldToScreen(world);
    const engine::Vec3 p = engine::Vec3(view_ * engine::Vec4(world, 1.f));
    const float d = std::fabs(p.z) < 1e-6f ? (p.z < 0.f ? -1e-6f : 1e-6f) : p.z;
    const engine::Vec3 v(p.x / (d * half_.x) * 0.5f + 0.5f, p.y / (d * half_.y) * 0.5f + 0.5f, p.z);
    return {v.x * screen_.x, v.y * screen_.y, v.z};
  }
  engine::Vec2 screenSize() const { return screen_; }

 private:
  const engine::Camera& cam_;
  engine::Mat4 view_;
  engine::Vec2 half_;
  engine::Vec2 screen_;
};

}  // namespace

void WormAutoPlayer::Restarted() {
  if (finger_) finger_->cancel();
  phase_ = Phase::WaitTap;
  frames_ = 0;
  line_ = 0.f;
  for (Piece& p : pieces_) p.lookAgain = 0;
}

void WormAutoPlayer::collectPieces() {
  WormTrack* track = WormTrack::current(scene());
  if (!track || track_.get() == &track->gameObject()) return;
  track_ = &track->gameObject();
  pieces_.clear();
  kerbs_.clear();
  for (engine::Transform* c : track->transform().children())
    if (c->gameObject().name() == "Kerb") kerbs_.emplace_back(&c->gameObject());
  // The tower's coins stand beyond the gate: only the track's pieces count.
  engine::GameObject* onTrack = track->gameObject().findChild("Pieces");
  if (!onTrack) return;
  for (auto* p : onTrack->getComponentsInChildren<PickUpSeg>()) pieces_.push_back({&p->gameObject(), Kind::Orb});
  for (auto* p : onTrack->getComponentsInChildren<CoinTrigger>()) pieces_.push_back({&p->gameObject(), Kind::Coin});
  for (auto* p : onTrack->getComponentsInChildren<FlatGlassBreak>()) pieces_.push_back({&p->gameObject(), Kind::Plate});
  for (auto* p : onTrack->getComponentsInChildren<OverGlass>()) pieces_.push_back({&p->gameObject(), Kind::Pane});
}

bool WormAutoPlayer::look(std::vector<Seen>& seen, int& segments) {
  engine::Camera* cam = engine::Camera::main(scene());
  engine::GameObject* h = head.get();
  if (!cam || !h) return false;
  const Eye eye(*cam);
  const engine::Vec2 screen = eye.screenSize();
  const float focal = 0.5f * screen.y / std::tan(0.5f * cam->fieldOfView * kDegToRad);
  // Sideways position in units from a screen point and its depth (the camera only pitches).
  auto sideOf = [&](engine::Vec3 s) { return (s.x - 0.5f * screen.x) * s.z / focal; };
  const engine::Vec3 hs = eye.toScreen(h->transform().position());
  if (hs.z <= 0.f) return false;
  const float headSide = sideOf(hs);
  // The kerbs' inner edges beside the head.
  kerbLeft_ = -1e9f;
  kerbRight_ = 1e9f;
  for (const auto& k : kerbs_)
    if (engine::GameObject* o = k.get())
      if (auto* r = o->getComponent<engine::Renderer>()) {
        const engine::Bounds b = r->bounds();
        const engine::Vec3 at = h->transform().position();
        const bool left = b.center.x < at.x;
        const float edge = sideOf(eye.toScreen(engine::Vec3(left ? b.max().x : b.min().x, at.y, at.z))) - headSide;
        if (left) kerbLeft_ = std::max(kerbLeft_, edge);
        else kerbRight_ = std::min(kerbRight_, edge);
      }
  segments = 0;
  bodyLength_ = 0.f;
  engine::Transform* chain = h->transform().parent();  // the head and its segments hang together
  for (engine::Transform* part : chain ? chain->children() : std::vector<engine::Transform*>{}) {
    if (!part->gameObject().getComponent<BodySeg2>()) continue;
    const engine::Vec3 ss = eye.toScreen(part->position());
    if (ss.z <= 0.f) continue;
    ++segments;
    bodyLength_ = std::max(bodyLength_, hs.z - ss.z);
  }
  // Pieces gone, or passed behind the camera (the run only goes forward), are forgotten.
  std::erase_if(pieces_, [](const Piece& p) { return !p.object || !p.object->activeInHierarchy(); });
  size_t kept = 0;
  for (size_t i = 0; i < pieces_.size(); ++i) {
    Piece& piece = pieces_[i];
    if (piece.lookAgain > frames_) {
      if (kept != i) pieces_[kept] = piece;
      ++kept;
      continue;
    }
    engine::GameObject* o = piece.object.get();
    const Kind kind = piece.kind;
    const engine::Vec3 centre = o->transform().position();
    const engine::Vec3 cs = eye.toScreen(centre);
    if (cs.z <= 0.f) continue;  // passed
    Piece& seenPiece = pieces_[kept];
    if (kept != i) seenPiece = piece;
    ++kept;
    if (kind == Kind::Coin)
      if (auto* c = o->getComponent<CoinTrigger>(); c && c->IfPickCoin()) continue;
    if (kind == Kind::Plate)
      if (auto* p = o->getComponent<FlatGlassBreak>(); p && p->ifBroken) continue;
    if (cs.x < 0.f || cs.x > screen.x || cs.y < 0.f || cs.y > screen.y) continue;
    const float ahead = cs.z - hs.z;
    if (ahead > lookAhead) {
      // Far ahead: it cannot come within reach sooner than at a run faster than any worm's.
      const float frames = (ahead - lookAhead) / kFastestApproach / std::max(scene().clock().deltaTime(), 1e-3f);
      seenPiece.lookAgain = frames_ + static_cast<int>(std::min(frames, 600.f));
      continue;
    }
    // Glass beside the body still matters: the body follows the head's track.
    const float behind = kind == Kind::Pane ? bodyLength_ + 0.5f : 1.f;
    if (ahead < -behind) continue;
    // Its width on the screen, from what is drawn (once: the pieces keep their size).
    if (seenPiece.halfWidth < 0.f) {
      seenPiece.halfWidth = 0.25f;
      for (auto* r : o->getComponentsInChildren<engine::Renderer>()) {
        const engine::Bounds b = r->bounds();
        const engine::Vec3 l = eye.toScreen(engine::Vec3(b.min().x, centre.y, centre.z));
        const engine::Vec3 rr = eye.toScreen(engine::Vec3(b.max().x, centre.y, centre.z));
        seenPiece.halfWidth = std::max(seenPiece.halfWidth, 0.5f * (sideOf(rr) - sideOf(l)));
      }
    }
    seen.push_back({kind, sideOf(cs) - headSide, seenPiece.halfWidth, ahead});
  }
  pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(kept), pieces_.end());
  return true;
}

float WormAutoPlayer::chooseLine(const std::vector<Seen>& seen, int segments) {
  // Candidate lines: the sideways places the pieces stand at (the lanes), and straight on.
  // Candidate lines: straight on, the sideways places the pieces stand at, and the lanes beside
  // them (the lane lines on the track show their spacing), between the kerbs.
  std::vector<float> lines;
  auto add = [&](float l) {
    if (l < kerbLeft_ + kHeadHalf + 0.05f || l > kerbRight_ - kHeadHalf - 0.05f) return;
    for (float m : lines)
      if (std::abs(l - m) < 0.25f) return;
    lines.push_back(l);
  };
  for (const Seen& s : seen)
    for (float k : {0.f, -1.f, 1.f, -2.f, 2.f}) add(s.side + k * kLaneSpacing);
  add(0.f);
  if (lines.empty()) lines.push_back(0.f);
  auto cost = [&](float line) {
    float c = 1.5f * std::abs(line);
    for (const Seen& s : seen) {
      const float far = std::max(s.ahead, 0.f) / 5.f;
      const float weight = 1.f / (1.f + far * far);
      const bool onLine = std::abs(s.side - line) < s.halfWidth + kHeadHalf;
      // On the way across: a pane between here and the line, close ahead.
      // (or one the body has not yet passed, which it would cut across).
      const bool crossed = s.ahead < 1.2f + 0.8f * std::abs(line) && s.ahead > -bodyLength_ - 0.5f &&
                           std::min(0.f, line) - kHeadHalf < s.side + s.halfWidth &&
                           std::max(0.f, line) + kHeadHalf > s.side - s.halfWidth;
      switch (s.kind) {
        case Kind::Pane:
          if (s.ahead > -0.3f && std::abs(s.side - line) < s.halfWidth + kHeadHalf + kPaneMargin) c += 1000.f * weight;
          if (crossed) c += 600.f;
          break;
        case Kind::Plate:
          // With the head alone a plate ends the run, as a pane does.
          if (onLine) c += (segments <= 1 ? 1000.f : segments <= 2 ? 200.f : segments <= 5 ? 40.f : 8.f) * weight;
          break;
        case Kind::Orb:
          if (onLine) c -= 25.f * weight;
          break;
        case Kind::Coin:
          if (onLine) c -= 4.f * weight;
          break;
      }
    }
    return c;
  };
  // The line it holds (where it was, less the way come since) wins ties.
  float best = 0.f, bestCost = 1e30f;
  for (float l : lines) {
    const float c = cost(l) - (std::abs(l - line_) < 0.5f ? kHold : 0.f);
    if (c < bestCost) {
      best = l;
      bestCost = c;
    }
  }
  return best;
}

void WormAutoPlayer::steer(float sideways) {
  const float dt = scene().clock().deltaTime();
  // The drag per frame that gives this sideways speed (the head's rule read backwards).
  const float v = std::min(std::abs(sideways), 15.f);
  const float d60 = (-kTurnLinear + std::sqrt(kTurnLinear * kTurnLinear + 4.f * kTurnSquare * 60.f * v)) / (2.f * kTurnSquare);
  float d = d60 * dt * 60.f * (sideways < 0.f ? -1.f : 1.f);
  if (std::abs(d) < 1.2f) d = std::abs(d) < 0.4f ? 0.f : (d < 0.f ? -1.2f : 1.2f);
  if (!finger_->down() && !finger_->busy()) {
    finger_->press(engine::Vec2(sideways < 0.f ? kFingerMax - kRepress : kFingerMin + kRepress, kFingerY));
    return;
  }
  if (!finger_->down()) return;  // the press is on its way
  const float x = finger_->position().x + d;
  if (x < kFingerMin || x > kFingerMax) {
    finger_->release();
    return;
  }
  if (d != 0.f) finger_->dragTo(engine::Vec2(x, kFingerY), 1);
}

void WormAutoPlayer::update() {
  if (!finger_) finger_.emplace(scene().input());
  ++frames_;
  collectPieces();
  const GameState state = stateNow();
  switch (phase_) {
    case Phase::WaitTap:
      if (frames_ >= tapDelayFrames && state == GameState::WaitPlay && !finger_->busy()) {
        finger_->tap(engine::Vec2(540.f, 800.f));
        phase_ = Phase::Tapping;
      }
      break;
    case Phase::Tapping:
      if (state == GameState::Play && !finger_->busy()) phase_ = Phase::Steering;
      if (state == GameState::WaitPlay && !finger_->busy() && frames_ > tapDelayFrames + 30) phase_ = Phase::WaitTap;
      break;
    case Phase::Steering: {
      if (state != GameState::Play) {
        if (finger_->down()) finger_->release();
        break;
      }
      std::vector<Seen> seen;
      int segments = 1;
      if (!look(seen, segments)) break;
      line_ = chooseLine(seen, segments);
      const float error = std::abs(line_) < 0.06f ? 0.f : line_;
      const float sideways = std::clamp(steerGain * error, -15.f, 15.f);
      steer(sideways);
      // Next frame the chosen line lies this much nearer.
      line_ -= sideways * scene().clock().deltaTime();
      break;
    }
  }
  finger_->update();
}

}  // namespace content
