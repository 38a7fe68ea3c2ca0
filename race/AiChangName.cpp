/*
 * Gives a racer's label a flag and a first name. A pick gathers the active labels of the scene,
 * adds this one if it is absent, draws the flag, then draws names until one comes up that none of
 * them shows. The names come from a copy of the shared table made when the component is created,
 * so a pick before that leaves the name as it is.
 */
#include "race/AiChangName.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"

const std::vector<std::string>& AiChangName::NameTable() {
  static const std::vector<std::string> table = {
      "Aiden",   "Jacob",   "Ethan",     "Matthew",   "Nicholas", "Jack",     "Joshua",   "Michael",  "Ryan",
      "Andrew",  "Caden",   "Tyler",     "Dylan",     "Jaden",    "Zachary",  "Connor",   "Caleb",    "Noah",
      "Alexande", "Jackson", "Brayden",  "Lucas",     "William",  "Nathan",   "Joseph",   "Justin",   "Daniel",
      "Benjamin", "Christopher", "James", "Gavin",    "Evan",     "Austin",   "Cameron",  "Brandon",  "Mason",
      "Luke",    "Anthony", "Christian", "Gabriel",   "Owen",     "Sarah",    "Abigail",  "Madeline", "Lily",
      "Kaylee",  "Ella",    "Riley",     "Brianna",   "Alyssa",   "Samantha", "Emma",     "Emily",    "Madison",
      "Isabella", "Ava",    "Sophia",    "Kaitlyn",   "Hannah",   "Hailey",   "Olivia",   "Lauren",   "Mia",
      "Alexis",  "Chloe",   "Ashley",    "Grace",     "Jessica",  "Elizabeth", "Taylor",  "Makayla",  "Makenzie",
      "Anna",    "Zoe",     "Kayla",     "Sydney",    "Megan",    "Natalie",  "Kylie",    "Rachel",   "Avery"};
  return table;
}

void AiChangName::awake() {
  names = NameTable();
  if (!spriteRenderer) spriteRenderer = gameObject().getComponent<engine::SpriteRenderer>();
}

void AiChangName::SetMyNameAndFlag() {
  std::vector<AiChangName*> labels = scene().findObjectsOfType<AiChangName>();
  if (std::find(labels.begin(), labels.end(), this) == labels.end()) labels.push_back(this);
  // With no flags the count is 0 and the draw is skipped, so the modulo never divides by zero.
  // With 4 flags a draw of 7 shows flag 3.
  const int flagCount = std::min<int>(kFlagChoices, static_cast<int>(sprites.size()));
  if (flagCount > 0) {
    const int flag = scene().random().range(0, kFlagChoices);
    // A label given fewer flags than it should have wraps the draw onto those it has.
    if (spriteRenderer) spriteRenderer->sprite = sprites[static_cast<size_t>(flag % flagCount)];
  }
  SetMyName(labels);
}

void AiChangName::SetMyName(const std::vector<AiChangName*>& aiChangNames) {
  if (names.empty()) return;
  auto taken = [&](const std::string& n) {
    // The current name counts as taken even if the list lacks this label, so a pick that goes
    // through changes the name.
    if (playerName == n) return true;
    for (const AiChangName* l : aiChangNames)
      if (l && l->playerName == n) return true;
    return false;
  };
  // The loop below ends only if a free name exists; this check guarantees one.
  if (std::all_of(names.begin(), names.end(), taken)) return;
  std::string pick;
  do {
    pick = names[static_cast<size_t>(scene().random().range(0, static_cast<int>(names.size())))];
  } while (taken(pick));
  playerName = pick;
  if (playerNameText) playerNameText->text = playerName;
}
