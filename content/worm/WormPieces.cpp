// The worm, its track pieces and the level templates.

#include "content/worm/WormPieces.h"

#include <memory>
#include <string>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "content/common/ShapePart.h"
#include "content/race/TowerContent.h"
#include "content/worm/WormLook.h"
#include "content/worm/WormTower.h"
#include "core/CoinRotate.h"
#include "core/Level.h"
#include "engine/Scene.h"
#include "engine/SceneSystem.h"
#include "engine/agents/JointDrive.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "modes/worm/BodySeg1.h"
#include "modes/worm/BodySeg2.h"
#include "modes/worm/Bodyseg2True2.h"
#include "modes/worm/PickUpSeg.h"
#include "modes/worm/SnakeHeadSegment.h"
#include "modes/worm/TailSegment.h"
#include "modes/worm/TouchControlWorm.h"
#include "modes/worm/WormBodyManager.h"
#include "race/BreakableObject.h"
#include "race/FlatGlassBreak.h"
#include "race/OverGlass.h"
#include "race/PodiumWin.h"

namespace content {

namespace {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Vec3;
using engine::Vec4;

// Beads: a little wider than their spacing, so the chain reads as one body.
constexpr float kBeadSize = 0.44f;
// The collider is smaller than the drawn bead: 0.16 against half of 0.44, which is 0.22. Two
// colliders still span 0.32 over a spacing of 0.3 (twice the joint's anchor), so neighbours
// overlap a little. That works only because setUpWormLayers keeps the worm's layer from meeting
// itself.
constexpr float kBeadRadius = 0.16f;
constexpr float kBeadMass = 0.3f;
constexpr float kBeadDrag = 0.5f;
constexpr float kBeadAngularDrag = 0.5f;
// About 27 beads of 0.3 weigh as much as the head. Raising the bead mass or lowering this one
// makes a long chain drag on the head sooner.
constexpr float kHeadMass = 8.f;
constexpr float kJointSwing = 30.f;  // degrees each way
// The track.
constexpr float kTrackHalfWidth = 1.5f * kWormLaneWidth + 0.1f;
// Height of the kerb's top above the track. Its box also reaches 0.1 below the surface, so no gap
// shows along the edge.
constexpr float kKerbHeight = 0.35f;
// Must agree with the start ground in buildWormScene: that box is centred at z -14 and 12 long, so
// it ends at z -8, just where the track begins.
constexpr float kTrackBehind = 8.f;
constexpr float kTrackBeyondGate = 14.f;
// The glass tower stands this far beyond the gate.
constexpr float kTowerBeyondGate = 3.f;

const Vec4 kHeadGreen{0.36f, 0.78f, 0.3f, 1.f};
const Vec4 kBeadA{0.46f, 0.85f, 0.32f, 1.f};
const Vec4 kBeadB{0.98f, 0.8f, 0.25f, 1.f};
const Vec4 kOrbPink{0.98f, 0.36f, 0.62f, 1.f};
const Vec4 kPlateGlass{0.62f, 0.88f, 1.f, 1.f};
const Vec4 kPaneGlass{0.45f, 0.7f, 1.f, 0.7f};
const Vec4 kPaneFrame{0.9f, 0.25f, 0.25f, 1.f};

// With Minimum the smaller friction of the two touching surfaces counts, so this zero holds
// against ground that has friction of its own. The worm's sideways hold then comes from BeadGrip,
// not from contact.
engine::PhysicMaterial slippery() {
  engine::PhysicMaterial m;
  m.staticFriction = m.dynamicFriction = 0.f;
  m.frictionCombine = engine::PhysicMaterialCombine::Minimum;
  return m;
}

/// A track piece's volume starts out of the physics world; WormWake brings it in as the worm nears.
template <class C>
C* sleeping(C* collider) {
  // Returns the collider so that the caller can go on to make it a trigger in the same statement.
  // The finish gate's volume does not pass through here and is live from the start.
  collider->setEnabled(false);
  return collider;
}

// A layer belongs to one object and is not inherited, hence the walk down the tree. Only children
// present at the call are reached; one added later keeps its own layer.
void layerAll(GameObject& o, int layer) {
  o.setLayer(layer);
  for (engine::Transform* c : o.transform().children()) layerAll(c->gameObject(), layer);
}

struct BeadColours {
  std::shared_ptr<engine::Material> a = engine::Material::make(kBeadA);
  std::shared_ptr<engine::Material> b = engine::Material::make(kBeadB);
};
// Made on the first call and kept until the program ends, so all beads share the same two
// materials instead of making a pair each. Changing one of them recolours every bead that shows
// it.
const BeadColours& beadColours() {
  static const BeadColours c;
  return c;
}

void buildBurst(GameObject& root) {
  root.setName("BeadBurst");
  auto* fx = root.addComponent<engine::ParticleSystem>();
  fx->duration = 0.6f;
  // No steady stream: all 16 bits leave at time 0. The longest-lived last 0.8 s, a little beyond
  // the 0.6 s duration.
  fx->rateOverTime = 0.f;
  fx->bursts = {{0.f, 16}};
  fx->startLifetime = {0.4f, 0.8f};
  fx->startSpeed = {2.f, 4.5f};
  fx->startSize = {0.08f, 0.16f};
  fx->randomColors = {kBeadA, kBeadB, Vec4(1.f)};
  fx->shape = engine::EmitterShape::Sphere;
  fx->radius = 0.15f;
  fx->gravityModifier = 0.8f;
  fx->look = engine::ParticleLook::Disc;
}

/// A bead of the chain: body, collider, a joint to the segment in front that keeps the spacing and
/// lets the chain bend about 30 degrees per bead.
template <class Marker>
void buildBead(GameObject& root, float size) {
  // The three chain templates differ only in the Marker component and the drawn size. Body,
  // collider and joint are the same for each, so the spacing does not change at the tail.
  root.setName("WormSegment");
  root.setLayer(kWormBodyLayer);
  auto* body = root.addComponent<engine::Rigidbody>();
  body->setMass(kBeadMass);
  // Lightly damped along the chain; BeadGrip takes the sideways slip.
  body->setDrag(kBeadDrag);
  body->setAngularDrag(kBeadAngularDrag);
  // Beads roll along on the ground at the head's pace: plain collision detection serves.
  body->setCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
  root.addComponent<engine::SphereCollider>(kBeadRadius)->setMaterial(slippery());
  auto* joint = root.addComponent<engine::ConfigurableJoint>();
  joint->setAnchor(Vec3(0.f, 0.15f, 0.f));  // halfway to the segment in front (the bead's up)
  // With all three linear axes locked the anchor cannot part from the segment in front, so only
  // the angles give. The joint gets no partner here, since a template cannot know which segment it
  // will follow.
  joint->setLinearMotion(engine::ConfigurableJointMotion::Locked, engine::ConfigurableJointMotion::Locked,
                         engine::ConfigurableJointMotion::Locked);
  joint->setAngularMotion(engine::ConfigurableJointMotion::Limited, engine::ConfigurableJointMotion::Limited,
                          engine::ConfigurableJointMotion::Limited);
  // At 30 degrees per joint a quarter turn takes at least three beads. A wider limit lets the
  // chain fold more sharply, a narrower one makes it stiffer behind a quick drag.
  joint->setAngularXLimits(-kJointSwing, kJointSwing);
  joint->setAngularYLimit(kJointSwing);
  joint->setAngularZLimit(kJointSwing);
  root.addComponent<BodySeg2>();
  root.addComponent<Marker>();
  // The size goes on this child and not on the root, so the collider radius and the joint anchor
  // stay in unscaled units. BeadLook finds the child by its name and can bob it without moving the
  // body.
  GameObject* bead = part(root, "Bead", Vec3(0.f), Vec3(size), kBeadA, PrimitiveType::Sphere);
  bead->setLayer(kWormBodyLayer);
  root.addComponent<BeadGrip>();
  auto* look = root.addComponent<BeadLook>();
  look->odd = beadColours().a;
  look->even = beadColours().b;
  // The burst template has to be registered before a bead is built, which is why buildWorm adds it
  // ahead of the bead templates.
  look->burst = root.scene().findTemplate("WormBeadBurst");
}

void buildHead(GameObject& head) {
  head.setTag("Player");
  head.setLayer(kWormBodyLayer);
  auto* body = head.addComponent<engine::Rigidbody>();
  body->setMass(kHeadMass);  // the chain it tows hardly holds it back
  // Keeps the face looking down the track: a free sphere would be turned by contacts and by the
  // pull of the first joint.
  body->setFreezeRotation(true);
  head.addComponent<engine::SphereCollider>(kWormHeadRadius)->setMaterial(slippery());
  head.addComponent<SnakeHeadSegment>();
  // The head carries the same segment component as the beads, so code that walks the chain by
  // BodySeg2 meets it too.
  head.addComponent<BodySeg2>();
  part(head, "Skull", Vec3(0.f), Vec3(2.f * kWormHeadRadius), kHeadGreen, PrimitiveType::Sphere);
  for (float side : {-1.f, 1.f}) {
    GameObject* eye = part(head, side < 0.f ? "EyeL" : "EyeR", Vec3(0.13f * side, 0.14f, 0.2f), Vec3(0.2f),
                           Vec4(1.f), PrimitiveType::Sphere);
    // Placed in the eye's own scale: 0.32 of an eye 0.2 wide is 0.064 forward, and the pupil is
    // 0.1 across. It pokes out of the white just enough to be seen.
    part(*eye, "Pupil", Vec3(0.f, 0.05f, 0.32f), Vec3(0.5f), Vec4(0.08f, 0.08f, 0.1f, 1.f), PrimitiveType::Sphere);
    // A feeler above each eye.
    GameObject* feeler = part(head, "Feeler", Vec3(0.09f * side, 0.36f, 0.02f), Vec3(0.04f, 0.2f, 0.04f), kHeadGreen,
                              PrimitiveType::Capsule);
    // The side's sign mirrors the roll, so both feelers lean outward and slightly back, toward the
    // tips placed below.
    feeler->transform().setLocalEulerAngles(Vec3(-15.f, 0.f, -20.f * side));
    part(head, "FeelerTip", Vec3(0.13f * side, 0.47f, 0.f), Vec3(0.08f), kOrbPink, PrimitiveType::Sphere);
  }
  part(head, "Mouth", Vec3(0.f, -0.06f, 0.27f), Vec3(0.22f, 0.04f, 0.08f), Vec4(0.55f, 0.1f, 0.15f, 1.f),
       PrimitiveType::Sphere);
  head.addComponent<HeadLook>();
}

void buildOrb(GameObject& root) {
  root.setName("PickUpOrb");
  root.setLayer(kWormPieceLayer);
  // The volume is wider than the drawn orb, 0.42 against 0.23 in radius, so a near miss still
  // picks it up.
  sleeping(root.addComponent<engine::SphereCollider>(0.42f))->setIsTrigger(true);
  root.addComponent<PickUpSeg>();
  GameObject* glow = part(root, "Glow", Vec3(0.f), Vec3(0.46f), kOrbPink, PrimitiveType::Sphere);
  // The bob sits on the child, so the trigger on the root stays where the layout put it.
  glow->addComponent<PieceBob>();
  part(*glow, "Shine", Vec3(-0.18f, 0.2f, -0.3f), Vec3(0.3f), Vec4(1.f, 0.85f, 0.92f, 1.f), PrimitiveType::Sphere);
}

/// A glass plate standing across a lane: the first worm segment through it breaks it.
void buildPlate(GameObject& root) {
  const TowerTemplates t = towerTemplates(root.scene());
  root.setName("GlassPlate");
  root.setLayer(kWormPieceLayer);
  // Deeper than the glass inside it: this volume reaches 0.25 to each side and the pane's only
  // 0.06. A segment therefore enters this one 0.19 before it touches the glass.
  sleeping(root.addComponent<engine::BoxCollider>(Vec3(1.15f, 0.7f, 0.5f)))->setIsTrigger(true);
  root.addComponent<FlatGlassBreak>();
  GameObject* glass = root.scene().createObject("Glass", &root);
  glass->setLayer(kWormPieceLayer);
  // The scale shrinks all that hangs below: 2.4 by 0.84 becomes about 1.10 by 0.55. With the root
  // placed at height 0.28, the glass stands on the track.
  glass->transform().setLocalScale(Vec3(0.46f, 0.66f, 1.f));  // the tower's pane, a lane wide
  part(*glass, BreakableObject::kObjectName, Vec3(0.f), Vec3(2.4f, 0.84f, 0.12f), kPlateGlass);
  part(*glass, "Frame", Vec3(0.f, 0.44f, 0.f), Vec3(2.5f, 0.08f, 0.16f), Vec4(1.f));
  // A still plate needs no body of its own: its volume stays put until the break removes it.
  sleeping(glass->addComponent<engine::BoxCollider>(Vec3(2.4f, 0.84f, 0.12f)))->setIsTrigger(true);
  auto* breakable = glass->addComponent<BreakableObject>();
  breakable->fragments = t.shards;
  breakable->breakParticles = t.sparkle;
}

/// A tall glass pane: touching it ends the run.
void buildPane(GameObject& root) {
  root.setName("GlassPane");
  root.setLayer(kWormPieceLayer);
  // Covers the glass but not the full posts: they reach 0.56 from the middle and the volume 0.5,
  // so brushing the outer edge of a post does not end the run.
  sleeping(root.addComponent<engine::BoxCollider>(Vec3(1.f, 2.4f, 0.2f)))->setIsTrigger(true);
  root.addComponent<OverGlass>();
  part(root, "Glass", Vec3(0.f), Vec3(1.f, 2.4f, 0.1f), kPaneGlass);  // see-through: alpha below 1
  part(root, "Top", Vec3(0.f, 1.2f, 0.f), Vec3(1.08f, 0.1f, 0.14f), kPaneFrame);
  part(root, "PostL", Vec3(-0.5f, 0.f, 0.f), Vec3(0.12f, 2.4f, 0.16f), kPaneFrame);
  part(root, "PostR", Vec3(0.5f, 0.f, 0.f), Vec3(0.12f, 2.4f, 0.16f), kPaneFrame);
  part(root, "Stripe", Vec3(0.f, -0.3f, 0.f), Vec3(1.f, 0.12f, 0.12f), Vec4(1.f, 1.f, 1.f, 1.f));
}

void buildGate(GameObject& root, float z) {
  GameObject* gate = root.scene().createObject("FinishGate", &root);
  gate->transform().setLocalPosition(Vec3(0.f, 0.f, z));
  for (float side : {-1.f, 1.f}) part(*gate, "Post", Vec3(side * (kTrackHalfWidth + 0.2f), 1.5f, 0.f), Vec3(0.3f, 3.f, 0.3f), Vec4(1.f));
  for (int i = 0; i < 8; ++i) {
    // Eight boards share the span between the middles of the posts. The half centres each board in
    // its eighth: board 0 sits a sixteenth of the span from the left end, board 7 a sixteenth from
    // the right.
    const float x = -kTrackHalfWidth - 0.2f + (2.f * kTrackHalfWidth + 0.4f) * (static_cast<float>(i) + 0.5f) / 8.f;
    part(*gate, "Check", Vec3(x, 3.f, 0.f), Vec3((2.f * kTrackHalfWidth + 0.4f) / 8.f, 0.5f, 0.12f),
         i % 2 ? Vec4(0.1f, 0.1f, 0.1f, 1.f) : Vec4(1.f));
  }
  GameObject* volume = root.scene().createObject("WinVolume", gate);
  volume->setLayer(kWormPieceLayer);
  // Centred 1 beyond the gate and 1.6 deep, so it runs from 0.2 to 1.8 past the posts. The win
  // comes just after the gate and before the tower, which stands at 3.
  volume->transform().setLocalPosition(Vec3(0.f, 1.f, 1.f));
  volume->addComponent<engine::BoxCollider>(Vec3(2.f * kTrackHalfWidth, 2.f, 1.6f))->setIsTrigger(true);
  volume->addComponent<PodiumWin>();
}

}  // namespace

void setUpWormLayers(engine::Scene& scene) {
  scene.setLayerName(kWormGroundLayer, "Ground");
  scene.setLayerName(kWormBodyLayer, "Player");
  scene.setLayerName(kWormPieceLayer, "WormPieces");
  auto& physics = scene.system<engine::PhysicsWorld>();
  // Neighbouring colliders overlap at the joint's spacing. If they met, contacts would push apart
  // what the joints hold together. It also lets a bent worm pass through itself.
  physics.setLayersCollide(kWormBodyLayer, kWormBodyLayer, false);
  physics.setLayersCollide(kWormBodyLayer, 0, false);  // loose shards and the tower's glass
  // Shards of the tower's glass burst and fade through one another (they still land on the track).
  physics.setLayersCollide(0, 0, false);
  // Every bead rests on the track's box and brushes the glass volumes: the direct sphere-box test
  // finds those contacts at a fraction of the general convex test's work.
  static btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
  // The swapped flag tells Bullet that the box comes first in the pair. The dispatcher keeps only
  // a pointer to these objects, so they are static and outlive any scene.
  static btSphereBoxCollisionAlgorithm::CreateFunc boxSphere = [] {
    btSphereBoxCollisionAlgorithm::CreateFunc f;
    f.m_swapped = true;
    return f;
  }();
  // Registration exists only on Bullet's concrete dispatcher. With another kind the cast gives
  // null and the general test stays in use.
  if (auto* dispatcher = dynamic_cast<btCollisionDispatcher*>(physics.bullet().getDispatcher())) {
    // The table is looked up by the ordered pair of shape types, so both orders need an entry.
    dispatcher->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
    dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
  }
}

namespace {
// The pointers are not owned. A track adds itself in awake and takes itself out in onDestroy, so
// the list holds tracks in the order they woke.
class WormTracks : public engine::SceneSystem {
 public:
  using SceneSystem::SceneSystem;
  std::vector<WormTrack*> tracks;
};
}  // namespace

void WormTrack::awake() { scene().system<WormTracks>().tracks.push_back(this); }

// Erasing keeps the order of the rest, which current() relies on to find the newest.
void WormTrack::onDestroy() { std::erase(scene().system<WormTracks>().tracks, this); }

WormTrack* WormTrack::current(engine::Scene& scene) {
  const auto& tracks = scene.system<WormTracks>().tracks;
  // Searched from the newest back. A track marked for removal stays listed until its onDestroy
  // runs, so it is passed over: with A then B listed and B going, the answer is A; with both going
  // it is null.
  for (auto it = tracks.rbegin(); it != tracks.rend(); ++it)
    if (!(*it)->gameObject().isDestroying()) return *it;
  return nullptr;
}

WormBodyManager* buildWorm(engine::Scene& scene) {
  if (!scene.findTemplate("WormBeadBurst")) scene.addTemplate({"WormBeadBurst", buildBurst});
  const engine::Template* body1 = scene.addTemplate({"WormBody1", [](GameObject& r) { buildBead<BodySeg1>(r, kBeadSize); }});
  const engine::Template* body2 =
      scene.addTemplate({"WormBody2", [](GameObject& r) { buildBead<Bodyseg2True2>(r, kBeadSize); }});
  const engine::Template* tail = scene.addTemplate({"WormTail", [](GameObject& r) { buildBead<TailSegment>(r, 0.34f); }});

  GameObject* root = scene.createObject("Worm");
  // The parent of the worm's segments. runWorm takes its child count as the worm's length, head
  // included, and the win camera follows it, so other objects should not be hung here.
  GameObject* base = scene.createObject("WormBase", root);
  GameObject* head = scene.createObject("WormHead", base);
  // One radius up, so the head just touches the track's surface at height 0. kHeadStart in the
  // scene file repeats this position for the camera and must change with it.
  head->transform().setPosition(Vec3(0.f, kWormHeadRadius, 0.f));
  buildHead(*head);
  scene.createObject("Steering", root)->addComponent<TouchControlWorm>();
  root->addComponent<engine::agents::JointDrive>();
  auto* worm = root->addComponent<WormBodyManager>();
  worm->WormBase = base;
  worm->WormHead = head;
  // The manager is handed templates, not beads: this function itself places only the head below
  // the base.
  worm->Body1 = body1;
  worm->Body2 = body2;
  worm->Tail = tail;
  scene.createObject("WormBursts")->addComponent<WormBursts>();
  return worm;
}

void buildWormTrack(GameObject& root, const WormLayout& layout) {
  engine::Scene& s = root.scene();
  root.addComponent<WormTrack>()->finishZ = layout.finishZ;
  const float length = layout.finishZ + kTrackBehind + kTrackBeyondGate;
  // With the finish at 100 the length is 122 and the middle 53, so the track runs from -8 to 114,
  // which is 14 past the gate.
  const float middle = -kTrackBehind + 0.5f * length;
  GameObject* ground = part(root, "Track", Vec3(0.f, -0.25f, middle), Vec3(2.f * kTrackHalfWidth, 0.5f, length),
                            Vec4(0.55f, 0.42f, 0.68f, 1.f));
  ground->setTag("Ground");
  ground->setLayer(kWormGroundLayer);
  // A unit box, because the part's scale already stretches it to the track's size. The same holds
  // for the kerbs.
  ground->addComponent<engine::BoxCollider>(Vec3(1.f));
  // Lane lines, one long strip each.
  for (float x : {-0.5f * kWormLaneWidth, 0.5f * kWormLaneWidth})
    part(root, "LaneLine", Vec3(x, 0.005f, middle), Vec3(0.05f, 0.01f, length), Vec4(0.7f, 0.6f, 0.82f, 1.f));
  for (float side : {-1.f, 1.f}) {
    // Half the kerb's width is 0.15, so its inner face lies exactly on the track's edge. In height
    // it spans from -0.1 to 0.35.
    GameObject* kerb = part(root, "Kerb", Vec3(side * (kTrackHalfWidth + 0.15f), 0.5f * kKerbHeight - 0.05f, middle),
                            Vec3(0.3f, kKerbHeight + 0.1f, length), Vec4(1.f, 0.95f, 0.9f, 1.f));
    kerb->setTag("Ground");
    kerb->setLayer(kWormGroundLayer);
    kerb->addComponent<engine::BoxCollider>(Vec3(1.f));
  }

  const engine::Template* orb = s.findTemplate("WormOrb");
  // Each level's track comes through here, so a template already added under this name is used
  // again. The plate and the pane do the same.
  if (!orb) orb = s.addTemplate({"WormOrb", buildOrb});
  const engine::Template* plate = s.findTemplate("WormPlate");
  if (!plate) plate = s.addTemplate({"WormPlate", buildPlate});
  const engine::Template* pane = s.findTemplate("WormPane");
  if (!pane) pane = s.addTemplate({"WormPane", buildPane});
  const TowerTemplates tower = towerTemplates(s);
  GameObject* pieces = s.createObject("Pieces", &root);
  for (const WormPiece& p : layout.pieces) {
    const float x = wormLaneX(p.lane);
    switch (p.kind) {
      case WormPiece::Kind::Orb:
        s.instantiate(*orb, Vec3(x, 0.4f, p.z), engine::kIdentity, &pieces->transform());
        break;
      case WormPiece::Kind::Coin: {
        // The tower's coin, with a volume a worm segment runs into.
        GameObject* coin = s.instantiate(*tower.coin, Vec3(x, 0.45f, p.z), engine::kIdentity, &pieces->transform());
        // The layer and the volume go on this copy, not on the template, which belongs to the
        // tower as well. On layer 0 the coin would never meet the worm, as setUpWormLayers
        // switches that pair off.
        coin->setLayer(kWormPieceLayer);
        sleeping(coin->addComponent<engine::SphereCollider>(0.4f))->setIsTrigger(true);
        break;
      }
      case WormPiece::Kind::Plate:
        // buildPlate sets the layer on the root and the glass object only; this brings the parts
        // below them along.
        layerAll(*s.instantiate(*plate, Vec3(x, 0.28f, p.z), engine::kIdentity, &pieces->transform()), kWormPieceLayer);
        break;
      case WormPiece::Kind::Pane:
        // Half the pane's height of 2.4, so its foot stands on the track.
        s.instantiate(*pane, Vec3(x, 1.2f, p.z), engine::kIdentity, &pieces->transform());
        break;
    }
  }
  buildGate(root, layout.finishZ);
  // Beyond the gate, the race's glass tower: the bonus flats the worm flies into.
  GameObject* towerRoot = s.createObject("GlassTower", &root);
  // The track reaches 14 past the gate and the tower starts at 3, so 11 units of ground lie beyond
  // its front.
  towerRoot->transform().setLocalPosition(Vec3(0.f, 0.f, layout.finishZ + kTowerBeyondGate));
  auto* builder = towerRoot->addComponent<WormTower>();
  builder->flatTemplate = tower.flat;
  builder->lastFlatTemplate = tower.lastFlat;
}

std::vector<const engine::Template*> wormLevelTemplates(engine::Scene& scene) {
  std::vector<const engine::Template*> out;
  for (int level = 1; level <= kWormLayouts; ++level) {
    const std::string name = "WormLevel" + std::to_string(level);
    // Looked up by name first, so a second call returns the same templates instead of adding them
    // again.
    const engine::Template* t = scene.findTemplate(name);
    if (!t)
      t = scene.addTemplate({name, [level](GameObject& root) {
                               // The builder may run long after the loop has ended, so it holds
                               // its own copy of the level number.
                               root.setName("WormLevel");
                               root.addComponent<Level>();
                               buildWormTrack(root, makeWormLayout(level));
                             }});
    out.push_back(t);
  }
  return out;
}

}  // namespace content
