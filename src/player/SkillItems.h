#pragma once

// The skill items the player owns, by the number the item list reports: 1 takes all of the
// opponent's pi, 2 all of its kwang, 3 all of its captured cards.
//
// An item is used up only by a skill that took something: the list offers it, the match runs the
// skill, and the one who ran it spends it afterwards. A skill that finds nothing to take leaves the
// count as it was.
namespace SkillItems {

inline constexpr int kSkills = 3;

// The owned count of `skill` (1..3); null for any other number.
int* count(int skill);

// One `skill` used up (never below 0); nothing for an unknown number.
void spend(int skill);

}  // namespace SkillItems
