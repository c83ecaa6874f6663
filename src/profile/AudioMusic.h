#pragma once

// Music track ids, one clip each in AudioManager::MusicBackground.
enum class AudioMusic {
    Basic = 0,
    Game = 1,
    Victoria = 2,
};

inline constexpr int kAudioMusicCount = 3;
