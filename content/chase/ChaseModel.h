#pragma once
// The chaser policy shipped with the game, built into it from content/models/chaser.policy.json (a
// generated source): the game reads no file of its own for it. A build without the model, or with a
// model that does not load, logs one error "policy chaser.policy.json: FAULT" and gives null (the
// chasers then run their fallback).

#include <memory>

namespace engine {
class Policy;
}

namespace content {

/// The built-in chaser policy, or null.
std::shared_ptr<const engine::Policy> shippedChaserPolicy();

}  // namespace content
