// The effect sounds ("bgm/<name>.ogg") as synthesizer recipes, and the two tunes.
#include <cmath>
#include <functional>
#include <map>

#include "Manifest.h"
#include "Plan.h"
#include "Synth.h"

namespace gen {

using namespace synth;

namespace {

Note tone(double start, double length, double note, double gain, Wave w = Wave::Sine, double release = 0.08) {
    Note n;
    n.start = start;
    n.length = length;
    n.freq = midi(note);
    n.gain = gain;
    n.wave = w;
    n.release = std::min(release, length * 0.8);
    return n;
}

Note glide(double start, double length, double from, double to, double gain, Wave w = Wave::Sine) {
    Note n = tone(start, length, from, gain, w);
    n.freqEnd = midi(to);
    return n;
}

// A card slapped on the felt, in layers: the click of its edge (a few milliseconds of bright
// noise), the thump of the card on the blanket (a falling low sine), and the papery body (band
// noise that dies within a tenth of a second). `tone` 0 is a soft, dark lay, 1 a crisp smack.
void slap(Buffer& b, double start, double gain, double tone, uint32_t seed) {
    band(b, start, 0.012, gain * 0.8, 2500, 9000, 0.0005, 280, seed);
    drum(b, start, 140 + 140 * tone, 0.08, gain * 0.55);
    band(b, start + 0.002, 0.2, gain * 0.75, 400 + 900 * tone, 3000 + 3500 * tone, 0.002, 22 + 14 * tone,
         seed + 101);
}

// Air pushed by a card in flight: band noise that swells and fades.
void swish(Buffer& b, double start, double length, double gain, uint32_t seed) {
    band(b, start, length, gain, 700, 5000, length * 0.4, 6 / length, seed);
}

// A short brass-like chord: two detuned saws per note, softened by a low-pass, with a slow attack.
void brass(Buffer& b, double start, double length, std::initializer_list<double> notes, double gain) {
    Buffer chord = silence(start + length + 0.1);
    for (double n : notes)
        for (double cents : {-7.0, 7.0}) {
            Note x = tone(start, length, n + cents / 100, gain, Wave::Saw, length * 0.5);
            x.attack = 0.025;
            x.vibrato = 0.08;
            play(chord, x);
        }
    lowpass(chord, 2600);
    lowpass(chord, 4000);
    if (b.size() < chord.size()) b.resize(chord.size(), 0.0f);
    for (size_t i = 0; i < chord.size(); ++i) b[i] += chord[i];
}

// A cymbal-like shimmer: a long band of high noise.
void shimmer(Buffer& b, double start, double length, double gain, uint32_t seed) {
    band(b, start, length, gain, 4000, 11000, 0.001, 4 / length, seed);
}

void arpeggio(Buffer& b, double start, std::initializer_list<double> notes, double step, double length,
              double gain, Wave w) {
    double t = start;
    for (double n : notes) {
        play(b, tone(t, length, n, gain, w, length * 0.7));
        t += step;
    }
}

const std::map<std::string, std::function<void(Buffer&)>>& recipes() {
    static const std::map<std::string, std::function<void(Buffer&)>> r = {
        {"pae_move", [](Buffer& b) { swish(b, 0, 0.16, 0.7, 1); }},
        {"pae_2",
         [](Buffer& b) {
             swish(b, 0, 0.07, 0.35, 2);
             slap(b, 0.05, 0.55, 0.45, 2);
         }},
        {"pae_hit", [](Buffer& b) { slap(b, 0, 0.9, 0.7, 3); }},
        {"pae_hit_strong",
         [](Buffer& b) {
             slap(b, 0, 1.0, 0.9, 4);
             drum(b, 0, 110, 0.22, 0.8);
             strike(b, 0, 190, 0.25, 0.25, {1, 2.3, 3.9}, 18);  // the table's wood answers
         }},
        {"pae_hut", [](Buffer& b) { slap(b, 0, 0.5, 0.15, 5); }},
        {"pae_eat",
         [](Buffer& b) {
             // the capture: the card lands, the pair is swept together and knocked square
             slap(b, 0, 0.85, 0.6, 6);
             swish(b, 0.06, 0.12, 0.35, 60);
             slap(b, 0.13, 0.6, 0.4, 7);
             strike(b, 0.13, 620, 0.18, 0.18, {1, 2.76}, 30);
         }},
        {"shuffle",
         [](Buffer& b) {
             // a riffle: the cards of two halves falling into each other faster and faster, the
             // bridge, then the pile knocked on the table
             double t = 0.02;
             for (int i = 0; i < 30; ++i) {
                 band(b, t, 0.02, 0.55, 1500, 7000, 0.0005, 160, static_cast<uint32_t>(70 + i));
                 t += 0.022 - i * 0.0004;
             }
             swish(b, t, 0.22, 1.5, 99);
             slap(b, t + 0.24, 0.8, 0.3, 100);
             slap(b, t + 0.34, 0.6, 0.3, 101);
         }},
        {"turn",
         [](Buffer& b) {
             arpeggio(b, 0, {76, 81}, 0.09, 0.25, 0.4, Wave::Sine);
         }},
        {"button_1", [](Buffer& b) { play(b, tone(0, 0.06, 84, 0.6, Wave::Triangle, 0.04)); }},
        {"button_2", [](Buffer& b) { play(b, tone(0, 0.07, 76, 0.6, Wave::Triangle, 0.05)); }},
        {"popup", [](Buffer& b) { play(b, glide(0, 0.14, 64, 79, 0.6, Wave::Triangle)); }},
        {"gostop",
         [](Buffer& b) {
             // the go/stop question: a rising fanfare on a drum roll, held on a bright chord
             for (int i = 0; i < 6; ++i) drum(b, i * 0.045, 180, 0.05, 0.35);
             arpeggio(b, 0.0, {67, 72, 76}, 0.08, 0.2, 0.3, Wave::Square);
             brass(b, 0.26, 0.55, {72, 76, 79, 84}, 0.18);
             drum(b, 0.26, 90, 0.3, 0.9);
             shimmer(b, 0.26, 0.7, 0.35, 15);
         }},
        {"alert",
         [](Buffer& b) {
             for (int i = 0; i < 3; ++i)
                 play(b, tone(i * 0.16, 0.12, i % 2 ? 81 : 88, 0.45, Wave::Square, 0.03));
         }},
        {"bbuk",
         [](Buffer& b) {
             // a comic deflating "bbuk": a drooping wobble over a dull thump
             drum(b, 0, 95, 0.2, 0.7);
             band(b, 0, 0.3, 0.4, 150, 900, 0.01, 10, 16);
             Note n = glide(0.02, 0.45, 67, 46, 0.65, Wave::Triangle);
             n.vibrato = 1.5;
             play(b, n);
         }},
        {"bomb",
         [](Buffer& b) {
             // the blast: a deep drop, a roar of dark noise, crackle, and the rumble dying away
             drum(b, 0, 75, 0.7, 1.0);
             band(b, 0, 1.2, 3.0, 40, 900, 0.004, 3.5, 8);  // band noise is quiet for its gain
             band(b, 0, 0.08, 0.7, 2000, 9000, 0.0005, 40, 17);
             uint32_t seed = 18;
             auto dice = [&seed] {
                 seed = seed * 1664525u + 1013904223u;
                 return (seed >> 8) / double(1 << 24);
             };
             for (int i = 0; i < 14; ++i) {
                 const double t = 0.05 + dice() * 0.6;
                 band(b, t, 0.015, 0.25 + 0.2 * dice(), 1500, 8000, 0.0005, 200,
                      static_cast<uint32_t>(200 + i));
             }
         }},
        {"heun",
         [](Buffer& b) {
             // shaken cards: quick rattles of paper, each a little softer
             for (int i = 0; i < 6; ++i)
                 band(b, i * 0.05, 0.05, 0.6 - i * 0.05, 900, 6000, 0.002, 55, static_cast<uint32_t>(9 + i));
         }},
        {"jok",
         [](Buffer& b) {
             // a bright pop: the smack of the second card on the first, a quick rising blip, a sparkle
             slap(b, 0, 0.8, 1.0, 10);
             play(b, glide(0.01, 0.1, 74, 93, 0.6, Wave::Sine));
             strike(b, 0.06, midi(96), 0.35, 0.25, {1, 2.0, 3.0}, 14);
         }},
        {"dadak_com",
         [](Buffer& b) {
             // two sharp knocks, "tta-dak", and a chime
             slap(b, 0, 0.85, 0.8, 11);
             slap(b, 0.1, 0.85, 0.8, 12);
             strike(b, 0.2, midi(84), 0.5, 0.3, {1, 2.0, 3.01}, 9);
             strike(b, 0.28, midi(88), 0.5, 0.25, {1, 2.0, 3.01}, 9);
         }},
        {"ssle_com",
         [](Buffer& b) {
             // the sweep: the board swept off in one whoosh, then a glittering run up
             swish(b, 0, 0.5, 0.8, 13);
             slap(b, 0.42, 0.6, 0.5, 131);
             arpeggio(b, 0.3, {72, 79, 84, 91}, 0.06, 0.3, 0.3, Wave::Sine);
             strike(b, 0.48, midi(91), 0.7, 0.2, {1, 2.0, 3.0}, 6);
             shimmer(b, 0.3, 0.6, 0.2, 132);
         }},
        {"gwang_com",
         [](Buffer& b) {
             arpeggio(b, 0, {72, 76, 79, 84, 88}, 0.07, 0.4, 0.35, Wave::Triangle);
         }},
        {"godori_com",
         [](Buffer& b) {
             for (int i = 0; i < 5; ++i)
                 play(b, glide(i * 0.09, 0.07, 88 + (i % 2) * 3, 96, 0.4, Wave::Sine));
         }},
        {"chongtong",
         [](Buffer& b) {
             for (double n : {60.0, 64.0, 67.0, 72.0}) play(b, tone(0, 0.9, n, 0.3, Wave::Saw, 0.4));
             drum(b, 0, 100, 0.3, 0.7);
         }},
        {"nagari",
         [](Buffer& b) {
             arpeggio(b, 0, {67, 63, 60}, 0.22, 0.35, 0.45, Wave::Triangle);
         }},
        {"opposite_go_call",
         [](Buffer& b) {
             // the opponent's go: a low, threatening two-chord hit
             drum(b, 0, 80, 0.3, 0.9);
             brass(b, 0, 0.16, {48, 55, 60}, 0.2);
             brass(b, 0.18, 0.45, {51, 58, 63}, 0.22);
             drum(b, 0.18, 70, 0.35, 0.9);
             shimmer(b, 0.18, 0.5, 0.2, 19);
         }},
        {"mission_popup",
         [](Buffer& b) {
             arpeggio(b, 0, {79, 84, 88}, 0.06, 0.3, 0.35, Wave::Sine);
         }},
        {"mission_success",
         [](Buffer& b) {
             arpeggio(b, 0, {72, 76, 79}, 0.1, 0.2, 0.4, Wave::Square);
             play(b, tone(0.3, 0.5, 84, 0.45, Wave::Square, 0.3));
         }},
        {"win_animation",
         [](Buffer& b) {
             arpeggio(b, 0, {67, 72, 76, 79}, 0.12, 0.25, 0.4, Wave::Square);
             for (double n : {72.0, 76.0, 79.0, 84.0}) play(b, tone(0.5, 1.0, n, 0.22, Wave::Saw, 0.6));
             drum(b, 0.5, 110, 0.3, 0.6);
         }},
        {"lose_animation",
         [](Buffer& b) {
             Note n = glide(0, 0.35, 67, 66, 0.5, Wave::Saw);
             play(b, n);
             play(b, glide(0.4, 0.35, 65, 64, 0.5, Wave::Saw));
             Note last = glide(0.8, 0.8, 63, 58, 0.5, Wave::Saw);
             last.vibrato = 0.6;
             play(b, last);
         }},
        {"revive",
         [](Buffer& b) {
             for (int i = 0; i < 10; ++i) play(b, tone(i * 0.06, 0.4, 72 + i * 2, 0.25, Wave::Sine, 0.3));
         }},
        {"vs",
         [](Buffer& b) {
             drum(b, 0, 80, 0.6, 1.0);
             noise(b, 0, 0.5, 0.7, 0.35, 6, 14);
             play(b, glide(0.05, 0.8, 48, 72, 0.35, Wave::Saw));
         }},
        {"buy_success",
         [](Buffer& b) {
             for (int i = 0; i < 6; ++i)
                 play(b, tone(i * 0.07, 0.25, i % 2 ? 96 : 100, 0.3, Wave::Sine, 0.2));
         }},
    };
    return r;
}

std::string render(const std::string& name, const std::function<void(Buffer&)>& recipe) {
    Buffer b = silence(0.05);
    recipe(b);
    // A little room behind every effect, so none stops dead like a synth blip.
    room(b, 0.029, 0.33, 8);
    finish(b);
    return encodeOgg(b, 0.3f, static_cast<int>(fnv1a(name) & 0x7fffffff));
}

// --- the tunes ---------------------------------------------------------------------------------
// Both are built on the Korean pentatonic scale (the notes of a gayageum tuning) over a three-beat
// janggu pattern, composed by a seeded walk so they stay the same on every build.

struct Walk {
    uint32_t s;
    int next(int n) {
        s = s * 1103515245u + 12345u;
        return static_cast<int>((s >> 16) % static_cast<uint32_t>(n));
    }
};

Buffer compose(double beatsPerMinute, int bars, int root, uint32_t seed, bool bright) {
    const int scale[] = {0, 2, 5, 7, 9, 12, 14, 17, 19, 21};
    double beat = 60.0 / beatsPerMinute;
    Buffer b = silence(bars * 3 * beat + 0.5);
    Walk w{seed};
    int degree = 4;
    // A four-bar phrase is composed once and repeated with variation, so the ear finds a tune.
    std::vector<int> phrase;
    for (int i = 0; i < 12; ++i) {
        degree = std::clamp(degree + w.next(5) - 2, 0, 9);
        phrase.push_back(degree);
    }
    for (int bar = 0; bar < bars; ++bar) {
        double t0 = bar * 3 * beat;
        // janggu: deep "deong" on 1, "kung" on 2, a light "deok" on the and of 3; kept under the
        // strings, since the peak sets the loudness of the whole tune
        drum(b, t0, 70, 0.35, 0.3);
        noise(b, t0 + beat, 0.12, 0.12, 0.25, 20, static_cast<uint32_t>(bar * 3 + 1));
        drum(b, t0 + beat, 110, 0.2, 0.16);
        noise(b, t0 + 2.5 * beat, 0.06, 0.1, 0.7, 50, static_cast<uint32_t>(bar * 3 + 2));
        // bass: the root or the fifth, a long plucked note per bar
        int bassNote = root - 12 + ((bar / 2) % 2 ? 7 : 0);
        pluck(b, t0, midi(bassNote), 3 * beat, 0.5, static_cast<uint32_t>(bar + 100));
        for (int k = 0; k < 3; ++k) {
            int d = phrase[(bar % 4) * 3 + k];
            if (bar % 8 >= 4 && k == 2) d = std::clamp(d + 1, 0, 9);
            double t = t0 + k * beat;
            if (bright || k != 1)
                pluck(b, t, midi(root + scale[d]), beat * 1.5, 0.55, static_cast<uint32_t>(bar * 7 + k));
            if (bright && k == 2)
                pluck(b, t + beat / 2, midi(root + scale[std::min(9, d + 1)]), beat, 0.35,
                      static_cast<uint32_t>(bar * 11 + k));
        }
        // a breathy flute over every other phrase
        if (!bright && bar % 8 >= 4) {
            Note fl =
                tone(t0, 3 * beat * 0.95, root + 12 + scale[phrase[(bar % 4) * 3]], 0.12, Wave::Sine, 0.4);
            fl.vibrato = 0.25;
            fl.attack = 0.12;
            play(b, fl);
        }
    }
    return b;
}

// The plucked attacks peak far above the body of a tune; a soft saturation tames them, so the
// tune is not whisper-quiet at the game's music volume of 0.3.
void saturate(Buffer& b) {
    float m = 0;
    for (float x : b) m = std::max(m, std::fabs(x));
    if (m <= 0) return;
    // headroom for the encoder's overshoot
    for (float& x : b) x = static_cast<float>(0.75 * std::tanh(2.5 * x / m) / std::tanh(2.5));
}

Buffer tune(double beatsPerMinute, int bars, int root, uint32_t seed, bool bright) {
    Buffer b = compose(beatsPerMinute, bars, root, seed, bright);
    finish(b, 1.0);
    saturate(b);
    finish(b, 0.75);
    return b;
}

// The match tune loops for as long as a match lasts: it is a whole number of bars long, and what
// still rings past the last bar is folded back onto the first, so the seam is not heard (no
// fade-out, no gap, no click where the loop starts again).
Buffer loopTune(double beatsPerMinute, int bars, int root, uint32_t seed) {
    Buffer b = compose(beatsPerMinute, bars, root, seed, false);
    const size_t loop = static_cast<size_t>(bars * 3 * 60.0 / beatsPerMinute * kRate);
    for (size_t i = loop; i < b.size(); ++i) b[i - loop] += b[i];
    b.resize(loop);
    saturate(b);
    return b;
}

}  // namespace

void addSounds(Plan& plan) {
    for (const auto& [name, recipe] : recipes()) {
        std::string n = name;
        auto r = recipe;
        plan.add("sounds/bgm/" + n + ".ogg", [n, r] { return render(n, r); });
    }
    plan.add("sounds/bgm/main_bgm.ogg",
             [] { return encodeOgg(tune(96, 16, 62, 7, false), 0.25f, 0x6d61696e); });
    plan.add("sounds/bgm/game_bgm.ogg",
             [] { return encodeOgg(loopTune(104, 24, 60, 29), 0.25f, 0x67616d65); });
    plan.add("sounds/bgm/talk_bgm.ogg",
             [] { return encodeOgg(tune(132, 16, 67, 11, true), 0.25f, 0x74616c6b); });
}

}  // namespace gen
