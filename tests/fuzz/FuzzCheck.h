#pragma once
// The fuzz targets' one assertion: a broken promise stops the run, and libFuzzer keeps the input.
#include <cstdlib>

namespace fuzz {

inline void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace fuzz
