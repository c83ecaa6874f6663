/*
 * Fills in the settings and texts a context lacks, then registers one builder for each scene.
 * Every builder holds its own copy of the context, so the caller's may go away, but the objects it
 * points to must outlive the builders.
 */
#include "content/SceneRegistry.h"

#include <memory>

#include "content/battle/ScreenAwake.h"
#include "content/common/Texts.h"
#include "platform/SceneManager.h"
#include "profile/GameManager.h"
#include "profile/Settings.h"

void RegisterScenes(SceneManager& scenes, const content::SceneContext& given) {
    content::SceneContext context = given;
    // Without the app's settings the builders keep their own over the profile, as long as they live.
    std::shared_ptr<Settings> kept;
    if (!context.settings) {
        // With no profile given, the settings sit over the GameManager's, while context.profile
        // itself stays null for the builders.
        kept = std::make_shared<Settings>(context.profile ? *context.profile : GameManager::profile());
        context.settings = kept.get();
    }
    if (!context.strings) context.strings = &content::EnglishTexts();
    // The body never uses kept, yet must capture it: context.settings is a raw pointer, and these
    // shared copies keep its target alive after this function returns.
    scenes.Register(kSplashScene, [context, kept] { BuildSplashScene(context); });
    scenes.Register(kHomeScene, [context, kept] { BuildHomeScene(context); });
    scenes.Register(kShopScene, [context, kept] { BuildShopScene(context); });
    scenes.Register(kHeroScene, [context, kept] { BuildHeroScene(context); });
    scenes.Register(kLevelScene, [context, kept] { BuildLevelScene(context); });
    Device* device = context.device;
    scenes.Register(kBattleScene, [context, kept, device] {
        BuildBattleScene(context);
        content::KeepScreenAwakeInBattle(device);
    });
}
