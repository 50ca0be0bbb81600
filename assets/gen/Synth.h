#pragma once
// A small synthesizer: oscillators, a plucked string, noise and envelopes, mixed into mono buffers
// at kRate. Everything is computed from the recipe alone (noise comes from a seeded generator), so a
// sound is the same samples on every run.
#include <cstdint>
#include <vector>

#include "Ogg.h"

namespace gen::synth {

using Buffer = std::vector<float>;

enum class Wave { Sine, Triangle, Square, Saw };

struct Note {
    double start = 0, length = 0.2;  // seconds
    double freq = 440, freqEnd = 0;  // a glide to freqEnd when it is non-zero
    double gain = 0.5;
    Wave wave = Wave::Sine;
    double attack = 0.005, release = 0.1;
    double vibrato = 0;  // depth in semitones (at 5.5 Hz)
};

Buffer silence(double seconds);
// Adds a note into the buffer (the buffer grows when the note runs past its end).
void play(Buffer& b, const Note& n);
// A plucked string (Karplus-Strong): the gayageum-like voice of the tunes.
void pluck(Buffer& b, double start, double freq, double length, double gain, uint32_t seed);
// A burst of noise, low-passed by `tone` (0 dark .. 1 bright), with an exponential decay.
void noise(Buffer& b, double start, double length, double gain, double tone, double decay, uint32_t seed);
// A drum: a falling sine thump.
void drum(Buffer& b, double start, double freq, double length, double gain);
// Scales the buffer so its peak is `peak` and fades the last milliseconds to avoid a click.
void finish(Buffer& b, double peak = 0.85);
double midi(double note);  // the frequency of a MIDI note number

}  // namespace gen::synth
