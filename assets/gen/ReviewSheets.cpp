/*
 * Lays finished pictures out on cairo canvases and saves the results as PNG files. The first
 * function sorts paths into folder groups, then loads each group's pictures back from disk,
 * shrinks them into a grid of cells and prints name and pixel size below. The second stages one
 * fixed moment of play from hard-coded coordinates, with a helper that turns y-up positions into
 * cairo's y-down ones. Both read the pictures under res, so those must be written first. Later
 * drawing covers earlier drawing, so the order of calls decides what lies on top.
 */
#include "ReviewSheets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

#include "Canvas.h"
#include "Text.h"

namespace gen {

void writeReviewSheets(const std::string& res, const std::vector<std::string>& images,
                       const std::string& dir) {
    // Group by the first two folder levels; long numbered series show their first dozen only.
    std::map<std::string, std::vector<std::string>> groups;
    for (const std::string& path : images) {
        // Drops the seven characters of "images/"; a path shorter than that would make substr
        // throw.
        std::string rel = path.substr(7);
        // For "game/pae/l/3.png" a is 4 and b is 8, giving the key "game/pae"; "game/bg_0.png" has
        // no second slash and falls under "game"; a bare file name gives an empty key.
        size_t a = rel.find('/'), b = a == std::string::npos ? a : rel.find('/', a + 1);
        std::string key =
            b == std::string::npos ? rel.substr(0, a == std::string::npos ? 0 : a) : rel.substr(0, b);
        if (key.empty()) key = "top";
        // The cap of 48 keeps a sheet to at most eight rows of six.
        if (groups[key].size() < 48) groups[key].push_back(path);
    }
    std::filesystem::create_directories(dir);
    const int cell = 170, label = 26, cols = 6;
    for (const auto& [key, paths] : groups) {
        // Rounds up, so 13 pictures take (13 + 5) / 6 = 3 rows.
        int rows = static_cast<int>((paths.size() + cols - 1) / cols);
        Canvas c(cols * cell, rows * (cell + label) + 10);
        cairo_t* cr = c.cr();
        for (int y = 0; y < c.height(); y += 16)
            for (int x = 0; x < c.width(); x += 16) {
                cairo_rectangle(cr, x, y, 16, 16);
                setColor(cr, Rgb::hex((x / 16 + y / 16) % 2 ? 0x6a6a6a : 0x808080));
                cairo_fill(cr);
            }
        for (size_t i = 0; i < paths.size(); ++i) {
            cairo_surface_t* img = cairo_image_surface_create_from_png((res + "/" + paths[i]).c_str());
            // A PNG that can't be read gives an error surface of size 0, not a null pointer; the
            // check below then skips the drawing, and the cell is still labelled 0x0.
            double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
            double x0 = (i % cols) * cell, y0 = (i / cols) * (cell + label);
            if (w > 0 && h > 0) {
                // Shrinks to fit 160 pixels but never enlarges: 320x200 gets k = 0.5, becomes
                // 160x100 and starts 5 right of and 35 below the cell's corner.
                double k = std::min(1.0, (cell - 10) / std::max(w, h));
                cairo_save(cr);
                cairo_translate(cr, x0 + (cell - w * k) / 2, y0 + 5 + (cell - 10 - h * k) / 2);
                cairo_scale(cr, k, k);
                cairo_set_source_surface(cr, img, 0, 0);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            cairo_surface_destroy(img);
            TextStyle s;
            s.family = "Roboto";
            s.bold = false;
            s.size = 11;
            std::string name = paths[i].substr(7);
            drawText(cr, name + " " + std::to_string(int(w)) + "x" + std::to_string(int(h)),
                     fitText(name, s, cell - 4, label), x0 + cell / 2.0, y0 + cell + label / 2.0 - 4);
        }
        std::string file = key;
        // Without this the slash in a key such as "game/pae" would point into a subfolder that
        // nobody created.
        std::replace(file.begin(), file.end(), '/', '_');
        std::string bytes = c.png();
        FILE* f = std::fopen((dir + "/" + file + ".png").c_str(), "wb");
        if (f) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    }
}

namespace {

void writePng(const std::string& file, const std::string& bytes) {
    // Binary mode matters on Windows, where text mode would alter newline bytes inside the PNG.
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Draws a generated picture centred at (x, y) of the y-up 480 x 800 design space.
void put(cairo_t* cr, const std::string& res, const std::string& name, double x, double y, double sx,
         double sy, double degrees = 0, double ax = 0.5, double ay = 0.5) {
    cairo_surface_t* img = cairo_image_surface_create_from_png((res + "/images/" + name).c_str());
    double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
    cairo_save(cr);
    cairo_translate(cr, x, 800 - y);
    cairo_rotate(cr, degrees * M_PI / 180);
    cairo_scale(cr, sx, sy);
    // Cairo applies these steps to the picture last to first: shift the anchor to the origin,
    // scale, rotate, then move into place. The anchor's ay counts from the bottom edge, so 1 hangs
    // the picture below y and 0 stands it on y.
    cairo_translate(cr, -ax * w, -(1 - ay) * h);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(img);
}

}  // namespace

void writeTableMockup(const std::string& res, const std::string& dir) {
    std::filesystem::create_directories(dir);
    Canvas c(480, 800);
    cairo_t* cr = c.cr();
    put(cr, res, "game/bg_0.png", 240, 400, 1, 1);
    // a card sprite of 102 x 150 with its face at 0.51, drawn at the sprite scale (sx, sy)
    auto card = [&](int n, double x, double y, double sx, double sy, double deg = 0) {
        put(cr, res, "game/pae/l/" + std::to_string(n) + ".png", x, y, 0.51 * sx, 0.51 * sy, deg);
    };
    const double slots[12][3] = {{-90, -199, -5},  {90, -199, 5},    {-90, -68, -5},  {90, -68, 5},
                                 {-180, -199, -5}, {180, -199, 5},   {-180, -68, -5}, {180, -68, 5},
                                 {0, -232, 0},     {-135, -199, -5}, {135, -199, 5},  {-135, -68, -5}};
    const int board[8] = {0, 5, 14, 22, 29, 33, 40, 47};
    // Slot offsets count downwards from the table's centre, hence the minus: slot 0 lands at (150,
    // 599).
    for (int i = 0; i < 8; ++i) card(board[i], 240 + slots[i][0], 400 - slots[i][1], 0.637, 0.67, 0);
    // Drawn after the loop so that it lies, raised and tilted, on the card already in slot 1.
    card(9, 240 + slots[1][0], 400 - slots[1][1] + 8, 0.637, 0.67, slots[1][2]);
    for (int k = 0; k < 4; ++k) put(cr, res, "game/pae/l/giri3.png", 240 + k * 0.6, 529.6 + k * 0.6, 1, 1);
    const int hand[10] = {2, 7, 12, 18, 25, 31, 36, 44, 48, 51};
    for (int i = 0; i < 10; ++i) {
        // Two rows of five; 65 is the drawn card width (102 * 0.637), so neighbours touch.
        double x = 65 * (i % 5) + 32.5, y = i < 5 ? 150 : 50;
        card(hand[i], x, y, 0.637, 0.67);
        if (i == 2) put(cr, res, "game/pae/0.png", x, y + 50, 1.4 * 0.637, 1.4 * 0.67, 0, 0.5, 1);
        if (i == 3) put(cr, res, "game/pae/1.png", x, y + 50, 1.4 * 0.637, 1.4 * 0.67, 0, 0.5, 1);
    }
    put(cr, res, "game/recommand.png", 65 * 4 + 32.5, 150, 0.637, 0.67);
    const double pileX[4] = {13, 107, 220, 333};
    const int caught[2][4][3] = {{{8, 28, -1}, {4, 12, 16}, {1, 13, -1}, {3, 6, 10}},
                                 {{-1, -1, -1}, {20, -1, -1}, {21, 37, -1}, {11, 15, 19}}};
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < 3; ++i)
                if (caught[p][k][i] >= 0)
                    card(caught[p][k][i], pileX[k] + 21 + 18 * i, p ? 763 : 247, 0.637 * 0.646, 0.67 * 0.646);
    put(cr, res, "game/score_band.png", 5, 297, 1, 1, 0, 0, 0);
    put(cr, res, "game/score_band.png", 5, 685, 1, 1, 0, 0, 0);
    put(cr, res, "game/btn_auto1.png", 240, 353, 1, 1);
    put(cr, res, "game/btn_pause_0.png", 450, 385, 1, 1);
    put(cr, res, "game/double_red.png", 477, 340, 1, 1);
    for (int i = 0; i < 4; ++i) card(4 * 5 + i, 381 + 50 * (i % 2), i < 2 ? 160 : 90, 0.45, 0.45);
    writePng(dir + "/table-mockup.png", c.png());
}

}  // namespace gen
