#pragma once
// Small tower pieces for the breakable, flat and podium tests: a glass pane that breaks into four
// loose pieces, a coin, flats with or without glass, in the level spine scene with a main camera.

#include <string>
#include <vector>

#include "core/CoinTrigger.h"
#include "core/GoldManager.h"
#include "core/LastCoinPackage.h"
#include "core/SpineFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "input/TapMyInput.h"
#include "race/BreakableObject.h"
#include "race/FlatObject.h"

/// Records, when its piece goes, whether the piece's body had turned kinematic.
struct PieceProbe : engine::Component {
  std::vector<bool>* kinematicAtEnd = nullptr;
  void onDestroy() override {
    if (kinematicAtEnd)
      if (auto* b = gameObject().getComponent<engine::Rigidbody>()) kinematicAtEnd->push_back(b->isKinematic());
  }
};

struct TowerFixture {
  /// Filled by the pieces' probes, up to the scene's own teardown: declared before the scene.
  std::vector<bool> kinematicAtEnd;
  SpineFixture f;
  const engine::Template* fragments = nullptr;
  const engine::Template* coin = nullptr;
  const engine::Template* package = nullptr;
  static constexpr int kPieces = 4;

  TowerFixture() {
    f.build<TapMyInput>();
    engine::Scene& s = *f.scene;
    engine::GameObject* cam = s.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition(engine::Vec3(0.f, 4.f, -12.f));
    cam->addComponent<engine::Camera>();
    fragments = s.addTemplate({"Shards", [this](engine::GameObject& root) {
      root.setName("Shards");
      engine::GameObject* holder = root.scene().createObject("fragments", &root);
      for (int i = 0; i < kPieces; ++i) {
        engine::GameObject* piece = root.scene().createObject("Piece", holder);
        piece->transform().setLocalPosition(engine::Vec3(0.25f * static_cast<float>(i) - 0.4f, 0.f, 0.f));
        // The probe comes first: it reads the body before the body itself goes.
        piece->addComponent<PieceProbe>()->kinematicAtEnd = &kinematicAtEnd;
        piece->addComponent<engine::Rigidbody>()->setMass(0.2f);
        piece->addComponent<engine::BoxCollider>(engine::Vec3(0.2f, 0.2f, 0.05f));
      }
    }});
    coin = s.addTemplate({"Coin", [](engine::GameObject& root) {
      root.setName("Coin");
      root.addComponent<CoinTrigger>();
    }});
    package = s.addTemplate({"Package", [this](engine::GameObject& root) {
      root.setName("Package");
      root.addComponent<LastCoinPackage>()->coinObject = coin;
    }});
  }

  engine::Scene& scene() { return *f.scene; }
  void seconds(float t) { f.frames(static_cast<int>(t / 0.02f + 0.5f), 0.02f); }

  /// A pane of glass below `parent`: child "object", its own box and kinematic body.
  BreakableObject* glass(engine::GameObject* parent, engine::Vec3 at = engine::Vec3(0.f, 1.f, 4.f)) {
    engine::Scene& s = scene();
    s.beginBuild();
    engine::GameObject* pane = s.createObject("Glass", parent);
    pane->transform().setPosition(at);
    s.createObject("object", pane)->addComponent<engine::MeshRenderer>(engine::PrimitiveType::Box);
    pane->addComponent<engine::BoxCollider>(engine::Vec3(1.f, 1.f, 0.1f));
    pane->addComponent<engine::Rigidbody>()->setIsKinematic(true);
    auto* b = pane->addComponent<BreakableObject>();
    b->fragments = fragments;
    s.endBuild();
    return b;
  }

  /// A flat with glass (and a coin beside it, or the coin package when last).
  FlatObject* flat(int no, bool last = false, bool withGlass = true) {
    engine::Scene& s = scene();
    engine::GameObject* o = s.createObject("Flat" + std::to_string(no));
    o->transform().setPosition(engine::Vec3(0.f, static_cast<float>(no), 13.f + static_cast<float>(no)));
    auto* flat = o->addComponent<FlatObject>();
    flat->flatNo = no;
    flat->ifLast = last;
    if (withGlass) {
      BreakableObject* b = glass(o, o->transform().position() + engine::Vec3(0.f, 0.5f, 0.f));
      if (last) {
        b->lastCoinPackageTransfor = s.instantiate(*package, o->transform().position(), engine::kIdentity, &o->transform());
      } else {
        b->coinTransfor = s.instantiate(*coin, o->transform().position(), engine::kIdentity, &o->transform());
      }
    }
    return flat;
  }

  int objectsNamed(const std::string& name) const {
    int n = 0;
    for (size_t i = 0; i < f.scene->objectCount(); ++i) {
      engine::GameObject* o = f.scene->object(i);
      n += !o->isDestroying() && o->name() == name;
    }
    return n;
  }
  int coinsFlying() const {
    int n = 0;
    for (CoinTrigger* c : f.scene->findObjectsOfType<CoinTrigger>()) n += c->IfPickCoin();
    return n;
  }
};
