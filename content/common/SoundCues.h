#pragma once
// The game's short sound cues, synthesised in code: a wood knock, a victory fanfare, a fireworks
// crackle, a jump whoosh, a wall thud, a ball kick, a knock and a pickup jingle.

#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

class AudioManager;

namespace content {

inline constexpr int kCueSampleRate = 44100;

/// Mono samples in [-1, 1] of a cue by its AudioManager clip name ("shortWood", "victoryCl",
/// "fireworks", "shotJump", "colliderWals", "kickBall", "knock", "bulletsCollect"); empty for others.
std::vector<float> synthesizeCue(std::string_view clipName, int sampleRate = kCueSampleRate);
/// Every clip name, in the AudioManager's order.
const std::vector<std::string_view>& cueNames();

/// The shared clip of a cue (built on first use), or null for an unknown name.
engine::ClipPtr cueClip(std::string_view clipName);
/// Gives the sound manager its eight clips.
void addSoundCues(AudioManager& audio);

}  // namespace content
