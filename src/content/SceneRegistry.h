#pragma once
// The builders of the six scenes (each defined in the folder of its screen).
#include "profile/SceneNumber.h"

class SceneManager;

void BuildSplashScene();
void BuildHomeScene();
void BuildShopScene();
void BuildHeroScene();
void BuildLevelScene();
void BuildBattleScene();

void RegisterScenes(SceneManager& scenes);
