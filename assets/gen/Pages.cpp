// Pictures made of words and a little drawing: the shop's goods, the help pages, the prologue pages.
#include <cmath>
#include <sstream>

#include "Canvas.h"
#include "CardArt.h"
#include "Face.h"
#include "Ink.h"
#include "Plan.h"
#include "Tables.h"
#include "Text.h"
#include "UiArt.h"

namespace gen {

using namespace ink;

namespace {

// Turns the two characters backslash and n into one real line break. The search starts over after
// each replacement and still ends, since every pass shortens the string by one character.
std::string unescape(std::string s) {
    for (size_t at; (at = s.find("\\n")) != std::string::npos;) s.replace(at, 2, "\n");
    return s;
}

void gem(cairo_t* cr, double x, double y, double r) {
    cairo_move_to(cr, x - r, y - r * 0.3);
    cairo_line_to(cr, x - r * 0.5, y - r * 0.8);
    cairo_line_to(cr, x + r * 0.5, y - r * 0.8);
    cairo_line_to(cr, x + r, y - r * 0.3);
    cairo_line_to(cr, x, y + r);
    cairo_close_path(cr);
    fillStroke(cr, Rgb::hex(0xE53935), Rgb::hex(0x7F1010), 1.5);
    cairo_move_to(cr, x - r * 0.5, y - r * 0.8);
    cairo_line_to(cr, x - r * 0.2, y - r * 0.3);
    cairo_line_to(cr, x + r * 0.2, y - r * 0.3);
    cairo_line_to(cr, x + r * 0.5, y - r * 0.8);
    setColor(cr, Rgb::hex(0xFFFFFF, 0.5));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void coins(cairo_t* cr, double x, double y, double r) {
    // Counts down so the furthest coin, up and to the right, is painted first and the one at (x,
    // y) ends on top. The word is placed at the centre of the furthest coin: 2 * 0.35r = 0.7r
    // across and 2 * 0.25r = 0.5r up.
    for (int i = 2; i >= 0; --i) {
        ellipse(cr, x + i * r * 0.35, y - i * r * 0.25, r, r * 0.75);
        fillStroke(cr, Rgb::hex(0xF5C542), Rgb::hex(0x8E6B00), 1.5);
    }
    TextStyle s;
    s.size = r * 0.9;
    s.fill = Rgb::hex(0x8E6B00);
    drawText(cr, "냥", s, x + r * 0.7, y - r * 0.5);
}

void cardPack(cairo_t* cr, double x, double y, double r) {
    for (int i = 0; i < 3; ++i) {
        // i - 1 runs -1, 0, 1: a card tilted left, an upright red one, a card tilted right. Save
        // and restore keep each turn from adding to the next.
        cairo_save(cr);
        cairo_translate(cr, x + (i - 1) * r * 0.4, y);
        cairo_rotate(cr, (i - 1) * 0.25);
        roundRect(cr, -r * 0.45, -r * 0.7, r * 0.9, r * 1.4, 3);
        fillStroke(cr, i == 1 ? Rgb::hex(0xA8161E) : Rgb::hex(0xF7F0DE), Rgb::hex(0x1D1A16), 1.2);
        cairo_restore(cr);
    }
}

// Pack and Plays share the card picture: drawGoods tests only for Ruby and Money and sends the
// rest to cardPack.
enum class Goods { Pack, Ruby, Money, Plays };

// A shop item's picture at the left and its name, in a w x h area at the origin.
void drawGoods(cairo_t* cr, Goods kind, const std::string& name, int w, int h) {
    double r = h * 0.34;
    if (kind == Goods::Ruby)
        gem(cr, h * 0.5, h * 0.5, r);
    else if (kind == Goods::Money)
        coins(cr, h * 0.45, h * 0.58, r * 0.8);
    else
        cardPack(cr, h * 0.5, h * 0.5, r * 1.2);
    // The picture takes the h x h square at the left and the name is centred in what remains. For
    // 130 x 56 that is 74 wide, centred at 56 + 37 = 93, with 4 kept free, so w must be more than
    // h + 4.
    TextStyle s;
    s.size = h * 0.3;
    s.outline = Rgb::hex(0x000000, 0.6);
    s.outlineWidth = 3;
    drawText(cr, name, fitText(name, s, w - h - 4, h - 6), h + (w - h) / 2.0, h / 2.0);
}

// A shop item; `large` is the preview shown under the list (it fits between the list and the
// panel's lower edge).
std::string goods(Goods kind, const std::string& name, bool large) {
    int w = large ? 200 : 130, h = large ? 90 : 56;
    Canvas c(w, h);
    drawGoods(c.cr(), kind, name, w, h);
    return c.png();
}

// A pack of the play-count shop. The game stands it on the top edge of its row, 40 points left
// of the row's left edge, so the picture keeps a clear margin on those two sides.
std::string playsPack(const std::string& name) {
    Canvas c(170, 60);
    cairo_translate(c.cr(), 44, 8);
    drawGoods(c.cr(), Goods::Plays, name, 124, 46);
    return c.png();
}

std::string skill(const std::string& stem, bool large) {
    struct Look {
        const char* stem;
        const char* word;
        const char* name;
        const char* colour;
    };
    static const Look looks[] = {{"invalid_pan", "무효", "판 무효", "blue"},
                                 {"double_money", "2배", "점당 두 배", "gold"},
                                 {"take_kwang", "광", "광 가져오기", "red"},
                                 {"take_pi", "피", "피 가져오기", "green"},
                                 {"take_all", "싹", "싹쓸이 가져오기", "purple"}};
    // A stem found in no row keeps the first look, so a new skill needs a row here as well as an
    // entry in the list in addPages.
    const Look* look = &looks[0];
    for (const Look& l : looks)
        if (stem == l.stem) look = &l;
    int w = large ? 200 : 90, h = 90;
    Canvas c(w, h);
    // The small icon is 90 - 24 = 66 high from y 4, so it ends at 70 and the name, limited to 20
    // high, goes below it around y 80. The large icon is 80 and has the name beside it, as in
    // drawGoods.
    double d = large ? h - 10 : h - 24;
    cairo_save(c.cr());
    cairo_translate(c.cr(), large ? 5 : (w - d) / 2, 4);
    UiPicture icon{"icon", static_cast<int>(d), static_cast<int>(d), look->word, look->colour};
    paintUi(c.cr(), icon);
    cairo_restore(c.cr());
    TextStyle s;
    s.size = large ? 22 : 13;
    s.outline = Rgb::hex(0x000000, 0.7);
    s.outlineWidth = 3;
    if (large)
        drawText(c.cr(), look->name, fitText(look->name, s, w - h - 4, 40), h + (w - h) / 2.0, h / 2.0);
    else
        drawText(c.cr(), look->name, fitText(look->name, s, w - 4, 20), w / 2.0, h - 10);
    return c.png();
}

// A help page as the frame shows it: white text on the dark frame, 400 x 200 in its middle.
std::string helpPage(const std::string& title, const std::string& body) {
    Canvas c(400, 200);
    TextStyle t;
    t.size = 22;
    t.fill = Rgb::hex(0xFFD23F);
    drawText(c.cr(), title, t, 200, 18);
    TextStyle b;
    b.family = "NanumGothic";
    b.size = 16;
    b.bold = false;
    b.maxWidth = 390;
    b.lineSpacing = 1.3;
    // fitText gets the unescaped body so that real line breaks count in the measuring. The 160
    // limit around y 115 covers 35 to 195, below the title and inside the 200 high canvas.
    drawText(c.cr(), unescape(body), fitText(unescape(body), b, 390, 160), 200, 115);
    return c.png();
}

std::string ratingPage() {
    Canvas c(400, 200);
    cairo_t* cr = c.cr();
    roundRect(cr, 20, 20, 160, 160, 24);
    fillStroke(cr, Rgb::hex(0xF07A1A), Rgb::hex(0xFFFFFF), 4);
    TextStyle big;
    big.size = 72;
    drawText(cr, "12", big, 100, 88);
    TextStyle small;
    small.size = 22;
    drawText(cr, "세 이용가", small, 100, 145);
    TextStyle note;
    note.family = "NanumGothic";
    note.bold = false;
    note.size = 16;
    note.maxWidth = 200;
    note.lineSpacing = 1.3;
    drawText(cr, "실제 돈을 걸지 않는\n카드 게임입니다.\n게임 머니는 현금으로\n바꿀 수 없습니다.", note, 295,
             100);
    return c.png();
}

std::string prologuePage(bool girl, int page, const std::string& text) {
    Canvas c(440, 600);
    cairo_t* cr = c.cr();
    roundRect(cr, 2, 2, 436, 596, 18);
    fillVertical(cr, 0, Rgb::hex(girl ? 0xFCE4EC : 0xE3F2FD), 600, Rgb::hex(girl ? 0xF8BBD0 : 0xBBDEFB));
    roundRect(cr, 2, 2, 436, 596, 18);
    setColor(cr, Rgb::hex(0xF5C542));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Each page its own backdrop: the city the hero arrives in, the stage, the goal.
    cairo_save(cr);
    // Clips the backdrop to the rounded panel, so towers and lights running past the edge are cut
    // off. The restore after the three cases lifts the clip before the face and the text box are
    // drawn.
    roundRect(cr, 2, 2, 436, 596, 18);
    cairo_clip(cr);
    if (page == 0) {
        // Each hero has a constant seed. Heights, widths, windows and steps draw from this one
        // sequence in turn, so an added or dropped draw shifts all that follow it.
        Dice d(girl ? 5 : 6);
        for (double x = 0; x < 440; x += d.uniform(30, 55)) {
            double top = d.uniform(120, 260), bw = d.uniform(26, 50);
            cairo_rectangle(cr, x, top, bw, 380 - top);
            setColor(cr, Rgb::hex(0x37474F, 0.55));
            cairo_fill(cr);
            // Windows gather in one path and are filled together after the loops. A number
            // divisible by 3 leaves its window dark.
            for (double y = top + 8; y < 360; y += 16)
                for (double wx = x + 5; wx < x + bw - 6; wx += 10)
                    if (d.next() % 3) cairo_rectangle(cr, wx, y, 5, 7);
            setColor(cr, Rgb::hex(0xFFF3B0, 0.7));
            cairo_fill(cr);
        }
    } else if (page == 1) {
        for (int i = 0; i < 3; ++i) {
            UiPicture light{"spot", 160, 360, "", "gold"};
            cairo_save(cr);
            cairo_translate(cr, 40 + i * 120, 0);
            paintUi(cr, light);
            cairo_restore(cr);
        }
        cairo_rectangle(cr, 0, 330, 440, 50);
        setColor(cr, Rgb::hex(0x5A341C, 0.6));
        cairo_fill(cr);
    } else {
        UiPicture rays{"rays", 440, 440, "", "gold"};
        cairo_save(cr);
        // Moves the centre of the 440 square from y 220 up to 180, behind the face, whose box
        // spans 50 to 350.
        cairo_translate(cr, 0, -40);
        paintUi(cr, rays);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 110, 50);
    drawFace(cr, 220, 300, girl ? FaceParams::girl() : FaceParams::boy(), FaceLayer::Full);
    cairo_restore(cr);
    roundRect(cr, 20, 370, 400, 200, 14);
    setColor(cr, Rgb::hex(0x20242B, 0.85));
    cairo_fill(cr);
    TextStyle s;
    s.family = "NanumGothic";
    s.size = 22;
    s.fill = Rgb::hex(0xFFFFFF);
    s.maxWidth = 370;
    s.lineSpacing = 1.4;
    drawText(cr, unescape(text), s, 220, 470);
    return c.png();
}

// The title logo: three brights fanned out behind the game's name.
std::string logo() {
    Canvas c(400, 220);
    cairo_t* cr = c.cr();
    const int cards[] = {0, 28, 44};
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        // Cairo applies these calls to the card from the last to the first: it is scaled to 0.4,
        // moved so that its middle is over the pivot and its top 178 above it, then turned about
        // (200, 200). A pivot below the cards spreads them like a held hand.
        cairo_translate(cr, 200, 200);
        cairo_rotate(cr, (i - 1) * 0.32);
        cairo_translate(cr, -40, -178);
        cairo_scale(cr, 0.4, 0.4);
        drawCardFace(cr, cards[i]);
        cairo_restore(cr);
    }
    drawWord(cr, "맞고", 200, 150, 300, 110, Rgb::hex(0xFFD23F), Rgb::hex(0x7A1A00));
    TextStyle sub;
    sub.size = 24;
    sub.fill = Rgb::hex(0xFFFFFF);
    sub.outline = Rgb::hex(0xB5141C);
    sub.outlineWidth = 6;
    drawText(cr, "화투 스타 오디션", sub, 200, 203);
    return c.png();
}

}  // namespace

// Pairs each output path with a callback that returns the PNG bytes. Callbacks capture by value,
// so none depends on a loop variable that may be gone when it runs.
void addPages(Plan& plan, const Tables& tables) {
    plan.add("images/title/logo_2.png", logo);
    const int packs[] = {500, 250, 100, 25}, rubies[] = {20000, 7000, 3500, 1000}, money[] = {100, 10, 5, 1};
    const int plays[] = {1500, 800, 550, 210, 100};
    // Two passes give each item in this loop a small picture and a larger preview, such as 500.png
    // and 500_e.png.
    for (bool large : {false, true}) {
        std::string e = large ? "_e" : "";
        for (int n : packs)
            plan.add("images/shop/pkg/" + std::to_string(n) + e + ".png",
                     [=] { return goods(Goods::Pack, "스킬팩 " + std::to_string(n), large); });
        for (int n : rubies)
            plan.add("images/shop/ruby/" + std::to_string(n) + e + ".png",
                     [=] { return goods(Goods::Ruby, "루비 " + std::to_string(n), large); });
        for (int n : money)
            plan.add("images/shop/money/" + std::to_string(n) + e + ".png",
                     [=] { return goods(Goods::Money, "머니 " + std::to_string(n) + "억냥", large); });
        for (const char* stem : {"invalid_pan", "double_money", "take_kwang", "take_pi", "take_all"})
            plan.add(std::string("images/shop/skill/") + stem + e + ".png",
                     [=] { return skill(stem, large); });
    }
    for (int n : plays)
        plan.add("images/shop/pansu/pansu_" + std::to_string(n) + ".png",
                 [=] { return playsPack(std::to_string(n) + "판"); });
    int page = 1;
    // page++ is evaluated while the callback is being added, so numbers follow row order from 1.
    // With three rows the rating page becomes 4.png; with none it is 1.png.
    for (const Row& r : tables.rows("help.txt")) {
        Row row = r;
        plan.add("images/help/" + std::to_string(page++) + ".png",
                 [row] { return helpPage(row[0], row.size() > 1 ? row[1] : ""); });
    }
    plan.add("images/help/" + std::to_string(page) + ".png", ratingPage);
    int counts[2] = {0, 0};
    for (const Row& r : tables.rows("prologue.txt")) {
        // A first cell other than g counts as the boy. The bool indexes counts, so each hero is
        // numbered separately from 0: rows g, b, g give page_g0, page_b0 and page_g1. The number
        // also picks the backdrop, and from 2 on it is the rays.
        bool girl = r[0] == "g";
        int p = counts[girl]++;
        std::string text = r.size() > 1 ? r[1] : "";
        plan.add(std::string("images/sel_charac/page_") + (girl ? "g" : "b") + std::to_string(p) + ".png",
                 [=] { return prologuePage(girl, p, text); });
    }
}

}  // namespace gen
