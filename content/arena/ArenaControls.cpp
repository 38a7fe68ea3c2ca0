#include "content/arena/ArenaControls.h"

#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"
#include "modes/arena/RockerContralPlayer.h"
#include "modes/arena/Skill1Action.h"
#include "modes/arena/SkillCoolingManager.h"

namespace content {

namespace {

using engine::GameObject;
using engine::UiImage;
using engine::UiRect;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr Vec4 kWhite{1.f, 1.f, 1.f, 1.f};
constexpr Vec4 kShade{0.08f, 0.1f, 0.18f, 1.f};
constexpr Vec4 kDashOrange{1.f, 0.55f, 0.16f, 1.f};
constexpr Vec4 kCyan{0.35f, 0.95f, 1.f, 1.f};

GameObject* widget(engine::Scene& s, const char* name, GameObject* parent, Vec2 at, Vec2 size, Vec2 pivot = Vec2(0.5f)) {
  GameObject* o = s.createObject(name, parent);
  auto* r = o->addComponent<UiRect>(Vec2(0.f), size, pivot);
  r->setAnchoredPosition(at);
  return o;
}

/// A round image centred on its parent's pivot.
UiImage* disc(engine::Scene& s, const char* name, GameObject* parent, float d, Vec4 colour) {
  GameObject* o = s.createObject(name, parent);
  o->addComponent<UiRect>(Vec2(0.5f), Vec2(d), Vec2(0.5f));
  auto* img = o->addComponent<UiImage>(colour);
  img->sprite = "circle";
  img->raycastTarget = false;
  return img;
}

UiImage* image(GameObject* o, Vec4 colour, const char* sprite = "") {
  auto* img = o->addComponent<UiImage>(colour);
  img->sprite = sprite;
  img->raycastTarget = false;
  return img;
}

engine::UiText* text(engine::Scene& s, const char* name, GameObject* parent, Vec2 at, Vec2 size, const char* t,
                     float fontSize, Vec4 colour = kWhite) {
  GameObject* o = s.createObject(name, parent);
  o->addComponent<UiRect>(Vec2(0.5f), size, Vec2(0.5f))->setAnchoredPosition(at);
  auto* label = o->addComponent<engine::UiText>(t, fontSize);
  label->color = colour;
  return label;
}

/// The controls show only while the level is played: the start panel and the end screens have the
/// lower screen to themselves (the controls keep working: the stick still follows a finger, and the
/// pad fires nothing outside play).
class HideOffPlay : public engine::Component {
 public:
  void update() override {
    const GameStatusManager* gsm = GameStatusManager::singleton;
    const bool shown = !gsm || gsm->gameState == GameState::Play;
    if (auto* group = gameObject().getComponent<engine::CanvasGroup>()) group->alpha = shown ? 1.f : 0.f;
  }
};

PelunControl::RockerContralPlayer* buildStick(engine::Scene& s, GameObject& canvas, GameObject& rig) {
  // The base is placed by the stick itself (its rest point is a tenth of the screen in from the corner).
  GameObject* base = widget(s, "Stick", &canvas, Vec2(108.f, 192.f), Vec2(260.f));
  image(base, Vec4(1.f, 1.f, 1.f, 0.28f), "circle");
  disc(s, "Inner", base, 222.f, Vec4(kShade.x, kShade.y, kShade.z, 0.3f));
  GameObject* knob = s.createObject("SolidBallImg", base);
  knob->addComponent<UiRect>(Vec2(0.5f), Vec2(112.f), Vec2(0.5f));
  image(knob, Vec4(1.f, 1.f, 1.f, 0.92f), "knob");
  disc(s, "Dot", knob, 60.f, Vec4(kCyan.x, kCyan.y, kCyan.z, 0.9f));
  auto* stick = base->addComponent<PelunControl::RockerContralPlayer>();
  base->addComponent<engine::CanvasGroup>();
  base->addComponent<HideOffPlay>();
  stick->solidBall = knob;
  stick->CameFather = &rig;
  return stick;
}

PelunControl::Skill1Action* buildPad(engine::Scene& s, GameObject& canvas, GameObject& hero) {
  GameObject* base = widget(s, "SkillPad", &canvas, Vec2(kSkillButtonX, kSkillButtonY), Vec2(320.f));
  // The aiming ring, shown while aiming.
  GameObject* ring = s.createObject("Circle", base);
  ring->addComponent<UiRect>(Vec2(0.5f), Vec2(320.f), Vec2(0.5f));
  image(ring, Vec4(1.f, 1.f, 1.f, 0.3f), "circle");
  disc(s, "Inner", ring, 280.f, Vec4(kShade.x, kShade.y, kShade.z, 0.25f));

  // The button: an orange disc with a white rim and its name, the cool-down overlay on top.
  GameObject* button = s.createObject("skill", base);
  button->addComponent<UiRect>(Vec2(0.5f), Vec2(kSkillButtonSize), Vec2(0.5f));
  image(button, kWhite, "circle");
  disc(s, "Face", button, kSkillButtonSize - 16.f, kDashOrange);
  // Chevrons pointing ahead: the dash's mark.
  for (int i = 0; i < 2; ++i) {
    GameObject* chevron = s.createObject("Chevron", button);
    chevron->addComponent<UiRect>(Vec2(0.5f), Vec2(44.f, 44.f), Vec2(0.5f))
        ->setAnchoredPosition(Vec2(-22.f + 34.f * static_cast<float>(i), 14.f));
    chevron->transform().setLocalEulerAngles(Vec3(0.f, 0.f, 45.f));
    image(chevron, kWhite);
    GameObject* cut = s.createObject("Notch", chevron);
    cut->addComponent<UiRect>(Vec2(0.5f), Vec2(40.f, 40.f), Vec2(0.5f))->setAnchoredPosition(Vec2(-12.f, 12.f));
    image(cut, kDashOrange);
  }
  text(s, "Label", button, Vec2(0.f, -40.f), Vec2(160.f, 50.f), "DASH", 38.f);
  GameObject* cover = s.createObject("Cooling", button);
  cover->addComponent<UiRect>(Vec2(0.5f), Vec2(kSkillButtonSize), Vec2(0.5f));
  UiImage* overlay = image(cover, Vec4(kShade.x, kShade.y, kShade.z, 0.68f), "circle");
  overlay->type = engine::ImageType::Filled;
  overlay->fillMethod = engine::FillMethod::Radial360;
  overlay->fillOrigin = engine::FillOrigin::Top;
  overlay->setFillAmount(0.f);
  auto* cooling = button->addComponent<PelunControl::SkillCoolingManager>();
  cooling->coolingImage = overlay;

  // The knob, over the button while aiming.
  GameObject* knob = s.createObject("SolidBallImg", base);
  knob->addComponent<UiRect>(Vec2(0.5f), Vec2(96.f), Vec2(0.5f));
  image(knob, Vec4(1.f, 1.f, 1.f, 0.95f), "knob");
  disc(s, "Dot", knob, 50.f, kDashOrange);

  // The aim arrow: drawn from the hero outward along the aim.
  GameObject* arrow = s.createObject("MyArrow", base);
  arrow->addComponent<UiRect>(Vec2(0.5f), Vec2(250.f, 40.f), Vec2(0.f, 0.5f));
  GameObject* shaft = s.createObject("Shaft", arrow);
  shaft->addComponent<UiRect>(Vec2(0.f, 0.5f), Vec2(190.f, 22.f), Vec2(0.f, 0.5f))->setAnchoredPosition(Vec2(40.f, 0.f));
  image(shaft, Vec4(1.f, 0.92f, 0.3f, 0.9f));
  // The head: two strokes meeting at the tip.
  for (float side : {1.f, -1.f}) {
    GameObject* barb = s.createObject("Barb", arrow);
    barb->addComponent<UiRect>(Vec2(0.f, 0.5f), Vec2(70.f, 22.f), Vec2(1.f, 0.5f))->setAnchoredPosition(Vec2(246.f, 0.f));
    barb->transform().setLocalEulerAngles(Vec3(0.f, 0.f, side * 35.f));
    image(barb, Vec4(1.f, 0.92f, 0.3f, 0.95f));
  }

  auto* pad = base->addComponent<PelunControl::Skill1Action>();
  base->addComponent<engine::CanvasGroup>();
  base->addComponent<HideOffPlay>();
  pad->player = &hero;
  return pad;
}

}  // namespace

ArenaControls buildArenaControls(engine::Scene& scene, GameObject& canvas, GameObject& hero, GameObject& rig) {
  ArenaControls c;
  c.stick = buildStick(scene, canvas, rig);
  c.pad = buildPad(scene, canvas, hero);
  c.stick->skillPad = c.pad;

  // Timer and crystal counter: two dark pills across the top, right of the way back to the menu.
  GameObject* timerPill = widget(scene, "TimerPanel", &canvas, Vec2(520.f, 1830.f), Vec2(340.f, 104.f));
  image(timerPill, Vec4(kShade.x, kShade.y, kShade.z, 0.55f));
  c.timer = text(scene, "Timer", timerPill, Vec2(0.f), Vec2(340.f, 104.f), "1:00", 64.f);
  GameObject* countPill = widget(scene, "CrystalPanel", &canvas, Vec2(885.f, 1830.f), Vec2(320.f, 104.f));
  image(countPill, Vec4(kShade.x, kShade.y, kShade.z, 0.55f));
  GameObject* gem = widget(scene, "Gem", countPill, Vec2(60.f, 52.f), Vec2(54.f));
  gem->transform().setLocalEulerAngles(Vec3(0.f, 0.f, 45.f));
  image(gem, kCyan);
  c.counter = text(scene, "Counter", countPill, Vec2(36.f, 0.f), Vec2(240.f, 104.f), "0/3", 64.f);
  return c;
}

}  // namespace content
