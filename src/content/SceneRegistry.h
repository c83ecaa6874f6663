#pragma once
// The six scenes by number, and their builders (each defined in the folder of its screen).

class SceneManager;

enum SceneNumber { kSplashScene = 0, kHomeScene = 1, kShopScene = 2, kHeroScene = 3, kLevelScene = 4, kBattleScene = 5 };

void BuildSplashScene();
void BuildHomeScene();
void BuildShopScene();
void BuildHeroScene();
void BuildLevelScene();
void BuildBattleScene();

void RegisterScenes(SceneManager& scenes);
