/*
 * Builds sounds by adding generated samples into a shared float buffer. Each generator turns its
 * start and length from seconds into sample positions, lengthens the buffer if needed and adds to
 * what is there, so voices can overlap and be called in any order. Noise comes from a seeded
 * generator, which makes the same arguments give the same samples. The echo, low-pass and level
 * functions rework the whole buffer, so they belong after the voices they should affect, with the
 * levelling after anything that changes the peak.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace gen::synth {

namespace {

size_t at(double seconds) {
    // Negative times are clamped first, because converting a negative double to size_t is
    // undefined.
    return static_cast<size_t>(std::max(0.0, seconds) * kRate);
}

void fit(Buffer& b, size_t n) {
    // Only ever grows; shrinking would cut off the tail of a longer sound mixed in earlier.
    if (b.size() < n) b.resize(n, 0.0f);
}

struct Noise {
    uint32_t s;
    float next() {
        // Relies on unsigned wrap-around. The low eight bits, the least random in such a
        // generator, are dropped, and the other 24 are scaled to -1 up to just below 1.
        s = s * 1664525u + 1013904223u;
        return static_cast<float>((s >> 8) / double(1 << 24) * 2.0 - 1.0);
    }
};

}  // namespace

double midi(double note) {
    // Note 69 is 440 Hz and twelve steps double it, so 81 gives 880; fractions work for detuning.
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

Buffer silence(double seconds) {
    return Buffer(at(seconds), 0.0f);
}

void play(Buffer& b, const Note& n) {
    size_t s0 = at(n.start), len = at(n.length);
    fit(b, s0 + len);
    double phase = 0;
    for (size_t i = 0; i < len; ++i) {
        double t = double(i) / kRate, u = double(i) / len;
        // Glides by equal ratios, as pitch is heard: halfway from 440 to 880 Hz is about 622, not
        // 660.
        double f = n.freqEnd > 0 ? n.freq * std::pow(n.freqEnd / n.freq, u) : n.freq;
        if (n.vibrato > 0) f *= std::pow(2.0, n.vibrato * std::sin(2 * M_PI * 5.5 * t) / 12.0);
        // Summing the phase step by step keeps the wave unbroken while f changes; computing it
        // from f * t would make it jump.
        phase += f / kRate;
        double p = phase - std::floor(phase), v;
        switch (n.wave) {
            case Wave::Sine:
                v = std::sin(2 * M_PI * p);
                break;
            case Wave::Triangle:
                v = 4 * std::fabs(p - 0.5) - 1;
                break;
            case Wave::Square:
                v = p < 0.5 ? 0.6 : -0.6;
                break;
            default:
                v = (2 * p - 1) * 0.7;
                break;
        }
        // Both ramps are multiplied, so a note too short for its attack and release just peaks
        // lower.
        double env = std::min(1.0, t / n.attack) * std::min(1.0, (n.length - t) / n.release);
        b[s0 + i] += static_cast<float>(v * env * n.gain);
    }
}

void pluck(Buffer& b, double start, double freq, double length, double gain, uint32_t seed) {
    // The line holds one cycle of the note, at least two samples so that each has a neighbour to
    // average with.
    size_t period = std::max<size_t>(2, static_cast<size_t>(kRate / freq));
    std::vector<float> line(period);
    Noise rnd{seed};
    for (float& x : line) x = rnd.next();
    size_t s0 = at(start), len = at(length);
    fit(b, s0 + len);
    size_t k = 0;
    for (size_t i = 0; i < len; ++i) {
        float out = line[k];
        size_t next = (k + 1) % period;
        // The factor 0.496 keeps at most 0.992 of the level per pass, and fast wiggles fade first,
        // so the tone darkens as it rings.
        line[k] = 0.496f * (line[k] + line[next]);  // the averaging filter that makes the string decay
        k = next;
        double env = std::min(1.0, (length - double(i) / kRate) / 0.05);
        b[s0 + i] += static_cast<float>(out * gain * env);
    }
}

void noise(Buffer& b, double start, double length, double gain, double tone, double decay, uint32_t seed) {
    size_t s0 = at(start), len = at(length);
    fit(b, s0 + len);
    Noise rnd{seed};
    float low = 0;
    for (size_t i = 0; i < len; ++i) {
        double t = double(i) / kRate;
        // A tone of 1 passes the noise unchanged; smaller values follow it more slowly and sound
        // darker.
        low += static_cast<float>(tone) * (rnd.next() - low);
        double env = std::exp(-t * decay) * std::min(1.0, t / 0.002);
        b[s0 + i] += static_cast<float>(low * gain * env);
    }
}

void drum(Buffer& b, double start, double freq, double length, double gain) {
    Note n;
    n.start = start;
    n.length = length;
    n.freq = freq;
    // The pitch drop makes the thump: 70 Hz falls to 31.5.
    n.freqEnd = freq * 0.45;
    n.gain = gain;
    n.attack = 0.002;
    n.release = length * 0.9;
    play(b, n);
}

void band(Buffer& b, double start, double length, double gain, double lowHz, double highHz, double attack,
          double decay, uint32_t seed) {
    size_t s0 = at(start), len = at(length);
    fit(b, s0 + len);
    Noise rnd{seed};
    // One-pole coefficients: the high cut smooths the noise, the low cut removes what lies below.
    const float hi = static_cast<float>(1 - std::exp(-2 * M_PI * highHz / kRate));
    const float lo = static_cast<float>(1 - std::exp(-2 * M_PI * lowHz / kRate));
    float smooth = 0, base = 0;
    for (size_t i = 0; i < len; ++i) {
        double t = double(i) / kRate;
        smooth += hi * (rnd.next() - smooth);
        base += lo * (smooth - base);
        // The floor on attack avoids dividing by zero, and the last 5 ms fade out to prevent a
        // click.
        double env = std::min(1.0, t / std::max(attack, 0.0005)) * std::exp(-t * decay) *
                     std::min(1.0, (length - t) / 0.005);
        b[s0 + i] += static_cast<float>((smooth - base) * gain * env);
    }
}

void strike(Buffer& b, double start, double freq, double length, double gain,
            std::initializer_list<double> ratios, double decay) {
    size_t s0 = at(start), len = at(length);
    fit(b, s0 + len);
    int k = 0;
    for (double r : ratios) {
        // Higher partials are quieter and die sooner: 620 Hz with ratios {1, 2.76}, gain 0.18 and
        // decay 30 gives a second partial at 1711 Hz, gain 0.09 and decay 48.
        double f = freq * r, g = gain / (1 + k), d = decay * (1 + 0.6 * k);
        for (size_t i = 0; i < len; ++i) {
            double t = double(i) / kRate;
            double env = std::min(1.0, t / 0.002) * std::exp(-t * d) * std::min(1.0, (length - t) / 0.01);
            b[s0 + i] += static_cast<float>(std::sin(2 * M_PI * f * t) * g * env);
        }
        ++k;
    }
}

void room(Buffer& b, double delay, double feedback, int repeats) {
    const size_t step = at(delay), n = b.size();
    if (step == 0) return;
    // The repeats only set how much tail is added; feedback must stay below 1 for the echoes to
    // die away.
    fit(b, n + step * static_cast<size_t>(repeats));
    // Walk forwards so each echo feeds the next, through a gentle low-pass like a wall would.
    for (size_t i = step; i < b.size(); ++i) {
        float prev = b[i - step], older = i >= step + 1 ? b[i - step - 1] : prev;
        b[i] += static_cast<float>(feedback) * 0.5f * (prev + older);
    }
}

void lowpass(Buffer& b, double hz) {
    const float k = static_cast<float>(1 - std::exp(-2 * M_PI * hz / kRate));
    float y = 0;
    for (float& x : b) x = y += k * (x - y);
}

void finish(Buffer& b, double peak) {
    float m = 0;
    for (float x : b) m = std::max(m, std::fabs(x));
    // A silent buffer is left alone, since there is no peak to divide by.
    if (m > 0) {
        float k = static_cast<float>(peak / m);
        for (float& x : b) x *= k;
    }
    size_t fade = std::min(b.size(), static_cast<size_t>(kRate * 0.01));
    // Counts back from the end, so the very last sample becomes exactly zero.
    for (size_t i = 0; i < fade; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / fade;
}

}  // namespace gen::synth
