/*
 * Looks up the joint drive in awake and registers the segments with it in start. Unset segments
 * are skipped, and without a drive nothing happens.
 */
#include "modes/worm/WormAgentMe.h"

#include "engine/GameObject.h"
#include "engine/agents/JointDrive.h"

void WormAgentMe::awake() { m_JdController = gameObject().getComponent<engine::agents::JointDrive>(); }

void WormAgentMe::start() {
  engine::agents::JointDrive* drive = m_JdController.get();
  if (!drive) return;
  for (const auto* part : {&bodySegment0, &bodySegment1, &bodySegment2, &bodySegment3})
    if (engine::GameObject* o = part->get()) drive->SetupBodyPart(*o);
}
