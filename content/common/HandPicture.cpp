#include "content/common/HandPicture.h"

#include "engine/Scene.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

constexpr Vec4 kSkin{1.f, 0.83f, 0.68f, 1.f};
constexpr Vec4 kSkinShade{0.86f, 0.62f, 0.5f, 1.f};
constexpr Vec4 kNail{1.f, 0.93f, 0.88f, 1.f};
constexpr Vec4 kSleeve{0.26f, 0.52f, 0.96f, 1.f};

/// One part of the hand: a block (or a disc) at `position` from the hand's centre.
void part(engine::Scene& scene, GameObject* hand, const char* name, Vec2 position, Vec2 size, Vec4 color,
          const char* sprite = "", float turn = 0.f) {
  GameObject* o = scene.createObject(name, hand);
  o->addComponent<engine::UiRect>(Vec2(0.5f), size)->setAnchoredPosition(position);
  if (turn != 0.f) o->transform().setLocalEulerAngles({0.f, 0.f, turn});
  auto* img = o->addComponent<engine::UiImage>(color);
  img->sprite = sprite;
  img->raycastTarget = false;
}

}  // namespace

GameObject* pointingHand(engine::Scene& scene, const char* name, GameObject* parent, float scale) {
  GameObject* hand = scene.createObject(name, parent);
  hand->addComponent<engine::UiRect>(Vec2(0.5f), Vec2(300.f, 420.f));
  hand->transform().setLocalScale(engine::Vec3(scale, scale, 1.f));
  // A right hand seen from its back: the index finger up the middle, the palm and the curled
  // fingers to its right, the thumb tucked in at the left, a sleeve below.
  part(scene, hand, "Sleeve", {40.f, -175.f}, {190.f, 80.f}, kSleeve);
  part(scene, hand, "PalmShade", {64.f, -64.f}, {196.f, 176.f}, kSkinShade);
  part(scene, hand, "Palm", {60.f, -60.f}, {184.f, 164.f}, kSkin);
  for (int i = 0; i < 3; ++i) {
    const float x = 48.f + 44.f * static_cast<float>(i);
    part(scene, hand, "Knuckle", {x + 2.f, 14.f}, {48.f, 48.f}, kSkinShade, "circle");
    part(scene, hand, "Curled", {x, 16.f}, {44.f, 44.f}, kSkin, "circle");
  }
  part(scene, hand, "Thumb", {-62.f, -40.f}, {56.f, 128.f}, kSkin, "", 32.f);
  part(scene, hand, "IndexShade", {4.f, 80.f}, {60.f, 200.f}, kSkinShade);
  part(scene, hand, "Index", {kHandTipX, 80.f}, {60.f, 200.f}, kSkin);
  part(scene, hand, "Tip", {kHandTipX, kHandTipY}, {60.f, 60.f}, kSkin, "circle");
  part(scene, hand, "Nail", {kHandTipX, kHandTipY - 5.f}, {32.f, 36.f}, kNail, "circle");
  return hand;
}

}  // namespace content
