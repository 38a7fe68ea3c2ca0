#pragma once
// The pieces of the letter race: one run-up per level (a straight lane, longer from level to level,
// whose "StartPedal" child at the far end places the podium), the podium (the drawing race's podium
// and glass tower, with a "StartPedal" child the sliding track builder measures), the hanging sign of
// a letter marker and the lantern that hangs ahead of the runner.
//
// A sign is a board on two ropes with a large arrow on its face, coloured by its direction: up green,
// down red, left blue, right orange. The board is the sign's bounce piece: when the sign arrives at
// the runner it knocks the runner back.

#include <vector>

#include "engine/Math.h"
#include "race/EDirect.h"

namespace engine {
class GameObject;
class Scene;
struct Template;
}  // namespace engine

namespace content {

/// Seconds of running from the start to the podium on level 1 and on level 20.
inline constexpr float kRunUpSecondsFirst = 20.f;
inline constexpr float kRunUpSecondsLast = 45.f;
/// Run-ups made, one per level; later levels take one at random.
inline constexpr int kRunUpLevels = 20;

/// Length along z of level `level`'s run-up (1-based, up to kRunUpLevels).
float runUpLength(int level);
/// The run-ups in level order (registered in the scene once).
std::vector<const engine::Template*> lettersRunUpTemplates(engine::Scene& scene);
/// The podium with the glass tower, measured by its "StartPedal" child.
const engine::Template* lettersPodiumTemplate(engine::Scene& scene);
/// A letter marker's sign (EScript on a kinematic body); its arrow shows `direct` once set with
/// paintSign.
const engine::Template* letterSignTemplate(engine::Scene& scene);
/// The puff of a blasted sign: a burst of glowing dots around the board.
const engine::Template* signBurstTemplate(engine::Scene& scene);
/// Turns and colours a sign's arrow for the direction of its marker.
void paintSign(engine::GameObject& sign, EDirect direct);
/// The arrow's colour for a direction.
engine::Vec4 directColour(EDirect direct);
/// The lantern: a lamp on a hanger, glowing; kept ahead of the runner by Efollow.
engine::GameObject* addLantern(engine::Scene& scene);

}  // namespace content
