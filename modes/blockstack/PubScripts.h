#pragma once
// A small base for block-field helpers: it knows its field (found among its ancestors when it starts).
// Nothing in the block-stack mode derives from it yet.

#include "engine/Component.h"
#include "engine/Handle.h"

class CreateTetrisBlock;

class PubScripts : public engine::Component {
 public:
  engine::Handle<CreateTetrisBlock> createTetrisBlock;

  CreateTetrisBlock* GetCreateTetrisBlock() const;
  void SetCreateTetrisBlock(CreateTetrisBlock* field);

  void start() override;
};
