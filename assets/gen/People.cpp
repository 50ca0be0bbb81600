// The people of the story: 375 opponents (portrait, blink and talk overlays, name picture), the two
// player characters in their poses, the avatars, and the speech lines of the versus scene.
#include <set>
#include <stdexcept>

#include "Canvas.h"
#include "Face.h"
#include "Ink.h"
#include "Plan.h"
#include "TableSeat.h"
#include "Tables.h"
#include "Text.h"

namespace gen {

namespace {

// Files are numbered from 1 to this count. addPortraits and addSpeech both rely on it, so every
// opponent gets a picture set and a set of lines.
constexpr int kOpponents = 375;
constexpr int kPortraitW = 240, kPortraitH = 320;

// The weights 29, 150 and 77 add up to 256, so white stays 255 and pure red becomes 255 * 77 / 256
// = 76. The fourth byte, alpha, is left alone. As the colours are premultiplied, the weighted mean
// can't exceed alpha and the pixel stays valid.
void grayOut(Canvas& c) {
    // Cairo must finish pending drawing before the bytes are touched directly, and must be told
    // afterwards that they changed.
    cairo_surface_flush(c.surface());
    unsigned char* px = cairo_image_surface_get_data(c.surface());
    int stride = cairo_image_surface_get_stride(c.surface());
    for (int y = 0; y < c.pixelHeight(); ++y)
        for (int x = 0; x < c.pixelWidth(); ++x) {
            // Rows are stride bytes apart, which may be more than 4 * width.
            unsigned char* q = px + y * stride + 4 * x;
            unsigned char v = static_cast<unsigned char>((q[0] * 29 + q[1] * 150 + q[2] * 77) / 256);
            q[0] = q[1] = q[2] = v;
        }
    cairo_surface_mark_dirty(c.surface());
}

// The three layers of one person must be made with the same FaceParams and size, or the eyes and
// mouth of the overlays would not lie over those of the full picture.
std::string portrait(const FaceParams& p, FaceLayer layer, int w, int h, bool gray = false) {
    Canvas c(w, h);
    if (layer == FaceLayer::Full) {
        // A soft spotlight behind the full portrait; overlays stay transparent around their feature.
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2.0, h * 0.45, 10, w / 2.0, h * 0.45, w * 0.55);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.35);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(c.cr(), g);
        cairo_paint(c.cr());
        cairo_pattern_destroy(g);
    }
    drawFace(c.cr(), w, h, p, layer);
    if (gray) grayOut(c);
    return c.png();
}

// A character card of the selection screen: the portrait at the left, the name and a tag line, and
// a dark strip at the bottom right where the game writes the character's money (right edge x 350,
// 30 up from the bottom). The grey card is the same card while it is not chosen.
std::string characterCard(const FaceParams& p, const std::string& name, const std::string& tag, Rgb colour,
                          bool gray) {
    const int w = 400, h = 220;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundRect(cr, 3, 3, w - 6, h - 6, 22);
    fillVertical(cr, 0, colour.lighter(0.45), h, colour.darker(0.25));
    roundRect(cr, 3, 3, w - 6, h - 6, 22);
    setColor(cr, Rgb::hex(0xFFFFFF, 0.9));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_save(cr);
    // The stroke used up the path, so the outline is built again as a clip. The face box ends at y
    // 4 + 225 = 229, below the 220 high card, and the clip cuts it at the rounded edge. The
    // restore drops clip and shift before the text is drawn.
    roundRect(cr, 3, 3, w - 6, h - 6, 22);
    cairo_clip(cr);
    cairo_translate(cr, 6, 4);
    drawFace(cr, 165, 225, p, FaceLayer::Full);
    cairo_restore(cr);
    TextStyle n;
    n.size = 34;
    n.outline = Rgb::hex(0x000000, 0.6);
    n.outlineWidth = 5;
    drawText(cr, name, n, 280, 62);
    TextStyle t = n;
    t.size = 18;
    t.outlineWidth = 3;
    t.fill = Rgb::hex(0xFFF3B0);
    drawText(cr, tag, t, 280, 100);
    // The strip spans x 180 to 370 and y 170 to 210, which leaves 20 units to the right of the
    // money; the label sits on its middle line, y 190.
    roundRect(cr, 180, h - 50, 190, 40, 12);
    setColor(cr, Rgb::hex(0x000000, 0.45));
    cairo_fill(cr);
    TextStyle m = t;
    m.size = 14;
    m.fill = Rgb::hex(0xFFFFFF);
    drawText(cr, "보유", m, 204, h - 30);
    if (gray) grayOut(c);
    return c.png();
}

