// The shared figure: rounded limbs and head with a face under the full look, the older box figure
// under the plain one.

#include "content/common/Figure.h"

#include <algorithm>
#include <cmath>

#include "content/common/Environment.h"
#include "content/common/RoundPart.h"
#include "content/common/ShapePart.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Renderer.h"

namespace content {

namespace {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Vec3;
using engine::Vec4;

// FigureShape::height() repeats this 0.17 as a number of its own, so change both together. With
// the default shape the head's centre is at 1.19 and the height comes to 1.34.
constexpr float kHeadAbove = 0.17f;  // head centre above the shoulders

/// A rounded part of the full-look figure: fine for the head and body, coarse for the small parts.
GameObject* shaped(GameObject& parent, const char* name, Vec3 at, Vec3 size, Vec4 colour, PrimitiveType type,
                   float gloss = 0.f) {
  // The size is measured in the parent's frame, before the parent's scale. An eye of height 0.2 is
  // therefore still fine, while a cheek of 0.13 is coarse, although both shrink with the head.
  const bool small = std::max(size.x, std::max(size.y, size.z)) < 0.2f;
  GameObject* o = type == PrimitiveType::Box
                      ? part(parent, name, at, size, colour, type)
                      : roundPart(parent, name, at, size, colour, type, small ? RoundDetail::Coarse : RoundDetail::Fine);
  if (gloss > 0.f) o->getComponent<engine::MeshRenderer>()->ownMaterial().gloss = gloss;
  return o;
}

// An unscaled joint for a limb. The limb's parts hang below its origin, so turning the pivot
// swings them about the shoulder or hip rather than about their own middles.
GameObject* pivot(GameObject& figure, const char* name, Vec3 joint) {
  GameObject* p = figure.scene().createObject(name, &figure);
  p->transform().setLocalPosition(joint);
  return p;
}

void plainFigure(GameObject& figure, const FigureColours& c, const FigureShape& s) {
  part(figure, "Hips", {0.f, s.hipHeight, 0.f}, {0.3f, 0.12f, 0.2f}, c.legs);
  // Only the position follows the shape; the height stays 0.46. With the default heights the
  // centre is at 0.8 and the box spans 0.57 to 1.03, just covering hip and shoulder joints.
  part(figure, "Torso", {0.f, 0.5f * (s.hipHeight + s.shoulderHeight), 0.f}, {0.34f, 0.46f, 0.2f}, c.body);
  GameObject* head = part(figure, "Head", {0.f, s.shoulderHeight + kHeadAbove, 0.f}, Vec3(s.headSize), c.skin,
                          PrimitiveType::Sphere);
  part(*head, "Nose", {0.f, 0.f, 0.5f}, Vec3(0.2f), c.skin);
  auto limb = [&](const char* name, Vec3 joint, float length, float thick, Vec4 colour) {
    GameObject* p = pivot(figure, name, joint);
    part(*p, "Part", {0.f, -length * 0.5f, 0.f}, {thick, length, thick}, colour);
  };
  limb("ArmL", {-s.shoulderWidth, s.shoulderHeight - 0.04f, 0.f}, s.armLength, s.armThickness, c.body);
  limb("ArmR", {s.shoulderWidth, s.shoulderHeight - 0.04f, 0.f}, s.armLength, s.armThickness, c.body);
  limb("LegL", {-s.hipWidth, s.hipHeight, 0.f}, s.legLength, s.legThickness, c.legs);
  limb("LegR", {s.hipWidth, s.hipHeight, 0.f}, s.legLength, s.legThickness, c.legs);
}

void face(GameObject& head, const FigureColours& c) {
  // In the head's frame: the head is a sphere of radius 0.5 facing +z.
  GameObject* f = head.scene().createObject("Face", &head);
  for (float side : {-1.f, 1.f}) {
    const bool left = side < 0.f;
    shaped(*f, left ? "EyeL" : "EyeR", {0.17f * side, 0.07f, 0.43f}, {0.14f, 0.2f, 0.1f}, c.eyes,
           PrimitiveType::Sphere, 0.9f);
    // Both glints are shifted by the same +0.025 rather than mirrored, as if one light made them.
    // Being unlit, they stay white on the shaded side too.
    shaped(*f, left ? "GlintL" : "GlintR", {0.17f * side + 0.025f, 0.12f, 0.47f}, Vec3(0.045f), Vec4(1.f),
           PrimitiveType::Sphere)
        ->getComponent<engine::MeshRenderer>()
        ->ownMaterial()
        .unlit = true;
    shaped(*f, left ? "CheekL" : "CheekR", {0.3f * side, -0.1f, 0.36f}, {0.13f, 0.08f, 0.05f}, c.cheeks,
           PrimitiveType::Sphere);
    // The turning of the bars stays on the bars, which leaves the cross object's own rotation free
    // for the dizzy spin and its scale free for hiding. Crosses and cheeks are built at full size;
    // FigureFace hides them when it first shows a mood that lacks them.
    GameObject* cross = f->scene().createObject(left ? "CrossL" : "CrossR", f);
    cross->transform().setLocalPosition({0.17f * side, 0.07f, 0.45f});
    for (float turn : {45.f, -45.f}) {
      GameObject* bar = part(*cross, "Bar", Vec3(0.f), {0.2f, 0.045f, 0.04f}, c.eyes);
      bar->transform().setLocalEulerAngles({0.f, 0.f, turn});
    }
  }
  shaped(*f, "Mouth", {0.f, -0.17f, 0.44f}, {0.16f, 0.05f, 0.05f}, c.mouth, PrimitiveType::Sphere, 0.4f);
  head.addComponent<FigureFace>();
}

void roundFigure(GameObject& figure, const FigureColours& c, const FigureShape& s) {
  const float mid = 0.5f * (s.hipHeight + s.shoulderHeight);
  // The extra 0.08 lets the rounded ends overlap hips and shoulders. By default this gives 1.02 -
  // 0.58 + 0.08 = 0.52, so a capsule scale of 0.26.
  const float torso = s.shoulderHeight - s.hipHeight + 0.08f;
  shaped(figure, "Hips", {0.f, s.hipHeight + 0.01f, 0.f}, {0.3f, 0.17f, 0.21f}, c.legs, PrimitiveType::Sphere);
  // A capsule is 2 tall: half the height as scale.
  shaped(figure, "Torso", {0.f, mid + 0.02f, 0.f}, {0.34f, torso * 0.5f, 0.23f}, c.body, PrimitiveType::Capsule);
  GameObject* head = shaped(figure, "Head", {0.f, s.shoulderHeight + kHeadAbove, 0.f}, Vec3(s.headSize * 1.08f),
                            c.skin, PrimitiveType::Sphere, 0.15f);
  face(*head, c);
  auto limb = [&](const char* name, Vec3 joint, float length, float thick, Vec4 colour, Vec4 end, bool foot) {
    GameObject* p = pivot(figure, name, joint);
    shaped(*p, "Part", {0.f, -length * 0.5f, 0.f}, {thick, length * 0.5f, thick}, colour, PrimitiveType::Capsule);
    if (foot)
      shaped(*p, "Shoe", {0.f, -length + 0.02f, 0.04f}, {thick * 1.2f, thick * 0.7f, thick * 1.7f}, end,
             PrimitiveType::Sphere, 0.3f);
    else
      shaped(*p, "Hand", {0.f, -length, 0.f}, Vec3(thick * 1.25f), end, PrimitiveType::Sphere);
  };
  const Vec4 shoe{0.16f, 0.16f, 0.2f, 1.f};
  // The arm is 0.04 shorter than in the plain figure because the hand is centred on its end and
  // adds its own radius: 0.40 + 0.0625 is close to the plain 0.44.
  limb("ArmL", {-s.shoulderWidth, s.shoulderHeight - 0.04f, 0.f}, s.armLength - 0.04f, s.armThickness, c.body,
       c.skin, false);
  limb("ArmR", {s.shoulderWidth, s.shoulderHeight - 0.04f, 0.f}, s.armLength - 0.04f, s.armThickness, c.body,
       c.skin, false);
  limb("LegL", {-s.hipWidth, s.hipHeight, 0.f}, s.legLength, s.legThickness, c.legs, shoe, true);
  limb("LegR", {s.hipWidth, s.hipHeight, 0.f}, s.legLength, s.legThickness, c.legs, shoe, true);
}

void setScale(GameObject* face, const char* name, Vec3 scale) {
  if (GameObject* o = face ? face->findChild(name) : nullptr) o->transform().setLocalScale(scale);
}

// Replaces the pivot's whole rotation, so angles do not add up from call to call. A missing limb
// is skipped, but the figure itself must not be null; poseFigure checks that first.
void swing(GameObject* figure, const char* name, float pitch, float roll = 0.f) {
  if (GameObject* l = figure->findChild(name)) l->transform().setLocalEulerAngles(Vec3(pitch, 0.f, roll));
}

}  // namespace

GameObject* buildFigure(GameObject& owner, const FigureColours& colours, const FigureShape& shape) {
  GameObject* figure = owner.scene().createObject("Figure", &owner);
  // The look is read once, here, so addEnvironment has to run before any figure is built; a figure
  // does not change its kind afterwards.
  if (lookEnabled(owner.scene()))
    roundFigure(*figure, colours, shape);
  else
    plainFigure(*figure, colours, shape);
  return figure;
}

void poseFigure(GameObject& owner, const FigurePose& p) {
  GameObject* figure = owner.findChild("Figure");
  if (!figure) return;
  // The pose is absolute: fields the caller leaves out go back to their defaults, which for armOut
  // means 8 degrees, not 0.
  figure->transform().setLocalPosition(Vec3(0.f, p.lift, 0.f));
  figure->transform().setLocalEulerAngles(Vec3(p.lean, 0.f, 0.f));
  swing(figure, "LegL", p.legL);
  swing(figure, "LegR", p.legR);
  // A positive roll moves a hanging limb towards +x. That is outward for the right arm, so the
  // left one takes the opposite sign.
  swing(figure, "ArmL", p.armL, -p.armOut);
  swing(figure, "ArmR", p.armR, p.armOut);
}

void setFigureMood(GameObject& owner, FigureMood mood) {
  // Only stores the mood; the face changes in FigureFace::lateUpdate. A plain figure has no
  // FigureFace, so nothing happens there.
  if (auto* f = owner.getComponentInChildren<FigureFace>(true)) f->mood = mood;
}

void FigureFace::lateUpdate() {
  if (!face_) face_ = gameObject().findChild("Face");
  GameObject* f = face_.get();
  if (!f) return;
  // This must stay ahead of the early return below, since the spin needs a new angle every frame
  // while the mood stays the same. At 540 degrees per second the crosses make one and a half turns
  // a second.
  if (mood == FigureMood::Dizzy) {
    // The crosses spin while dizzy.
    const float turn = scene().clock().time() * 540.f;
    for (const char* n : {"CrossL", "CrossR"})
      if (GameObject* c = f->findChild(n)) c->transform().setLocalEulerAngles({0.f, 0.f, turn});
  }
  // The scales are written only when the mood changes. shown_ forces the first pass: shownMood_
  // starts as Calm, so a new calm face would otherwise count as already shown and keep its cheeks
  // and crosses.
  if (shown_ && mood == shownMood_) return;
  shown_ = true;
  shownMood_ = mood;
  const Vec3 none(0.f);
  // These starting values are the calm face, and each case below changes only what differs from
  // it. The eye, glint and mouth sizes repeat those in face(), so keep the two in step.
  Vec3 eye{0.14f, 0.2f, 0.1f}, glint(0.045f), cheek(none), cross(none), mouth{0.16f, 0.05f, 0.05f};
  switch (mood) {
    case FigureMood::Calm: break;
    case FigureMood::Happy:
      // The eye keeps its width while its height drops from 0.2 to 0.04, which leaves a thin line
      // that reads as closed.
      eye = {0.14f, 0.04f, 0.08f};
      glint = none;
      cheek = {0.13f, 0.08f, 0.05f};
      mouth = {0.22f, 0.13f, 0.06f};
      break;
    case FigureMood::Dizzy:
      eye = none;
      glint = none;
      // The cross is a bare parent whose bars carry the real sizes, so 1 shows it as built and 0
      // hides it.
      cross = Vec3(1.f);
      mouth = {0.09f, 0.09f, 0.05f};
      break;
    case FigureMood::Sad:
      eye = {0.12f, 0.06f, 0.08f};
      glint = none;
      mouth = {0.14f, 0.025f, 0.05f};
      break;
  }
  setScale(f, "EyeL", eye);
  setScale(f, "EyeR", eye);
  setScale(f, "GlintL", glint);
  setScale(f, "GlintR", glint);
  setScale(f, "CheekL", cheek);
  setScale(f, "CheekR", cheek);
  setScale(f, "CrossL", cross);
  setScale(f, "CrossR", cross);
  setScale(f, "Mouth", mouth);
}

}  // namespace content
