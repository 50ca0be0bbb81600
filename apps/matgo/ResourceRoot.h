#pragma once
#include <string>

// The folder of the game's generated resources: share/matgo/res beside an installed program
// (../share/matgo/res from the folder the running program lies in), otherwise the build tree's.
std::string resourceRoot();
