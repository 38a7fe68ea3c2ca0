/*
 * Builds small scenes on in-memory services, advances them in steps of 0.02 s and turns the
 * callbacks that objects receive into lines of text. Recorder components append to the log vector
 * owned by the fixture, and tests compare that log directly or through the two filters that fold
 * repeats. A test creates its objects, calls record() on those it wants to hear from, and then
 * steps the scene.
 */
#pragma once
// A tiny physics scene for the tests: a ground, boxes and spheres, and a recorder of callbacks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

using namespace engine;

/// Writes "<name>.<event>:<other object>" for each contact, trigger and click callback.
struct Recorder : Component {
  Recorder(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
  std::vector<std::string>* log;
  std::string name;
  // The other object's name is copied into the entry at once, so the log holds no reference to the
  // object.
  void put(const char* what, const GameObject& other) {
    std::string s = name;
    s.append(".").append(what).append(":").append(other.name());
    log->push_back(std::move(s));
  }
  void onCollisionEnter(const Collision& c) override { put("enter", *c.gameObject); }
  void onCollisionStay(const Collision& c) override { put("stay", *c.gameObject); }
  void onCollisionExit(const Collision& c) override { put("exit", *c.gameObject); }
  void onTriggerEnter(Collider& c) override { put("tenter", c.gameObject()); }
  void onTriggerStay(Collider& c) override { put("tstay", c.gameObject()); }
  void onTriggerExit(Collider& c) override { put("texit", c.gameObject()); }
  void onMouseClick() override { log->push_back(std::string(name).append(".click")); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so the pointer held by each Recorder still has a
  // target while the scene is torn down.
  std::vector<std::string> log;  // outlives the scene
  MemoryServices services;
  Scene scene{services.services};

  /// A static ground whose top is at y = 0.
  GameObject* ground(Vec3 size = Vec3(40.f, 1.f, 40.f)) {
    GameObject* g = scene.createObject("ground");
    // With the default height of 1 the centre sits at -0.5, so the box spans y = -1 to 0.
    g->transform().setPosition(Vec3(0.f, -size.y * 0.5f, 0.f));
    g->addComponent<BoxCollider>(size);
    return g;
  }
  GameObject* box(const std::string& name, Vec3 pos, Vec3 size = Vec3(1.f), bool body = true) {
    GameObject* o = scene.createObject(name);
    o->transform().setPosition(pos);
    o->addComponent<BoxCollider>(size);
    if (body) o->addComponent<Rigidbody>();
    return o;
  }
  GameObject* sphere(const std::string& name, Vec3 pos, float radius = 0.5f, bool body = true) {
    GameObject* o = scene.createObject(name);
    o->transform().setPosition(pos);
    o->addComponent<SphereCollider>(radius);
    if (body) o->addComponent<Rigidbody>();
    return o;
  }
  Recorder* record(GameObject* o) { return o->addComponent<Recorder>(&log, o->name()); }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) scene.tick(0.02f);
  }
  /// The log with repeated entries collapsed ("a.stay:b" x 10 -> one "a.stay:b").
  std::vector<std::string> collapsed() const {
    std::vector<std::string> out;
    // Only neighbouring repeats fold: stay, exit, stay keeps three entries.
    for (const auto& s : log)
      if (out.empty() || out.back() != s) out.push_back(s);
    return out;
  }
  /// Entries of one receiver, collapsed.
  std::vector<std::string> of(const std::string& who) const {
    std::vector<std::string> out;
    // The dot in the prefix keeps "box" from matching "box2.enter:ground". Entries of other
    // receivers in between do not break a run.
    for (const auto& s : log)
      if (s.rfind(who + ".", 0) == 0 && (out.empty() || out.back() != s)) out.push_back(s);
    return out;
  }
};

}  // namespace physics_test
