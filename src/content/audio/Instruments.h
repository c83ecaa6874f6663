#pragma once

#include <vector>

namespace content {

// The voices the music is played with.
enum class Instrument {
    Kick,        // sine with a fast downward pitch drop
    Snare,       // band of noise over a short tone body
    HiHat,       // short high-passed noise
    Crash,       // long high-passed noise, for big downbeats
    SoftBass,    // round triangle bass with a sine sub-octave
    SawBass,     // punchy filtered saw bass
    Pad,         // two slightly detuned saws, slow and soft, for held chords
    Bell,        // sine with an octave partial, decaying: arpeggios
    Flute,       // soft triangle lead with delayed vibrato
    SquareLead,  // bright square lead
    Brass,       // saws whose filter opens with each note: fanfares
};

// A note as the sequencer hands it over. Its sound depends on nothing else (not on when it
// plays), which is what lets the sequencer render each distinct note only once.
struct Note {
    float seconds = 0;  // how long the note is held (its release rings after that)
    float frequency = 0;
    float velocity = 1;
};

// The note's sound from its first sample to the end of its release, at unit scale.
std::vector<float> RenderNote(Instrument instrument, const Note& note);

}  // namespace content
