#include "rules/DoubleFactors.h"

#include "rules/SatMath.h"

int64_t DoubleFactors::mission() const {
    return mulSat(monthMission, setMission);
}

int64_t DoubleFactors::product() const {
    // Saturation makes the order matter only once the limit is reached; this is the order the
    // factors have always been applied in.
    const int64_t parts[] = {meongbak, gwangbak, pibak, go, monthMission, setMission, gobak, push, nagari};
    int64_t d = shake;
    for (const int64_t f : parts)
        if (f != 1) d = mulSat(d, f);  // most factors are 1: the product is taken after every turn
    return d;
}
