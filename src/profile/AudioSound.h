#pragma once

// Sound effect ids, one sound source each in AudioManager::Sound.
enum class AudioSound {
    UpgradeHero = 0,
    BasicSkill = 1,
    ClickButton = 2,
    CoinPickUp = 3,
    ItemPickUp = 4,
    Explosion = 5,
    FlashSkill = 6,
    Die = 7,
    OriboSkill = 8,
    VeltranoSkill = 9,
    Success = 10,
};

inline constexpr int kAudioSoundCount = 11;
