/*
 * Connects a component to its object's scene: enabling, the default frame hooks and the sequence
 * helpers all hand their work to that scene.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

Component::~Component() = default;

// object_ is null until the component is attached, so a constructor must not call these.
Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is already stored, but the scene is told only about a component that has awoken, is
  // not being removed and sits on an active object.
  if (!awoken_ || removed_ || !object_->activeInHierarchy()) return;
  if (on)
    scene().activate(*this);
  else
    scene().deactivate(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !removed_ && object_->activeInHierarchy();
}

void Component::fixedUpdate() { scene().dropHook(*this, Scene::kFixed); }
void Component::update() { scene().dropHook(*this, Scene::kUpdate); }
void Component::lateUpdate() { scene().dropHook(*this, Scene::kLate); }

SequenceId Component::startSequence(Sequence seq) { return scene().startSequence(*this, std::move(seq)); }

SequenceId Component::after(float seconds, std::function<void()> action) {
  return startSequence(Sequence().wait(seconds).then(std::move(action)));
}

void Component::stopSequence(SequenceId id) { scene().stopSequence(id); }
void Component::stopAllSequences() { scene().stopSequencesOf(*this); }

}  // namespace engine
