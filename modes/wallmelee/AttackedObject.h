#pragma once
// Marks a monster (or the boss) that has been attacked once already: it is knocked away only once.

#include "engine/Component.h"

class AttackedObject : public engine::Component {
 public:
  bool ifAttacked = false;
};
