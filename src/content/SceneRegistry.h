#pragma once
// The builders of the six scenes (each defined in the folder of its screen), and what the app
// hands them: the player's profile and the rewarded videos the menus ask for.
#include "menus/MenuServices.h"
#include "profile/SceneNumber.h"

class Profile;
class SceneManager;

namespace content {
struct SceneContext {
    Profile* profile = nullptr;
    RewardedVideo rewardedVideo;  // the ad service's (AdServiceVideos), unless a test stands in
};
}  // namespace content

// The splash starts the ad service; without a profile its network remembers nothing past the run.
void BuildSplashScene(const content::SceneContext& context);
void BuildHomeScene(const content::SceneContext& context);
void BuildShopScene(const content::SceneContext& context);
void BuildHeroScene(const content::SceneContext& context);
void BuildLevelScene(const content::SceneContext& context);
void BuildBattleScene();

void RegisterScenes(SceneManager& scenes, const content::SceneContext& context);
