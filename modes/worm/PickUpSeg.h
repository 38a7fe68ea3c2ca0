#pragma once
// A pick-up on the worm's track: the first worm body to touch it makes the worm one segment longer
// (its target count goes up by one) and the pick-up goes. It counts once however often it is touched.
// The pick-up reacts to a contact and, so that the worm can run through it, to a trigger entry.

#include "engine/Component.h"

class PickUpSeg : public engine::Component {
 public:
  /// Already taken.
  bool ifPickUp = false;

  void onCollisionEnter(const engine::Collision& c) override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  void touchedBy(engine::GameObject& body);
};
