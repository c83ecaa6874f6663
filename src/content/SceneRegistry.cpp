#include "content/SceneRegistry.h"

#include "platform/SceneManager.h"

void RegisterScenes(SceneManager& scenes) {
    scenes.Register(kSplashScene, BuildSplashScene);
    scenes.Register(kHomeScene, BuildHomeScene);
    scenes.Register(kShopScene, BuildShopScene);
    scenes.Register(kHeroScene, BuildHeroScene);
    scenes.Register(kLevelScene, BuildLevelScene);
    scenes.Register(kBattleScene, BuildBattleScene);
}
