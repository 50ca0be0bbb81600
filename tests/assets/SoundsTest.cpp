// Every sound and voice decodes as Ogg Vorbis and lasts as long as its use allows: effects and
// voices are short, the two tunes are long enough to loop without tiring.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>

#include "ResFolder.h"

using namespace assets_test;

namespace {

struct Decoded {
    std::vector<float> samples;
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
        d.samples.insert(d.samples.end(), pcm[0], pcm[0] + n);
        frames += n;
    }
    d.seconds = static_cast<double>(frames) / d.rate;
    d.ok = true;
    ov_clear(&vf);
    return d;
}

// The median pitch of the voiced parts: for each loud frame, the lag of the strongest normalised
// autocorrelation between 60 and 500 Hz, kept when the frame is clearly periodic.
double medianPitch(const std::vector<float>& s, long rate) {
    const size_t frame = 1024;
    std::vector<double> pitches;
    for (size_t at = 0; at + frame < s.size(); at += frame / 2) {
        double energy = 0;
        for (size_t k = 0; k < frame; ++k) energy += s[at + k] * s[at + k];
        if (energy < frame * 0.01) continue;
        size_t bestLag = 0;
        double best = 0;
        for (size_t lag = static_cast<size_t>(rate / 500); lag <= static_cast<size_t>(rate / 60); ++lag) {
            double ab = 0, aa = 0, bb = 0;
            for (size_t k = 0; k + lag < frame; ++k) {
                ab += s[at + k] * s[at + k + lag];
                aa += s[at + k] * s[at + k];
                bb += s[at + k + lag] * s[at + k + lag];
            }
            double r = ab / std::sqrt(aa * bb + 1e-12);
            if (r > best) {
                best = r;
                bestLag = lag;
            }
        }
        if (best > 0.6) pitches.push_back(static_cast<double>(rate) / bestLag);
    }
    if (pitches.empty()) return 0;
    std::sort(pitches.begin(), pitches.end());
    return pitches[pitches.size() / 2];
}

}  // namespace

// The girl's voice (_W) is clearly higher than the boy's (_M), and both sound like speech pitches.
TEST(AssetSounds, GirlVoicesAreHigherThanBoyVoices) {
    const std::string effect = std::string(MATGO_RES_DIR) + "/sounds/effect/";
    for (const char* voice : {"voice_stop", "voice_godori", "voice_3go", "voice_double_from_now"}) {
        Decoded boy = decode(effect + voice + "_M.ogg"), girl = decode(effect + voice + "_W.ogg");
        ASSERT_TRUE(boy.ok && girl.ok) << voice;
        double low = medianPitch(boy.samples, boy.rate), high = medianPitch(girl.samples, girl.rate);
        EXPECT_GT(low, 70) << voice;
        EXPECT_LT(high, 400) << voice;
        EXPECT_GT(high, low * 1.5) << voice << ": boy " << low << " Hz, girl " << high << " Hz";
    }
}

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
