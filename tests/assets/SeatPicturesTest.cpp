// The pictures of the opponent's seat at the match table: one round portrait per opponent, its blink
// and talk overlays laid exactly over it and holding only their feature, and a name picture.
#include <cairo.h>
#include <gtest/gtest.h>

#include <set>

#include "ResFolder.h"

using namespace assets_test;

namespace {

const std::string kRes = MATGO_RES_DIR;

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> alpha;         // row by row
    std::vector<int> red, green, blue;  // premultiplied, as the file is read
};

Picture load(const std::string& name) {
    Picture p;
    cairo_surface_t* s = cairo_image_surface_create_from_png((kRes + "/images/" + name).c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        p.w = cairo_image_surface_get_width(s);
        p.h = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* px = cairo_image_surface_get_data(s);
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                const unsigned char* q = px + y * stride + 4 * x;  // ARGB32, little end: B G R A
                p.blue.push_back(q[0]);
                p.green.push_back(q[1]);
                p.red.push_back(q[2]);
                p.alpha.push_back(q[3]);
            }
    }
    cairo_surface_destroy(s);
    return p;
}

// The rows (as fractions of the height) that hold any visible pixel; {1, 0} when none does.
std::pair<double, double> inkRows(const Picture& p) {
    int top = p.h, bottom = -1;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if (p.alpha[y * p.w + x] > 16) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return {static_cast<double>(top) / p.h, static_cast<double>(bottom + 1) / p.h};
}

}  // namespace

// Each overlay is the portrait's size (the game lays it at the portrait's own place) and shows only
// its feature: the closed eyes in the upper middle of the face, the open mouth below them.
TEST(SeatPictures, OverlaysLieOverTheirFeatureOnly) {
    for (int n : {1, 2, 99, 187, 374, 375}) {
        SCOPED_TRACE("opponent " + std::to_string(n));
        const std::string base = "game/seat/" + std::to_string(n);
        const Picture face = load(base + ".png"), eyes = load(base + "_i.png"), mouth = load(base + "_m.png");
        ASSERT_EQ(face.w, 96);
        ASSERT_EQ(face.h, 96);
        for (const Picture* o : {&eyes, &mouth}) {
            EXPECT_EQ(o->w, face.w);
            EXPECT_EQ(o->h, face.h);
        }
        const auto [eyesTop, eyesBottom] = inkRows(eyes);
        const auto [mouthTop, mouthBottom] = inkRows(mouth);
        EXPECT_LT(eyesTop, eyesBottom) << "the eyes overlay is empty";
        EXPECT_LT(mouthTop, mouthBottom) << "the mouth overlay is empty";
        EXPECT_GT(eyesTop, 0.25);
        EXPECT_LT(eyesBottom - eyesTop, 0.25) << "more than the eyes";
        EXPECT_LT(mouthBottom - mouthTop, 0.2) << "more than the mouth";
        EXPECT_GT(mouthTop, eyesBottom) << "the mouth lies under the eyes";
        EXPECT_LT(mouthBottom, 0.92) << "the mouth inside the disc";
        // The round portrait leaves its corners clear, so the table shows through them.
        EXPECT_EQ(face.alpha[0], 0);
        EXPECT_EQ(face.alpha[face.w * face.h - 1], 0);
    }
}

// Every opponent of the ladder has a face and a name of its own at the table.
TEST(SeatPictures, EveryOpponentHasItsOwnPortraitAndName) {
    const auto manifest = readManifest(kRes + "/manifest.txt");
    std::set<std::string> faces, names;
    for (int n = 1; n <= 375; ++n) {
        const std::string base = "images/game/seat/" + std::to_string(n);
        for (const char* end : {".png", "_i.png", "_m.png", "_n.png"})
            ASSERT_TRUE(manifest.count(base + end)) << base + end;
        faces.insert(manifest.at(base + ".png").hash);
        names.insert(manifest.at(base + "_n.png").hash);
    }
    EXPECT_EQ(faces.size(), 375u);
    EXPECT_EQ(names.size(), 375u);
}

// While the portrait talks, the open mouth is laid over the closed one and must hide it all: no
// corner of the closed lips may show beside the opening, at the table or on the versus screen.
TEST(SeatPictures, TheOpenMouthHidesTheClosedLips) {
    struct Set {
        const char* folder;
        int size;  // the portrait's width
    };
    for (const Set& set : {Set{"game/seat/", 96}, Set{"vs/character/", 240}})
        for (int n : {1, 2, 3, 5, 8, 99, 187, 374, 375}) {
            const std::string base = set.folder + std::to_string(n);
            SCOPED_TRACE(base);
            const Picture face = load(base + ".png"), mouth = load(base + "_m.png");
            ASSERT_EQ(face.w, set.size);
            ASSERT_EQ(mouth.w, face.w);
            ASSERT_EQ(mouth.h, face.h);
            // The lips are the strongly red pixels round the opening (skin, blush and the backdrop
            // are far less red); look a little beyond the opening's own ink, as far as a lip corner could
            // reach and not as far as the backdrop beside the face.
            int left = face.w, right = -1, top = face.h, bottom = -1;
            for (int y = 0; y < face.h; ++y)
                for (int x = 0; x < face.w; ++x)
                    if (mouth.alpha[y * face.w + x] > 16) {
                        left = std::min(left, x), right = std::max(right, x);
                        top = std::min(top, y), bottom = std::max(bottom, y);
                    }
            ASSERT_LT(left, right) << "the mouth overlay is empty";
            const int mx = face.w / 24, my = face.h / 24;
            int lips = 0, shown = 0;
            for (int y = std::max(0, top - my); y <= std::min(face.h - 1, bottom + my); ++y)
                for (int x = std::max(0, left - mx); x <= std::min(face.w - 1, right + mx); ++x) {
                    const int i = y * face.w + x;
                    if (face.alpha[i] < 250 || face.red[i] - face.green[i] < 100 ||
                        face.red[i] - face.blue[i] < 30)
                        continue;
                    ++lips;
                    if (mouth.alpha[i] < 200) ++shown;
                }
            EXPECT_GT(lips, 0) << "no lips found";
            EXPECT_EQ(shown, 0) << "pixels of the closed lips beside the open mouth, of " << lips;
        }
}
