#include "platform/sdl/MixerOutput.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Time.h"

MixerOutput::~MixerOutput() {
    if (open_) {
        Mix_HookMusic(nullptr, nullptr);  // the device thread stops reading the bus first
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool MixerOutput::Open(std::string* error) {
    auto tryOpen = [this] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        // An exact format: SDL converts to the card's, so our buffers keep one layout.
        if (Mix_OpenAudioDevice(rate_, AUDIO_S16SYS, outChannels_, 1024, nullptr, 0) == 0) return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    };
    if (!tryOpen()) {
        // No sound card: the dummy driver keeps playback state and timing without output.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        dummy_ = true;
        if (!tryOpen()) {
            *error = std::string("cannot open audio: ") + Mix_GetError();
            return false;
        }
    }
    bus_ = std::make_unique<MixBus>(rate_, outChannels_);
    bus_->SetMuted(muted());
    // The whole mix is ours: the mixer's own channels stay unused, so nothing sums after it.
    Mix_HookMusic(&MixerOutput::Render, this);
    open_ = true;
    return true;
}

void MixerOutput::Render(void* self, unsigned char* stream, int len) {
    auto* out = static_cast<MixerOutput*>(self);
    const size_t frames = size_t(len) / (sizeof(int16_t) * size_t(out->outChannels_));
    out->bus_->Render(reinterpret_cast<int16_t*>(stream), frames);
}

// Mono clip at its rate -> mono at the device's rate (linear resampling), made once per clip.
MixBus::Pcm MixerOutput::PcmOf(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = converted_.find(clip.get()); it != converted_.end()) return it->second.pcm;
    const auto& in = clip->samples;
    double ratio = clip->sampleRate > 0 ? double(clip->sampleRate) / rate_ : 1.0;
    size_t frames = in.empty() ? 0 : size_t(std::floor(double(in.size()) / ratio));
    auto pcm = std::make_shared<std::vector<int16_t>>(frames);
    for (size_t i = 0; i < frames; ++i) {
        double pos = double(i) * ratio;
        size_t k = std::min(size_t(pos), in.size() - 1);
        size_t k1 = std::min(k + 1, in.size() - 1);
        double f = pos - double(k);
        (*pcm)[i] = int16_t(std::lround(in[k] * (1 - f) + in[k1] * f));
    }
    converted_[clip.get()] = Converted{clip, pcm};
    return pcm;
}

void MixerOutput::Play(AudioSource& s) {
    if (played_.size() > 100000) played_.erase(played_.begin(), played_.begin() + 50000);  // bounded
    played_.push_back({s.clip ? s.clip->name : std::string(), s.volume(), s.loop, (long long)Time::frameCount});
    if (!open_ || !s.clip) return;
    bus_->Play(&s, PcmOf(s.clip), s.volume(), s.loop);  // a busy source restarts from the start
}

void MixerOutput::SetMuted(bool muted) {
    AudioOutput::SetMuted(muted);
    if (open_) bus_->SetMuted(muted);
}

void MixerOutput::Stop(AudioSource& s) {
    if (open_) bus_->Stop(&s);
}

void MixerOutput::VolumeChanged(AudioSource& s) {
    if (open_) bus_->SetVolume(&s, s.volume());
}

void MixerOutput::PausedChanged(AudioSource& s) {
    if (open_) bus_->SetPaused(&s, s.paused());
}

bool MixerOutput::IsPlaying(const AudioSource& s) const { return open_ && bus_->Playing(&s); }

void MixerOutput::Forget(AudioSource& s) {
    if (open_) bus_->Forget(&s);
}

std::vector<PlayedSound> MixerOutput::Drain() {
    std::vector<PlayedSound> out;
    out.swap(played_);
    return out;
}

size_t MixerOutput::PcmBytes() const {
    size_t bytes = 0;
    for (const auto& [key, c] : converted_) {
        if (c.clip) bytes += c.clip->samples.size() * sizeof(int16_t);
        if (c.pcm) bytes += c.pcm->size() * sizeof(int16_t);
    }
    return bytes;
}