// Seeds start at 1000 + n, so avatars 1 to 20 use 1001 to 1020 and share no seed with the
// opponents' 1 to 375. The clip radius of 46 keeps the face inside the white ring, whose 3 wide
// line is centred on radius 48.
std::string avatar(int n) {
    Canvas c(100, 100);
    cairo_t* cr = c.cr();
    static const uint32_t backs[] = {0xF5C542, 0x6FB7E8, 0xE86A92, 0x8BC34A, 0xB39DDB};
    ellipse(cr, 50, 50, 48, 48);
    fillStroke(cr, Rgb::hex(backs[n % 5]), Rgb::hex(0xFFFFFF), 3);
    ellipse(cr, 50, 50, 46, 46);
    cairo_clip(cr);
    cairo_translate(cr, 5, 8);
    drawFace(cr, 90, 120, FaceParams::forSeed(1000 + n), FaceLayer::Full);
    return c.png();
}

// The size starts at 70% of the height, 25.2 for a 36 high picture, and fitText gets a box
// slightly smaller than the canvas, leaving room for the outline.
std::string namePicture(const std::string& name, int w, int h) {
    Canvas c(w, h);
    TextStyle s;
    s.size = h * 0.7;
    s.fill = Rgb::hex(0xFFFFFF);
    s.outline = Rgb::hex(0x20242B);
    s.outlineWidth = 4;
    drawText(c.cr(), name, fitText(name, s, w - 6, h - 2), w / 2.0, h / 2.0);
    return c.png();
}

// The josa after a name: "이" follows a final consonant ("민준이야"), nothing follows a vowel ("서아야").
bool hasFinalConsonant(const std::string& s) {
    // Decodes the last three bytes as one UTF-8 character, so the name must end in a three-byte
    // one. Hangul syllables run from U+AC00 in blocks of 28, the first of each block having no
    // final consonant. "준" is U+C900: 0x1D00 = 7424, and 7424 % 28 = 4, so it has one; "아" is
    // U+C544: 6468 % 28 = 0, so it has none.
    if (s.size() < 3) return false;
    const unsigned char* u = reinterpret_cast<const unsigned char*>(s.data() + s.size() - 3);
    int code = ((u[0] & 0x0f) << 12) | ((u[1] & 0x3f) << 6) | (u[2] & 0x3f);
    return code >= 0xAC00 && code <= 0xD7A3 && (code - 0xAC00) % 28 != 0;
}

std::string fillLine(std::string line, const std::string& name, const std::string& stage) {
    auto replace = [&](const std::string& from, const std::string& to) {
        // Each search starts again at the front, so a replacement must not contain the text it
        // replaces, or the loop would not end.
        for (size_t at; (at = line.find(from)) != std::string::npos;) line.replace(at, from.size(), to);
    };
    // The longer pattern goes first; otherwise "{name}" would be replaced inside it and a literal
    // "(이)" would stay in the line.
    replace("{name}(이)", name + (hasFinalConsonant(name) ? "이" : ""));
    replace("{name}", name);
    replace("{stage}", stage);
    return line;
}

std::string speechPicture(const std::string& line) {
    Canvas c(300, 70);
    TextStyle s;
    s.family = "NanumGothic";
    s.size = 20;
    s.fill = Rgb::hex(0x1B2130);
    s.maxWidth = 292;
    drawText(c.cr(), line, fitText(line, s, 292, 68), 150, 35);
    return c.png();
}

// Joins the values of all rows that start with the key, in file order. An empty result throws, so
// callers can use size() as a divisor.
std::vector<std::string> column(const Tables& t, const std::string& file, const std::string& key) {
    std::vector<std::string> out;
    for (const Row& r : t.rows(file))
        if (r[0] == key) out.insert(out.end(), r.begin() + 1, r.end());
    if (out.empty()) throw std::runtime_error(file + ": no " + key);
    return out;
}

// Five opponents make a stage and the last stage is open-ended: 0 to 4 give the first name, 12
// gives the third, and 20 or more the fifth.
const char* stageName(int passed) {
    static const char* names[] = {"내일의 스타", "히트송", "슈퍼스타 예선", "슈퍼스타 본선", "톱스타"};
    return names[std::min(passed / 5, 4)];
}

}  // namespace

// The names depend only on the table and n, so addPortraits and addSpeech get the same list from
// separate calls. Opponent n is at index n - 1.
std::vector<std::string> opponentNames(const Tables& t) {
    auto family = column(t, "names.txt", "family"), first = column(t, "names.txt", "first"),
         second = column(t, "names.txt", "second");
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (int n = 1; n <= kOpponents; ++n) {
        // Different strides walk the three lists out of step, and n / 5 shifts the last one
        // further every five opponents. For n = 5 the indexes before the remainder are 35, 55 and
        // 16.
        std::string name = family[(n * 7) % family.size()] + first[(n * 11) % first.size()] +
                           second[(n * 3 + n / 5) % second.size()];
        // Changing the lists' lengths or order can make two names collide, which stops the run
        // here.
        if (!seen.insert(name).second)
            throw std::runtime_error("names.txt gives two opponents the name " + name);
        names.push_back(name);
    }
    return names;
}

