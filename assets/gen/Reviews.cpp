// Pictures for people, never loaded by the game: the contact sheet of every card and a gallery page
// of every other image, so a reviewer sees the whole set at once.
#include "Canvas.h"
#include "CardArt.h"
#include "Plan.h"
#include "Text.h"

namespace gen {

namespace {

// Months 1-7 on the left, 8-12, the bonus cards and the dummy on the right, a month per row.
std::string contactSheet() {
    const double scale = 0.5, cw = kCardW * scale, ch = kCardH * scale, gapX = 12, rowH = ch + 34,
                 blockW = 4 * (cw + gapX) + 30;
    Canvas c(static_cast<int>(2 * blockW + 20), static_cast<int>(7 * rowH + 70));
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, c.width(), c.height());
    setColor(cr, Rgb::hex(0x174A2E));
    cairo_fill(cr);
    TextStyle title;
    title.size = 24;
    drawText(cr, "화투 카드 전체 (월 순서)", title, c.width() / 2.0, 26);
    std::vector<std::vector<int>> rows;
    for (int m = 0; m < 12; ++m) rows.push_back({4 * m, 4 * m + 1, 4 * m + 2, 4 * m + 3});
    rows.push_back({48, 49, 50, 52});
    rows.push_back({51, -1, -2});
    TextStyle label;
    label.family = "NanumGothic";
    label.size = 12;
    label.bold = false;
    for (size_t r = 0; r < rows.size(); ++r) {
        double bx = 20 + (r / 7) * blockW, by = 56 + (r % 7) * rowH;
        for (size_t i = 0; i < rows[r].size(); ++i) {
            int card = rows[r][i];
            double x = bx + i * (cw + gapX);
            cairo_save(cr);
            cairo_translate(cr, x, by);
            cairo_scale(cr, scale, scale);
            if (card >= 0)
                drawCardFace(cr, card);
            else if (card == -1)
                drawCardBack(cr, kCardW, kCardH);
            else {
                cairo_scale(cr, kCardW / double(kPileBackW) * 0.637, kCardH / double(kPileBackH) * 0.67);
                drawCardBack(cr, kPileBackW, kPileBackH);
            }
            cairo_restore(cr);
            std::string text = card >= 0 ? cardLabel(card) : card == -1 ? "뒷면 giri" : "더미 뒷면 giri3";
            drawText(cr, text, label, x + cw / 2, by + ch + 12);
        }
    }
    return c.png();
}

// The cards whose details are easy to get wrong, at full size and below each at hand size (65 px
// wide, as the hand shows them), once sampled smoothly and once pixel by pixel, so a reviewer
// judges the numerals and the small shapes where a player sees them.
std::string cardDetails() {
    const int cards[] = {0, 12, 13, 24, 28, 29, 30, 31, 36, 44, 45, 46};
    const int n = sizeof cards / sizeof cards[0], perRow = 6, gap = 14;
    const double hand = 65.0 / kCardW;
    const int cellW = kCardW + gap, cellH = kCardH + 30 + static_cast<int>(kCardH * hand) + 30;
    Canvas c(perRow * cellW + gap, (n + perRow - 1) / perRow * cellH + gap);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, c.width(), c.height());
    setColor(cr, Rgb::hex(0x174A2E));
    cairo_fill(cr);
    TextStyle label;
    label.family = "NanumGothic";
    label.size = 13;
    label.bold = false;
    for (int i = 0; i < n; ++i) {
        const double x = gap + (i % perRow) * cellW, y = gap + (i / perRow) * cellH;
        Canvas face(kCardW, kCardH);
        drawCardFace(face.cr(), cards[i]);
        cairo_set_source_surface(cr, face.surface(), x, y);
        cairo_paint(cr);
        drawText(cr, cardLabel(cards[i]), label, x + kCardW / 2.0, y + kCardH + 14);
        for (int k = 0; k < 2; ++k) {
            cairo_save(cr);
            cairo_translate(cr, x + 20 + k * 90, y + kCardH + 30);
            cairo_scale(cr, hand, hand);
            cairo_set_source_surface(cr, face.surface(), 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), k == 0 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    }
    return c.png();
}

std::string gallery(const std::vector<std::string>& images) {
    std::string html =
        "<!doctype html><meta charset=utf-8><title>Matgo images</title>"
        "<style>body{background:#333;color:#eee;font:12px sans-serif}figure{display:inline-block;margin:6px;"
        "vertical-align:top;text-align:center}img{max-width:240px;max-height:240px;background:"
        "repeating-conic-gradient(#777 0 25%,#999 0 50%) 0 0/16px 16px}</style>\n<h1>Matgo images</h1>\n"
        "<p><a href=contact-sheet.png>contact sheet of the cards</a></p>\n";
    std::string folder;
    for (const std::string& path : images) {
        std::string dir = path.substr(7, path.rfind('/') - 7);
        if (dir != folder) {
            folder = dir;
            html += "<h2>" + dir + "</h2>\n";
        }
        html += "<figure><img loading=lazy src=\"" + path + "\"><figcaption>" + path.substr(7) +
                "</figcaption></figure>\n";
    }
    return html;
}

}  // namespace

void addReviews(Plan& plan) {
    std::vector<std::string> images;
    for (const Job& job : plan.jobs())
        if (job.path.rfind("images/", 0) == 0) images.push_back(job.path);
    plan.addReview("contact-sheet.png", contactSheet);
    plan.addReview("card-details.png", cardDetails);
    plan.addReview("gallery.html", [images] { return gallery(images); });
}

}  // namespace gen
