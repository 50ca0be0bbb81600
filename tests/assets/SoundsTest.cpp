// Every sound and voice decodes as Ogg Vorbis and lasts as long as its use allows: effects and
// voices are short, the two tunes are long enough to loop without tiring.
#include "ResFolder.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>

using namespace assets_test;

namespace {

struct Decoded {
    bool ok = false;
    int channels = 0;
    long rate = 0;
    double seconds = 0;
    double peak = 0;
};

Decoded decode(const std::string& path) {
    Decoded d;
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return d;
    vorbis_info* info = ov_info(&vf, -1);
    d.channels = info->channels;
    d.rate = info->rate;
    long frames = 0;
    for (;;) {
        float** pcm;
        int section;
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n < 0) {
            ov_clear(&vf);
            return d;
        }
        if (n == 0) break;
        for (long i = 0; i < n; ++i) d.peak = std::max(d.peak, static_cast<double>(std::fabs(pcm[0][i])));
        frames += n;
    }
    d.seconds = static_cast<double>(frames) / d.rate;
    d.ok = true;
    ov_clear(&vf);
    return d;
}

}  // namespace

TEST(AssetSounds, EverySoundDecodesAndIsAudible) {
    auto manifest = readManifest(std::string(MATGO_RES_DIR) + "/manifest.txt");
    int count = 0;
    for (const auto& [path, entry] : manifest) {
        if (path.rfind("sounds/", 0) != 0) continue;
        Decoded d = decode(std::string(MATGO_RES_DIR) + "/" + path);
        ASSERT_TRUE(d.ok) << path;
        EXPECT_EQ(d.channels, 1) << path;
        EXPECT_GT(d.peak, 0.05) << path;  // not silence
        bool tune = path.find("_bgm.ogg") != std::string::npos;
        if (tune) {
            EXPECT_GT(d.seconds, 15.0) << path;
        } else {
            EXPECT_GT(d.seconds, 0.03) << path;
            EXPECT_LT(d.seconds, 6.0) << path;
        }
        ++count;
    }
    EXPECT_GT(count, 60);
}
