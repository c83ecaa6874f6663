#pragma once
// The six scenes by number, as the scripts load and record them (the profile keeps none of them).

enum SceneNumber { kSplashScene = 0, kHomeScene = 1, kShopScene = 2, kHeroScene = 3, kLevelScene = 4, kBattleScene = 5 };
