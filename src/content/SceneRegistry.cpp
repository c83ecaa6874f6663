#include "content/SceneRegistry.h"

#include "platform/SceneManager.h"

void RegisterScenes(SceneManager& scenes, const content::SceneContext& context) {
    scenes.Register(kSplashScene, [context] { BuildSplashScene(context); });
    scenes.Register(kHomeScene, [context] { BuildHomeScene(context); });
    scenes.Register(kShopScene, [context] { BuildShopScene(context); });
    scenes.Register(kHeroScene, [context] { BuildHeroScene(context); });
    scenes.Register(kLevelScene, [context] { BuildLevelScene(context); });
    scenes.Register(kBattleScene, BuildBattleScene);
}
