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
    for (const char* voice : {"voice_stop", "voice_godori", "voice_3go", "voice_double_from_now",
                              "voice_ssul", "voice_bomb", "voice_shake"}) {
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

namespace {

double rms(const std::vector<float>& s, size_t from, size_t to) {
    double e = 0;
    for (size_t i = from; i < to; ++i) e += s[i] * s[i];
    return to > from ? std::sqrt(e / static_cast<double>(to - from)) : 0;
}

}  // namespace

// The match tune loops under a whole match: no fade-out or silence at either end, and the last
// sample runs on into the first, so the seam is neither a gap nor a click.
TEST(AssetSounds, MatchTuneLoopsWithoutASeam) {
    Decoded d = decode(std::string(MATGO_RES_DIR) + "/sounds/bgm/game_bgm.ogg");
    ASSERT_TRUE(d.ok);
    ASSERT_GT(d.seconds, 20.0);
    const size_t n = d.samples.size(), edge = static_cast<size_t>(0.3 * d.rate);
    const double whole = rms(d.samples, 0, n);
    EXPECT_GT(rms(d.samples, 0, edge), 0.15 * whole) << "the tune fades in";
    EXPECT_GT(rms(d.samples, n - edge, n), 0.15 * whole) << "the tune fades out or ends in silence";
    // the step across the seam is no larger than the biggest step inside the tune's body
    double step = 0;
    for (size_t i = 1; i < n; ++i)
        step = std::max(step, static_cast<double>(std::fabs(d.samples[i] - d.samples[i - 1])));
    EXPECT_LE(std::fabs(d.samples.front() - d.samples.back()), step);
}

// The table's sounds strike at once (they sound with the card landing, not after it) and carry a
// tail: each lasts audibly longer than a blip, then dies away rather than stopping dead.
TEST(AssetSounds, EffectsStrikeAtOnceAndRingOut) {
    struct Case {
        const char* name;
        double attackBy;  // seconds from the start to the loudest moment, at most
        double lasts;     // seconds within 30 dB of the peak, at least
    };
    const Case cases[] = {
        {"pae_hit", 0.06, 0.12},
        {"pae_hit_strong", 0.06, 0.15},
        {"pae_eat", 0.06, 0.2},
        {"jok", 0.08, 0.2},
        {"bomb", 0.1, 0.6},
        {"dadak_com", 0.12, 0.3},
        {"bbuk", 0.1, 0.3},
        {"gostop", 0.45, 0.6},
        {"opposite_go_call", 0.3, 0.4},
        {"shuffle", 0.9, 0.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Decoded d = decode(std::string(MATGO_RES_DIR) + "/sounds/bgm/" + c.name + ".ogg");
        ASSERT_TRUE(d.ok);
        const size_t win = static_cast<size_t>(0.01 * d.rate);
        std::vector<double> env;
        for (size_t at = 0; at + win <= d.samples.size(); at += win)
            env.push_back(rms(d.samples, at, at + win));
        ASSERT_FALSE(env.empty());
        const size_t loudest = static_cast<size_t>(std::max_element(env.begin(), env.end()) - env.begin());
        EXPECT_LE(static_cast<double>(loudest) * 0.01, c.attackBy);
        int audible = 0;
        for (double e : env) audible += e > env[loudest] * 0.03;
        EXPECT_GE(audible * 0.01, c.lasts - 1e-9) << "a blip of " << audible * 10 << " ms";
        // and quiet at the end: the last 30 ms far below the peak
        EXPECT_LT(env.back(), env[loudest] * 0.2);
    }
}
