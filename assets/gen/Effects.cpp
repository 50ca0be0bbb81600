// The pictures of the match effects: the big outlined words, the bursts and lights, and the effect
// sprite sheet with its property list (frames "jjok_1".."jjok_12", "jjok_text", "bomb_*" and the
// three ribbon sets' "<set>_1".."<set>_11", "<set>_text").
//
// Index: helpers - sheet frames (jjok, bomb, ribbon sets) - packing and the plist - single effect
// pictures (bbuk, ddadak, crosses, go digits, godori, kwang, nagari, president, sweep, stop, alert).
#include <cmath>
#include <functional>
#include <vector>

#include "Canvas.h"
#include "CardArt.h"
#include "Ink.h"
#include "Plan.h"
#include "Text.h"
#include "UiArt.h"

namespace gen {

using namespace ink;

namespace {

const Rgb kWord = Rgb::hex(0xFFD23F), kWordLine = Rgb::hex(0x7A1A00), kHot = Rgb::hex(0xFF5A1F);
const Rgb kGo = Rgb::hex(0xE53935), kStop = Rgb::hex(0x1E88E5), kNagari = Rgb::hex(0x9E9E9E);

using Painter = std::function<void(cairo_t*, int w, int h)>;

// The canvas is made when the job runs, not when it is registered, so a DrawingScale that
// addCopies opens around the call applies here and the painter still sees w and h in units.
std::string paint(int w, int h, const Painter& p) {
    Canvas c(w, h);
    p(c.cr(), w, h);
    return c.png();
}

// The painter is kept and run after this call returns, so it holds its own copies of the text and
// colours. The word gets a box 12 units narrower and 8 lower than the picture: 120 x 110 leaves
// 108 x 102.
Painter word(std::string text, Rgb fill, Rgb line = kWordLine) {
    return [text, fill, line](cairo_t* cr, int w, int h) {
        drawWord(cr, text, w / 2.0, h / 2.0, w - 12, h - 8, fill, line);
    };
}

// A disc of one colour whose opacity runs from alpha0 at the centre to alpha1 at radius r. The
// alpha in c is ignored; callers that want a fade must put it in alpha0.
void radial(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha0, double alpha1 = 0) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha0);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, alpha1);
    // The context takes its own reference to the pattern, so the one created here must still be
    // dropped after the fill.
    cairo_set_source(cr, p);
    ellipse(cr, cx, cy, r, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A jagged star burst: spikes of alternating length around the centre.
void spikes(cairo_t* cr, double cx, double cy, double r0, double r1, int n, Rgb fill, Rgb line,
            double turn = 0) {
    // Even steps are tips at r1, odd steps notches at r0. With n = 4 the steps are 45 degrees, the
    // tips stand at 0, 90, 180 and 270, and step 8 lands on step 0 again to close the outline.
    for (int i = 0; i <= 2 * n; ++i) {
        double a = turn + i * M_PI / n, r = i % 2 ? r0 : r1;
        if (i == 0)
            cairo_move_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        else
            cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
    // fillStroke draws no outline at width 0, so a caller asks for a bare star by passing a line
    // colour of zero alpha, as in Rgb::hex(0, 0).
    fillStroke(cr, fill, line, line.a > 0 ? 3 : 0);
}

// --- sheet frames ---------------------------------------------------------------------------

// Frame k of 12 of the jjok flash: a ring of sparks opening and fading.
void jjokFrame(cairo_t* cr, int w, int h, int k) {
    // k counts from 1, so t runs from 1/12 to 1. On a 130 wide frame the radius grows from about
    // 19 to 61, which stays 4 units short of the edge.
    double t = k / 12.0, cx = w / 2.0, cy = h / 2.0, r = (w / 2.0 - 4) * (0.25 + 0.75 * t);
    radial(cr, cx, cy, r, Rgb::hex(0xFFF3B0), 0.9 * (1 - t));
    for (int i = 0; i < 10; ++i) {
        // Adding t turns the ring by up to one radian as it opens. In the last frame the glow is
        // fully gone, but the sparks remain, one unit wide at 0.2 opacity.
        double a = i * M_PI / 5 + t;
        stroke(cr, cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.6, cx + std::cos(a) * r * 0.8,
               cy + std::sin(a) * r * 0.8, cx + std::cos(a) * r, cy + std::sin(a) * r, 4 * (1 - t) + 1,
               Rgb::hex(0xFFD23F, 1 - t * 0.8));
    }
}

// Frame k of 12 of the bomb: a fireball that grows, then turns to smoke.
void bombFrame(cairo_t* cr, int w, int h, int k) {
    // The square root makes the ball swell early and slow down later: on a 150 wide frame the
    // radius is already about 43 at k = 3 and reaches 71 at k = 12.
    double t = k / 12.0, cx = w / 2.0, cy = h / 2.0, r = (w / 2.0 - 4) * (0.2 + 0.8 * std::sqrt(t));
    // The smoke thickens with t while both stars below fade by 1 - t, so at k = 12 the stars have
    // vanished and only the grey ball and puffs are left.
    Rgb smoke = Rgb::hex(0x5A5A5A, 0.6 * t);
    radial(cr, cx, cy, r, Rgb::hex(0xFFB300).mix(Rgb::hex(0x5A5A5A), t), 1.0 - 0.4 * t);
    spikes(cr, cx, cy, r * 0.55, r * 0.95, 9, Rgb::hex(0xFF5A1F, 1 - t), Rgb::hex(0, 0), k * 0.2);
    spikes(cr, cx, cy, r * 0.3, r * 0.6, 7, Rgb::hex(0xFFF3B0, 1 - t), Rgb::hex(0, 0), k * 0.35);
    // The generator is local and seeded with the frame number, so a frame's puffs do not depend on
    // which frames were painted before it.
    Dice d(static_cast<uint32_t>(k));
    for (int i = 0; i < 6; ++i)
        dot(cr, cx + d.uniform(-r, r) * 0.7, cy + d.uniform(-r, r) * 0.7, r * 0.2, smoke);
}

// Frame k of 10 of a ribbon set: the slip of the set's colour swinging as it falls in.
void ribbonFrame(cairo_t* cr, int w, int h, int k, bool blue, const std::string& text) {
    // Frames 1 to 10 cover one whole swing, in radians: about 0.48 at k = 2 and 3, zero at k = 5,
    // the other way at k = 7 and 8, and upright again at k = 10, where the motion can rest.
    double swing = std::sin(k * M_PI / 5) * 0.5;
    cairo_save(cr);
    // The origin moves to the ribbon's top middle before the rotation, so the slip swings from its
    // upper end. On a 110 x 130 frame that pivot is at (55, 15.6).
    cairo_translate(cr, w / 2.0, h * 0.12);
    cairo_rotate(cr, swing);
    double rw = w * 0.22, rh = h * 0.78;
    cairo_move_to(cr, -rw / 2, 0);
    cairo_line_to(cr, rw / 2, 0);
    cairo_line_to(cr, rw / 2, rh);
    // The middle of the lower edge is pulled up to 93% of the length, which cuts the notch between
    // the two tails.
    cairo_line_to(cr, 0, rh * 0.93);
    cairo_line_to(cr, -rw / 2, rh);
    cairo_close_path(cr);
    fillStroke(cr, blue ? blueRibbon : redRibbon, blue ? blueRibbonLine : redRibbonLine, 2);
    // The chodan set passes an empty string and its slip stays blank.
    if (!text.empty()) {
        TextStyle s;
        s.family = "NanumMyeongjo";
        s.size = rw * 0.8;
        s.fill = Rgb::hex(0x141414);
        s.vertical = true;
        drawText(cr, text, s, 0, rh * 0.45);
    }
    cairo_restore(cr);
}

// The size serves three purposes: the room pack reserves, the clip and arguments the painter gets,
// and the rectangle written to the property list. The name is the key in that list.
struct Frame {
    std::string name;
    int w, h;
    Painter paint;
};

// The order of this list decides where pack puts each frame. sheetPng and sheetPlist each build it
// afresh, so it must come out the same on every call; anything variable here would make the list
// point at the wrong pixels.
std::vector<Frame> sheetFrames() {
    std::vector<Frame> frames;
    for (int k = 1; k <= 12; ++k)
        frames.push_back({"jjok_" + std::to_string(k), 130, 130,
                          [k](cairo_t* cr, int w, int h) { jjokFrame(cr, w, h, k); }});
    frames.push_back({"jjok_text", 120, 110, word("쪽", kWord)});
    for (int k = 1; k <= 12; ++k)
        frames.push_back({"bomb_" + std::to_string(k), 150, 150,
                          [k](cairo_t* cr, int w, int h) { bombFrame(cr, w, h, k); }});
    frames.push_back({"bomb_text", 210, 110, word("폭탄", kHot)});
    struct Set {
        const char* name;
        const char* word;
        bool blue;
        const char* writing;
    };
    for (const Set& s : {Set{"chongdan", "청단", true, "청단"}, Set{"hongdan", "홍단", false, "홍단"},
                         Set{"chodan", "초단", false, ""}}) {
        // The painters below outlive the loop variable, so they capture copies of its values and
        // not the reference s.
        std::string base = s.name;
        bool blue = s.blue;
        std::string writing = s.writing;
        for (int k = 1; k <= 10; ++k)
            frames.push_back({base + "_" + std::to_string(k), 110, 130,
                              [=](cairo_t* cr, int w, int h) { ribbonFrame(cr, w, h, k, blue, writing); }});
        // Drawn at the size it is shown: a heavy two-layer star of the set's colour with a dark rim,
        // so it lands like a stamp instead of a blown-up glow.
        const Rgb tone = blue ? Rgb::hex(0x4FA3E0) : Rgb::hex(0xFF7043);
        const Rgb rim = blue ? Rgb::hex(0x0D2F5A) : kWordLine;
        frames.push_back({base + "_11", 340, 340, [tone, rim](cairo_t* cr, int w, int h) {
                              const double cx = w / 2.0, cy = h / 2.0;
                              radial(cr, cx, cy, w / 2.0, tone, 0.55);
                              // The coloured star goes down first and the smaller pale one on top,
                              // turned a little differently so their points do not line up. The
                              // outer tips reach 0.47 of the width, leaving about 10 of the 170
                              // units for the rim.
                              spikes(cr, cx, cy, w * 0.26, w * 0.47, 14, tone, rim, 0.1);
                              spikes(cr, cx, cy, w * 0.2, w * 0.34, 10, Rgb::hex(0xFFF3B0), Rgb::hex(0, 0),
                                     0.3);
                          }});
        frames.push_back(
            {base + "_text", 300, 130,
             word(s.word, blue ? Rgb::hex(0x8FD3FF) : kHot, blue ? Rgb::hex(0x0D2F5A) : kWordLine)});
    }
    return frames;
}

struct Placed {
    int x, y;
};

// Shelf packing in list order, 2 pixels apart so filtering never bleeds one frame into the next.
std::vector<Placed> pack(const std::vector<Frame>& frames, int width, int& height) {
    // With a width of 1024, seven 130 wide frames fill the first shelf: the next x is 924, and 924
    // + 130 would run over, so the eighth goes to (0, 132). A frame wider than the sheet would not
    // be caught, so none may exceed it.
    std::vector<Placed> at;
    int x = 0, y = 0, shelf = 0;
    for (const Frame& f : frames) {
        if (x + f.w > width) {
            x = 0;
            y += shelf + 2;
            shelf = 0;
        }
        at.push_back({x, y});
        x += f.w + 2;
        // A shelf is as tall as its tallest frame, so frames of mixed heights can share one
        // without reaching into the next.
        shelf = std::max(shelf, f.h);
    }
    // The last shelf gets no gap below it, and an empty list gives height 0.
    height = y + shelf;
    return at;
}

// Both the picture and its property list pack with this width; different widths would give
// different positions.
constexpr int kSheetW = 1024;

std::string sheetPng() {
    auto frames = sheetFrames();
    int h = 0;
    auto at = pack(frames, kSheetW, h);
    Canvas c(kSheetW, h);
    for (size_t i = 0; i < frames.size(); ++i) {
        cairo_save(c.cr());
        // Moving the origin first lets each painter draw from (0, 0), and puts the clip in the
        // same coordinates. The clip cuts off anything drawn past the frame, and the restore
        // removes both before the next one.
        cairo_translate(c.cr(), at[i].x, at[i].y);
        cairo_rectangle(c.cr(), 0, 0, frames[i].w, frames[i].h);
        cairo_clip(c.cr());
        frames[i].paint(c.cr(), frames[i].w, frames[i].h);
        cairo_restore(c.cr());
    }
    return c.png();
}

// The positions are in units. addCopies makes copies of .png paths only, so the doubled sheet has
// no list of its own: a frame listed at x = 132 starts at pixel 264 there.
std::string sheetPlist() {
    auto frames = sheetFrames();
    int h = 0;
    auto at = pack(frames, kSheetW, h);
    auto size = [](int w, int hh) { return "{" + std::to_string(w) + "," + std::to_string(hh) + "}"; };
    std::string x =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        // Names go into the XML unescaped, so a frame name must not contain characters such as &
        // or <.
        x += "\t\t<key>" + f.name + "</key>\n\t\t<dict>\n";
        // The helper formats any pair, a position as well as a size. The second frame comes out as
        // {{132,0},{130,130}}.
        x += "\t\t\t<key>frame</key>\n\t\t\t<string>{" + size(at[i].x, at[i].y) + "," + size(f.w, f.h) +
             "}</string>\n";
        // pack neither trims nor turns a frame, hence the zero offset, the false flag and a source
        // rectangle equal to the full frame.
        x += "\t\t\t<key>offset</key>\n\t\t\t<string>{0,0}</string>\n";
        x += "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n";
        x += "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>{{0,0}," + size(f.w, f.h) + "}</string>\n";
        x += "\t\t\t<key>sourceSize</key>\n\t\t\t<string>" + size(f.w, f.h) + "</string>\n\t\t</dict>\n";
    }
    x += "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n\t\t<key>format</key>\n\t\t<integer>2</integer>\n";
    // This name has to match the file name that addEffects registers for the sheet.
    x += "\t\t<key>realTextureFileName</key>\n\t\t<string>ani_sheet_UntitledSheet.png</string>\n";
    x += "\t\t<key>size</key>\n\t\t<string>" + size(kSheetW, h) + "</string>\n";
    x += "\t\t<key>textureFileName</key>\n\t\t<string>ani_sheet_UntitledSheet.png</string>\n\t</dict>\n</"
         "dict>\n</plist>\n";
    return x;
}

// --- single effect pictures -------------------------------------------------------------------

void sweepFrame(cairo_t* cr, int w, int h, int k) {
    // The sweep: a whirl of card backs flying round the board, frame k of 12.
    double t = k / 12.0;
    // Six cards 60 degrees apart make one full turn over the 12 frames while their distance grows
    // from about 47 to 105 on a 300 wide picture. The vertical distance is cut to 0.6, which
    // flattens the circle to an ellipse.
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3 + t * 2 * M_PI;
        double r = w * 0.35 * (0.4 + 0.6 * t);
        cairo_save(cr);
        cairo_translate(cr, w / 2.0 + std::cos(a) * r, h / 2.0 + std::sin(a) * r * 0.6);
        cairo_rotate(cr, a + M_PI / 2);
        // drawCardBack draws from its top left corner; stepping back half of 26 x 38 makes the
        // card turn about its own middle.
        cairo_translate(cr, -13, -19);
        drawCardBack(cr, 26, 38);
        cairo_restore(cr);
    }
    // The streak is an arc of 4 radians that widens with the cards and fades to nothing in the
    // last frame.
    cairo_arc(cr, w / 2.0, h / 2.0, w * 0.3 * (0.4 + 0.6 * t), t * 6, t * 6 + 4);
    setColor(cr, Rgb::hex(0xFFFFFF, 0.6 * (1 - t)));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

void birds(cairo_t* cr, int w, int h) {
    for (int i = 0; i < 5; ++i) {
        // On a 300 wide picture the birds stand 60 apart, from x = 30 to 270, so wings of 22 each
        // way stay inside. They alternate 14 below and above the middle.
        double x = 30 + i * (w - 60) / 4.0, y = h / 2.0 + (i % 2 ? -14 : 14);
        cairo_move_to(cr, x - 22, y - 6);
        // The first two curves run along the upper edge from the left wing tip to the right, the
        // next two come back along the lower edge to the start, so the shape closes itself.
        cairo_curve_to(cr, x - 10, y - 18, x - 4, y - 6, x, y);
        cairo_curve_to(cr, x + 4, y - 6, x + 10, y - 18, x + 22, y - 6);
        cairo_curve_to(cr, x + 10, y - 8, x + 4, y + 2, x, y + 6);
        cairo_curve_to(cr, x - 4, y + 2, x - 10, y - 8, x - 22, y - 6);
        fillStroke(cr, Rgb::hex(0x1D1A16), Rgb::hex(0xFFFFFF), 2);
    }
}

struct Picture {
    std::string path;
    int w, h;
    Painter paint;
};

// Only the list is built here; nothing is painted until a job calls paint. Paths passed to add are
// relative to the effect folder.
std::vector<Picture> pictures() {
    std::vector<Picture> p;
    auto add = [&](std::string path, int w, int h, Painter f) {
        p.push_back({"images/game/effect/" + path, w, h, std::move(f)});
    };
    add("bbuk/pae.png", 100, 147, [](cairo_t* cr, int, int) {
        // Half scale turns the 200 x 294 card into exactly this 100 x 147 picture.
        cairo_scale(cr, 0.5, 0.5);
        drawCardBack(cr, kCardW, kCardH);
    });
    add("bbuk/bbuk.png", 220, 220, [](cairo_t* cr, int w, int h) {
        spikes(cr, w / 2.0, h / 2.0, w * 0.18, w * 0.48, 4, Rgb::hex(0xFFFFFF, 0.85), Rgb::hex(0xFFD23F), 0);
    });
    add("bbuk/burst.png", 260, 200, [](cairo_t* cr, int w, int h) {
        spikes(cr, w / 2.0, h / 2.0, h * 0.3, h * 0.5, 14, Rgb::hex(0xFFF3B0), kHot, 0.1);
        // The word is drawn after the burst so that it lies on top.
        drawWord(cr, "뻑", w / 2.0, h / 2.0, w * 0.6, h * 0.62, kHot, kWordLine);
    });
    add("ddadak/1.png", 120, 130, word("따", kWord));
    add("ddadak/2.png", 120, 130, word("닥", kWord));
    add("ddadak/burst.png", 320, 240, [](cairo_t* cr, int w, int h) {
        radial(cr, w / 2.0, h / 2.0, h / 2.0, Rgb::hex(0xFFF3B0), 0.7);
        spikes(cr, w / 2.0, h / 2.0, h * 0.3, h * 0.49, 16, Rgb::hex(0xFF8A3D), kWordLine, 0.2);
    });
    add("eat_bbuk/cross_horz.png", 100, 24, [](cairo_t* cr, int w, int h) {
        // The gradient runs across the thin side, clear at both long edges and opaque along the
        // middle, so the bar looks like a beam. The vertical bar does the same with the axes
        // swapped.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.8, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 0.9, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.8, 0);
        cairo_set_source(cr, g);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    });
    add("eat_bbuk/cross_vert.png", 24, 100, [](cairo_t* cr, int w, int h) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.8, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 0.9, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.8, 0);
        cairo_set_source(cr, g);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    });
    for (int g = 0; g <= 9; ++g)
        add("go/" + std::to_string(g) + ".png", 80, 110, word(std::to_string(g), kWord));
    // Number 10 continues the file numbering but shows the word, not a figure.
    add("go/10.png", 120, 110, word("고", kGo));
    add("godori/sun.png", 300, 300, [](cairo_t* cr, int w, int h) {
        radial(cr, w / 2.0, h / 2.0, w / 2.0, Rgb::hex(0xFFB74D), 0.95);
        spikes(cr, w / 2.0, h / 2.0, w * 0.25, w * 0.48, 16, Rgb::hex(0xFFE082, 0.5), Rgb::hex(0, 0));
    });
    add("godori/bird.png", 300, 110, birds);
    add("godori/godori.png", 300, 110, word("고도리", kWord));
    // A soft round flash, white at the heart and gone well inside the square, so however far it is
    // grown no edge of the picture ever shows.
    add("impact.png", 128, 128, [](cairo_t* cr, int w, int h) {
        // The radius stops one unit short of the edge. Beyond its last stop the gradient keeps
        // that stop's zero alpha, so painting the whole canvas leaves the corners clear.
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, w / 2.0 - 1);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.85);
        cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 0.97, 0.85, 0.45);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.6, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    });
    for (int n = 3; n <= 5; ++n)
        add("kwang/" + std::to_string(n) + ".png", 90, 110, word(std::to_string(n), kWord));
    add("kwang/kwang.png", 120, 110, word("광", kHot));
    add("kwang/sun_white.png", 100, 100,
        [](cairo_t* cr, int w, int h) { radial(cr, w / 2.0, h / 2.0, w / 2.0, Rgb::hex(0xFFFFFF), 1.0); });
    add("nagari.png", 320, 120, word("나가리", kNagari, Rgb::hex(0x303030)));
    add("president/0.png", 120, 120, word("총", kWord));
    add("president/1.png", 120, 120, word("통", kWord));
    for (int k = 1; k <= 12; ++k)
        add("ssul/" + std::to_string(k) + ".png", 300, 220,
            [k](cairo_t* cr, int w, int h) { sweepFrame(cr, w, h, k); });
    add("ssul/ssul.png", 320, 120, word("싹쓸이", kWord));
    add("stop.png", 280, 130, word("스톱", kStop, Rgb::hex(0x0D2F5A)));
    add("alert/alert.png", 104, 28, [](cairo_t* cr, int w, int h) {
        // The box is inset by one unit because half of the 1.5 wide outline falls outside its path
        // and would otherwise be cut off.
        roundRect(cr, 1, 1, w - 2, h - 2, 8);
        fillStroke(cr, Rgb::hex(0xE53935), Rgb::hex(0xFFFFFF), 1.5);
        TextStyle s;
        s.size = 17;
        drawText(cr, "주의!", s, w / 2.0, h / 2.0);
    });
    return p;
}

}  // namespace

void addEffects(Plan& plan) {
    plan.add("images/game/effect/ani_sheet_UntitledSheet.png", sheetPng);
    plan.add("images/game/effect/ani_sheet_UntitledSheet.plist", sheetPlist);
    // The list is a temporary that ends with this loop, so each job captures its own copy of the
    // picture, painter included.
    for (Picture& p : pictures()) plan.add(p.path, [p] { return paint(p.w, p.h, p.paint); });
}

}  // namespace gen
