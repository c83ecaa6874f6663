#pragma once

#include <string_view>
#include <vector>

namespace content {

// One note of a pattern, on the step grid (a step is a sixteenth note).
struct PatternNote {
    int step = 0;
    int length = 1;
    float frequency = 0.0f;  // 0 for drum hits, which have no pitch
    float velocity = 1.0f;
};

// A pattern is text, one token per time slot, tokens separated by spaces:
//   C4, F#3, Bb2   a note (scientific pitch: A4 is 440 Hz)
//   C4+E4+G4       a chord, its notes started together
//   x, X           a drum hit, soft or accented
//   -              holds the notes of the slot before
//   .              a rest
//   |              a bar line, for the reader only
// Each slot lasts stepsPerToken steps (1 sixteenths, 2 eighths, 4 quarters, 16 whole bars).
// A token that is none of these throws std::invalid_argument: a typo in a tune is a bug.
struct Pattern {
    std::vector<PatternNote> notes;
    int lengthInSteps = 0;
};

Pattern ParsePattern(std::string_view text, int stepsPerToken);

// Frequency of a note name such as "A4" or "C#5"; 0 when the text is not a note name.
float NoteFrequency(std::string_view name);

}  // namespace content
