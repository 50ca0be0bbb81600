#pragma once
// A small synthesizer: oscillators, a plucked string, noise and envelopes, mixed into mono buffers
// at kRate. Everything is computed from the recipe alone (noise comes from a seeded generator), so a
// sound is the same samples on every run.
#include <cstdint>
#include <initializer_list>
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
// Noise through a band-pass between lowHz and highHz (two one-pole filters), with an attack of
// `attack` seconds and an exponential decay: the papery body of a card, the hiss of a shuffle.
void band(Buffer& b, double start, double length, double gain, double lowHz, double highHz, double attack,
          double decay, uint32_t seed);
// A struck body: partials at freq times each ratio, the higher ones dying faster (a bell, a gong,
// the wood of the table).
void strike(Buffer& b, double start, double freq, double length, double gain,
            std::initializer_list<double> ratios, double decay);
// A small room: copies of the sound from `from` on, each `delay` seconds later and `feedback`
// quieter, so a sound has a tail instead of stopping dead.
void room(Buffer& b, double delay, double feedback, int repeats);
// A one-pole low-pass over the whole buffer (softens square and saw edges).
void lowpass(Buffer& b, double hz);
// Scales the buffer so its peak is `peak` and fades the last milliseconds to avoid a click.
void finish(Buffer& b, double peak = 0.85);
double midi(double note);  // the frequency of a MIDI note number

}  // namespace gen::synth