void addPortraits(Plan& plan, const Tables& tables) {
    std::vector<std::string> names = opponentNames(tables);
    for (int n = 1; n <= kOpponents; ++n) {
        FaceParams p = FaceParams::forSeed(static_cast<uint32_t>(n));
        std::string base = "images/vs/character/" + std::to_string(n);
        // Jobs run after this function has returned, so each one holds its own copy of what it
        // draws.
        plan.add(base + ".png", [p] { return portrait(p, FaceLayer::Full, kPortraitW, kPortraitH); });
        plan.add(base + "_i.png", [p] { return portrait(p, FaceLayer::EyesClosed, kPortraitW, kPortraitH); });
        plan.add(base + "_m.png", [p] { return portrait(p, FaceLayer::MouthOpen, kPortraitW, kPortraitH); });
        plan.add(base + "_n.png", [name = names[n - 1]] { return namePicture(name, 160, 36); });
    }
    addTableSeat(plan, names);
    // The "player" key must give at least two names, the boy's first.
    auto players = column(tables, "names.txt", "player");
    struct Who {
        const char* tag;
        FaceParams face;
        std::string name;
        const char* line;
        uint32_t colour;
    };
    for (const Who& w : {Who{"boy", FaceParams::boy(), players[0], "노력파 신인", 0x1E88E5},
                         Who{"girl", FaceParams::girl(), players[1], "타고난 화투 천재", 0xE86A92}}) {
        // These are copies because the list behind w is gone once the loop ends, while the jobs
        // still need the values.
        std::string t = w.tag, name = w.name, line = w.line;
        FaceParams f = w.face;
        Rgb colour = Rgb::hex(w.colour);
        plan.add("images/result/" + t + ".png", [f] { return portrait(f, FaceLayer::Full, 220, 300); });
        plan.add("images/result/" + t + "_i.png",
                 [f] { return portrait(f, FaceLayer::EyesClosed, 220, 300); });
        plan.add("images/result/" + t + "_m.png",
                 [f] { return portrait(f, FaceLayer::MouthOpen, 220, 300); });
        plan.add("images/sel_charac/" + t + "_color.png",
                 [=] { return characterCard(f, name, line, colour, false); });
        plan.add("images/sel_charac/" + t + "_gray.png",
                 [=] { return characterCard(f, name, line, colour, true); });
        plan.add("images/audition_clear/" + t + ".png",
                 [f] { return portrait(f, FaceLayer::Full, kPortraitW, kPortraitH); });
        plan.add("images/audition_clear/" + t + "_n.png",
                 [name = w.name] { return namePicture(name, 160, 36); });
    }
    for (int n = 1; n <= 20; ++n)
        plan.add("images/sel_avatar/avatar/" + std::to_string(n) + ".png", [n] { return avatar(n); });
}

void addSpeech(Plan& plan, const Tables& tables) {
    std::vector<std::string> names = opponentNames(tables);
    std::vector<std::string> opp[3] = {column(tables, "speech.txt", "opp1"),
                                       column(tables, "speech.txt", "opp2"),
                                       column(tables, "speech.txt", "opp3")};
    std::vector<std::string> player[2] = {column(tables, "speech.txt", "player1"),
                                          column(tables, "speech.txt", "player2")};
    std::vector<std::string> top = column(tables, "speech.txt", "top");
    // Opponent p (0-based, the number of opponents already beaten) says lines 3p+1..3p+3 and the
    // player answers with lines 2p+1 and 2p+2.
    for (int p = 0; p < kOpponents; ++p) {
        for (int k = 0; k < 3; ++k) {
            // Each of the three lines has its own stride and offset, so their combination varies.
            // Opponent p = 2 takes indexes 6, 9 and 12, each wrapped to its list's length, for
            // files 7, 8 and 9.
            std::string line = fillLine(opp[k][(p * (k + 3) + k) % opp[k].size()], names[p], stageName(p));
            plan.add("images/vs/talk/opp/" + std::to_string(3 * p + k + 1) + ".png",
                     [line] { return speechPicture(line); });
        }
        for (int k = 0; k < 2; ++k) {
            // Player lines skip fillLine, so a placeholder in them would be drawn as written. For
            // p = 2 the indexes are 5 and 7, for files 5 and 6.
            std::string line = player[k][(p * (k + 2) + 1) % player[k].size()];
            plan.add("images/vs/talk/player/" + std::to_string(2 * p + k + 1) + ".png",
                     [line] { return speechPicture(line); });
        }
    }
    for (int r = 0; r < 40; ++r) {
        std::string line = top[r % top.size()];
        // Once the table's lines are used up, the rest of the 40 are pairs. With 10 lines, r = 10
        // joins indexes 30 % 10 = 0 and 71 % 10 = 1.
        if (r >= static_cast<int>(top.size()))
            line = top[(r * 3) % top.size()] + " " + top[(r * 7 + 1) % top.size()];
        plan.add("images/vs/talk/top_star/" + std::to_string(r + 1) + ".png",
                 [line] { return speechPicture(line); });
    }
}

}  // namespace gen
