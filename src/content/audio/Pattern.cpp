#include "content/audio/Pattern.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace content {
namespace {

// Semitones above C for the letters A..G.
constexpr int kLetterSemitone[] = {9, 11, 0, 2, 4, 5, 7};

// Bar lines separate tokens just as spaces do, so "G2 -|C3" reads as three tokens.
constexpr std::string_view kSeparators = " \n\t|";

std::vector<std::string_view> SplitTokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    size_t position = 0;
    while (position < text.size()) {
        const size_t start = text.find_first_not_of(kSeparators, position);
        if (start == std::string_view::npos) break;
        const size_t end = std::min(text.find_first_of(kSeparators, start), text.size());
        tokens.push_back(text.substr(start, end - start));
        position = end;
    }
    return tokens;
}

// A tune's typo is a bug: thrown where there are exceptions (the tests catch it), else fatal.
[[noreturn]] void BadToken(std::string_view token) {
    const std::string message = "bad pattern token: " + std::string(token);
#if defined(__cpp_exceptions)
    throw std::invalid_argument(message);
#else
    std::fprintf(stderr, "%s\n", message.c_str());
    std::abort();
#endif
}

// Starts the notes of one token; a chord gives several notes at the same step.
void StartNotes(std::string_view token, int step, int length, std::vector<PatternNote>& notes) {
    if (token == "x" || token == "X") {
        notes.push_back({step, length, 0.0f, token == "X" ? 1.0f : 0.6f});
        return;
    }
    size_t position = 0;
    while (position <= token.size()) {
        const size_t end = std::min(token.find('+', position), token.size());
        const float frequency = NoteFrequency(token.substr(position, end - position));
        if (frequency <= 0.0f) BadToken(token);
        notes.push_back({step, length, frequency, 1.0f});
        position = end + 1;
    }
}

}  // namespace

float NoteFrequency(std::string_view name) {
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0.0f;
    int semitone = kLetterSemitone[name[0] - 'A'];
    size_t position = 1;
    if (name[position] == '#') { ++semitone; ++position; }
    else if (name[position] == 'b') { --semitone; ++position; }
    if (position + 1 != name.size() || name[position] < '0' || name[position] > '9') return 0.0f;

    const int octave = name[position] - '0';
    const int midi = 12 * (octave + 1) + semitone;  // MIDI numbering: C4 is 60, A4 is 69
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

Pattern ParsePattern(std::string_view text, int stepsPerToken) {
    Pattern pattern;
    size_t lastStarted = 0;  // first note of the most recent token, so "-" can lengthen it
    int step = 0;
    for (std::string_view token : SplitTokens(text)) {
        if (token == "-") {
            for (size_t i = lastStarted; i < pattern.notes.size(); ++i) pattern.notes[i].length += stepsPerToken;
        } else if (token == ".") {
            lastStarted = pattern.notes.size();
        } else {
            lastStarted = pattern.notes.size();
            StartNotes(token, step, stepsPerToken, pattern.notes);
        }
        step += stepsPerToken;
    }
    pattern.lengthInSteps = step;
    return pattern;
}

}  // namespace content
