#pragma once
// The builders of the six scenes (each defined in the folder of its screen), and what the app
// hands them: the player's profile, the rewarded videos the menus ask for, the player's settings,
// the device's buzz and the table of texts.
#include "menus/MenuServices.h"
#include "profile/SceneNumber.h"

class Haptics;
class Device;
class Profile;
class SceneManager;
class Settings;
class Strings;

namespace content {
struct SceneContext {
    Profile* profile = nullptr;
    RewardedVideo rewardedVideo;  // the ad service's (AdServiceVideos), unless a test stands in
    Device* device = nullptr;     // the phone, page or desktop around the game
    Settings* settings = nullptr;  // none: RegisterScenes keeps one over the profile
    Haptics* haptics = nullptr;    // none: the device has no buzz
    const Strings* strings = nullptr;  // the texts the player reads; none: the English table
};
}  // namespace content

// The splash starts the ad service; without a profile its network remembers nothing past the run.
void BuildSplashScene(const content::SceneContext& context);
void BuildHomeScene(const content::SceneContext& context);
void BuildShopScene(const content::SceneContext& context);
void BuildHeroScene(const content::SceneContext& context);
void BuildLevelScene(const content::SceneContext& context);
// A battle built with no context (a test's) reads the settings' defaults and has no buzz.
void BuildBattleScene(const content::SceneContext& context = {});

void RegisterScenes(SceneManager& scenes, const content::SceneContext& context);
