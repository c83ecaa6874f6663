/*
 * Holds one sound's samples; 22050 of them at a rate of 44100 last 0.5 seconds.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Mono 16-bit PCM.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<int16_t> samples;
    float length() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f; }
};
