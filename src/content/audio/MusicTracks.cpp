/*
 * Composes three pieces of music as plain data: each function builds a Song whose parts pair an
 * instrument and a gain with a text pattern in the notation ParsePattern reads. A pattern's length
 * is its token count times stepsPerToken, and sixteen steps make a bar, so eight tokens at 2 or
 * one token at 16 both fill a bar. ParsePattern rejects a misspelt token but accepts a wrong
 * number of them, which shifts the rest of that part against the others. Designated initialisers
 * must follow the order in which the fields are declared.
 */
#include "content/audio/MusicTracks.h"

namespace content::music {

using enum Instrument;

// | C | Am | F | G | C | Em | F | G |: a gentle loop with a flute tune over soft pads.
Song Basic() {
    // Adjacent string literals join with nothing between them, so the bar line that closes a
    // literal also keeps tokens apart: without it the flute's last "." and the following "G4"
    // would meet as ".G4", a bad token. Drum patterns fill one bar, the others all eight. In the
    // flute's fourth bar D5 starts 2 steps long and five dashes add 2 each, making 12, and two
    // rests fill the remaining 4.
    return Song{
        .bpm = 100.0f,
        .bars = 8,
        .parts = {
            {.instrument = Kick, .gain = 0.8f, .stepsPerToken = 1, .pattern = "X . . . . . . . x . x . . . . ."},
            {.instrument = Snare, .gain = 0.5f, .stepsPerToken = 1, .pattern = ". . . . x . . . . . . . x . . ."},
            {.instrument = HiHat, .gain = 0.35f, .stepsPerToken = 2, .pattern = "x X x X x X x X"},
            {.instrument = SoftBass, .gain = 0.32f, .stepsPerToken = 2, .pattern =
                "C3 - - C3 G2 - A2 B2 | A2 - - A2 E2 - G2 - | F2 - - F2 C3 - A2 - | G2 - - G2 D3 - B2 - |"
                "C3 - - C3 G2 - C3 - | E2 - - E2 B2 - G2 - | F2 - - F2 C3 - A2 - | G2 - - G2 D3 - G2 -"},
            {.instrument = Pad, .gain = 0.07f, .stepsPerToken = 16, .pattern =
                "C4+E4+G4 A3+C4+E4 A3+C4+F4 B3+D4+G4 C4+E4+G4 B3+E4+G4 A3+C4+F4 B3+D4+G4"},
            {.instrument = Bell, .gain = 0.12f, .stepsPerToken = 2, .pattern =
                ". G4+C5 . G4+C5 . G4+C5 . G4+C5 | . A4+C5 . A4+C5 . A4+C5 . A4+C5 |"
                ". A4+C5 . A4+C5 . A4+C5 . A4+C5 | . B4+D5 . B4+D5 . B4+D5 . B4+D5 |"
                ". G4+C5 . G4+C5 . G4+C5 . G4+C5 | . G4+B4 . G4+B4 . G4+B4 . G4+B4 |"
                ". A4+C5 . A4+C5 . A4+C5 . A4+C5 | . B4+D5 . B4+D5 . B4+D5 . B4+D5"},
            {.instrument = Flute, .gain = 0.42f, .stepsPerToken = 2, .pattern =
                "G4 - C5 - E5 - D5 C5 | E5 - - - A4 - C5 - | F5 - E5 - C5 - A4 C5 | D5 - - - - - . . |"
                "G4 - C5 - E5 - G5 - | B5 - - - G5 - E5 - | A5 - G5 - F5 - E5 - | D5 - - - B4 - D5 -"},
        }};
}

// | Am | Am | F | G | Am | Am | F | E | twice, the second time with a higher, broader tune.
Song Game() {
    // Bass and pad patterns are eight bars long and serve both halves, while the lead writes out
    // all sixteen, so a chord changed there must suit two bars of the tune, eight apart. The crash
    // strikes in the first of its eight one-bar slots; its 16-step length does not shape the
    // sound, because RenderCymbal takes a fixed gate instead of the note's duration.
    return Song{
        .bpm = 140.0f,
        .bars = 16,
        .parts = {
            {.instrument = Kick, .gain = 0.7f, .stepsPerToken = 1, .pattern = "X . . . X . . x X . . . X . . ."},
            {.instrument = Snare, .gain = 0.55f, .stepsPerToken = 1, .pattern = ". . . . X . . . . . . . X . . x"},
            {.instrument = HiHat, .gain = 0.35f, .stepsPerToken = 1, .pattern = "x x X x x x X x x x X x x x X x"},
            {.instrument = Crash, .gain = 0.2f, .stepsPerToken = 16, .pattern = "X . . . . . . ."},
            {.instrument = SawBass, .gain = 0.4f, .stepsPerToken = 2, .pattern =
                "A2 A2 A3 A2 A2 A3 A2 A3 | A2 A2 A3 A2 A2 A3 G2 G3 | F2 F2 F3 F2 F2 F3 F2 F3 | G2 G2 G3 G2 G2 G3 G2 G3 |"
                "A2 A2 A3 A2 A2 A3 A2 A3 | A2 A2 A3 A2 A2 A3 C3 C3 | F2 F2 F3 F2 F2 F3 F2 F3 | E2 E2 E3 E2 E2 E3 E2 G#2"},
            {.instrument = Pad, .gain = 0.085f, .stepsPerToken = 16, .pattern =
                "A3+C4+E4 A3+C4+E4 A3+C4+F4 B3+D4+G4 A3+C4+E4 A3+C4+E4 A3+C4+F4 G#3+B3+E4"},
            {.instrument = SquareLead, .gain = 0.32f, .stepsPerToken = 2, .pattern =
                "A4 . A4 C5 E5 . D5 C5 | D5 . C5 . B4 . A4 . | F4 . A4 C5 F5 . E5 C5 | D5 - - - B4 . G4 . |"
                "A4 . A4 C5 E5 . G5 E5 | A5 - - - G5 . E5 . | F5 . E5 . D5 . C5 . | B4 - - - G#4 - E4 . |"
                "E5 - - - A5 - - - | G5 - E5 - C5 - E5 - | F5 - - - A5 - - - | G5 - - - D5 - B4 - |"
                "C6 - - - B5 - A5 - | E5 - - - A5 - G5 - | F5 - E5 - D5 - C5 - | B4 - - - G#4 - B4 -"},
        }};
}

// Fanfare: a rising C major call answered by a held top C over a full brass chord, with a
// timpani-like kick roll; then a calm bell-and-pad loop that turns back toward the fanfare.
Song Victoria() {
    // Bars count from zero and endBar is exclusive: endBar 2 covers bars 1 and 2, and firstBar 2
    // enters at bar 3. Moving that boundary means changing both groups and their pattern lengths,
    // now 32 steps for the fanfare and 96 for the loop's pad, bell and bass. The top C starts at
    // step 20 and ten dashes stretch it to 11 steps, so it ends at 31, one step before the loop.
    return Song{
        .bpm = 90.0f,
        .bars = 8,
        .parts = {
            // The fanfare, bars 1 and 2.
            {.instrument = Brass, .gain = 0.42f, .stepsPerToken = 1, .endBar = 2, .pattern =
                "G4 . C5 . E5 . G5 - - - - - F5 - D5 - | E5 - - - C6 - - - - - - - - - - ."},
            {.instrument = Brass, .gain = 0.12f, .stepsPerToken = 4, .endBar = 2, .pattern =
                "C4+E4+G4 - - G3+B3+D4 | C4+E4+G4+C5 - - -"},
            {.instrument = Kick, .gain = 0.7f, .stepsPerToken = 1, .endBar = 2, .pattern =
                "X . . . x . . . X . . . x x x x | X . . . . . . . . . . . . . . ."},
            {.instrument = Crash, .gain = 0.2f, .stepsPerToken = 16, .endBar = 2, .pattern = ". X"},
            {.instrument = SoftBass, .gain = 0.4f, .stepsPerToken = 4, .endBar = 2, .pattern = "C3 - - G2 | C2 - - -"},
            // The calm loop, bars 3 to 8: | C | Am | F | G | F | G |.
            {.instrument = Pad, .gain = 0.07f, .stepsPerToken = 16, .firstBar = 2, .pattern =
                "C4+E4+G4 A3+C4+E4 A3+C4+F4 B3+D4+G4 A3+C4+F4 B3+D4+G4"},
            {.instrument = Bell, .gain = 0.16f, .stepsPerToken = 2, .firstBar = 2, .pattern =
                "C5 E5 G5 E5 C6 G5 E5 G5 | A4 C5 E5 C5 A5 E5 C5 E5 | F4 A4 C5 A4 F5 C5 A4 C5 |"
                "G4 B4 D5 B4 G5 D5 B4 D5 | F4 A4 C5 A4 F5 C5 A4 C5 | G4 B4 D5 G5 B5 - - ."},
            {.instrument = SoftBass, .gain = 0.4f, .stepsPerToken = 8, .firstBar = 2, .pattern =
                "C3 G2 | A2 E2 | F2 C3 | G2 D3 | F2 C3 | G2 B2"},
            {.instrument = HiHat, .gain = 0.4f, .stepsPerToken = 2, .firstBar = 2, .pattern = ". x . x . x . x"},
            {.instrument = Kick, .gain = 0.4f, .stepsPerToken = 1, .firstBar = 2, .pattern = "x . . . . . . . . . . . . . . ."},
        }};
}

}  // namespace content::music
