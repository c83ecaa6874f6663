#pragma once

#include "content/audio/StepSequencer.h"

// The game's music as sequencer data: notes, tempo, instruments and their balance.
namespace content::music {

Song Basic();     // relaxed menu loop, C major, 100 BPM, 8 bars
Song Game();      // driving battle loop, A minor, 140 BPM, 16 bars
Song Victoria();  // two-bar brass fanfare, then a calm six-bar loop, C major, 90 BPM

}  // namespace content::music
