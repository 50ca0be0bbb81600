#pragma once
// Overview sheets of the generated pictures, for a person at a screen: --sheets DIR writes one PNG
// per picture folder into DIR (outside res/, so they never count against the game's files).
#include <string>
#include <vector>

namespace gen {

void writeReviewSheets(const std::string& res, const std::vector<std::string>& images,
                       const std::string& dir);
// A mock-up of the match table built from the generated pictures at the positions and scales the
// match screen uses, to check that sizes fit together.
void writeTableMockup(const std::string& res, const std::string& dir);

}  // namespace gen
