#pragma once
// A parametric face: the opponents' portraits, the two player characters and the avatars are all
// drawn by one routine from a handful of numbers, so 375 opponents look different from each other.
#include <cstdint>

#include "Canvas.h"

namespace gen {

struct FaceParams {
    Rgb skin, hair, clothes, accent;
    int hairStyle = 0;   // 0 short, 1 long, 2 bob, 3 bun, 4 cropped, 5 a cap, 6 ponytail
    double width = 1.0;  // face width factor
    double eyeSize = 1.0;
    int brows = 0;  // 0 soft, 1 stern, 2 raised
    int mouth = 0;  // 0 smile, 1 smirk, 2 flat
    bool glasses = false, earrings = false, beard = false, blush = false;
    bool lashes = false, hairPin = false;
    bool hanbok = false;  // a jeogori with its white collar and ribbon tie instead of a shirt
    Rgb lips = Rgb::hex(0x8E2B2B);
    // The opponents of the ladder are the women of the audition show (the game gives every
    // opponent the girl's voice), so the seeded faces are women's faces.
    static FaceParams forSeed(uint32_t seed);
    static FaceParams boy();
    static FaceParams girl();
};

enum class FaceLayer { Full, EyesClosed, MouthOpen };

// Draws into a w x h box: head and shoulders for Full, only the changed features for the overlays
// (the game shows them over the portrait for blinking and talking).
void drawFace(cairo_t* cr, double w, double h, const FaceParams& p, FaceLayer layer);

}  // namespace gen
