/*
 * Finds the block field among the ancestors at start, replacing a field set earlier; the getter
 * gives null without one.
 */
#include "modes/blockstack/PubScripts.h"

#include "engine/GameObject.h"
#include "modes/blockstack/CreateTetrisBlock.h"

void PubScripts::start() { createTetrisBlock = gameObject().getComponentInParent<CreateTetrisBlock>(); }
CreateTetrisBlock* PubScripts::GetCreateTetrisBlock() const { return createTetrisBlock.get(); }
void PubScripts::SetCreateTetrisBlock(CreateTetrisBlock* field) { createTetrisBlock = field; }
