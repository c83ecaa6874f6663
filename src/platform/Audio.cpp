/*
 * Passes each source's changes on to the engine's audio output, and implements the recording
 * output, which makes no sound: it logs each play and works out from real time whether a source
 * would still be heard.
 */
#include "platform/AudioOutput.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Time.h"

void AudioSource::SetVolume(float v) {
    volume_ = v < 0 ? 0 : v > 1 ? 1 : v;
    Engine::Get().audio().VolumeChanged(*this);
}

void AudioSource::Play() {
    startedAt = Time::unscaledTime;
    Engine::Get().audio().Play(*this);
}

void AudioSource::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    Engine::Get().audio().PausedChanged(*this);
}

void AudioSource::Stop() {
    startedAt = -1;
    Engine::Get().audio().Stop(*this);
}

bool AudioSource::isPlaying() const { return Engine::Get().audio().IsPlaying(*this); }

void AudioSource::OnDestroy() { Engine::Get().audio().Forget(*this); }

void RecordingAudioOutput::Play(AudioSource& s) {
    if (played_.size() > 100000) played_.erase(played_.begin(), played_.begin() + 50000);  // bounded
    played_.push_back({s.clip ? s.clip->name : std::string(), s.volume(), s.loop, (long long)Time::frameCount});
}

void RecordingAudioOutput::Stop(AudioSource&) {}

bool RecordingAudioOutput::IsPlaying(const AudioSource& s) const {
    if (s.startedAt < 0 || !s.clip) return false;
    // A 2-second clip started at 10 counts as playing until real time reaches 12; a looping one
    // does until Stop sets startedAt to -1.
    return s.loop || Time::unscaledTime - s.startedAt < s.clip->length();
}

std::vector<PlayedSound> RecordingAudioOutput::Drain() {
    std::vector<PlayedSound> out;
    // The swap empties the log, so each play is handed out once.
    out.swap(played_);
    return out;
}
