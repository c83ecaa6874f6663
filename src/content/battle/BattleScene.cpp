// The battle scene (5), in sections: content it needs; the field; the builder.
#include <string>

#include "battle/ExplosionManager.h"
#include "battle/ItemManager.h"
#include "battle/PlayerController.h"
#include "content/SceneRegistry.h"
#include "content/battle/BattleBackground.h"
#include "content/battle/BattleHud.h"
#include "content/battle/Effects.h"
#include "content/battle/FieldArea.h"
#include "content/battle/Fighters.h"
#include "content/battle/Layers.h"
#include "content/battle/PickupCatalogue.h"
#include "content/battle/Pickups.h"
#include "content/battle/Projectiles.h"
#include "content/battle/ViewEdge.h"
#include "content/battle/boss/BossSide.h"
#include "content/common/HeroCatalogueLoader.h"
#include "content/common/Services.h"
#include "content/ui/UiKit.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "profile/GameManager.h"

namespace {

// --- content it needs ---

// The projectile templates and the hero catalogue that names them; loaded once a run.
const InformationHero* HeroCatalogue() {
    if (const InformationHero* loaded = content::HeroCatalogue()) return loaded;
    content::RegisterProjectileTemplates();
    std::string error;
    auto catalogue = content::LoadHeroCatalogue(Application::dataPath + "/heroes.json", error);
    if (!catalogue) {
        Log::Error("battle: no hero catalogue: " + error);
        static const InformationHero kEmpty;
        return &kEmpty;
    }
    content::SetHeroCatalogue(std::move(*catalogue));
    return content::HeroCatalogue();
}

// --- the field ---

void BuildExplosions(Object* battle) {
    auto* explosions = CreateObject("ExplosionManager", battle)->AddComponent<ExplosionManager>();
    for (int kind = 0; kind < 3; ++kind) explosions->Exploision.push_back(content::ExplosionTemplate(kind));
}

// Pickups enter at the right edge at five heights and drift across the hero's side.
void BuildPickups(Object* battle) {
    if (std::string error = content::CheckPickupContent(); !error.empty()) Log::Error("battle: pickups: " + error);
    Object* owner = CreateObject("ItemManager", battle);
    auto* items = owner->AddComponent<ItemManager>();
    items->Item = content::PickupMix();
    items->ItemEffect = content::PickupEffectTemplates();
    const float heights[5] = {-1.6f, -0.8f, 0.0f, 0.8f, 1.6f};
    for (int i = 0; i < 5; ++i) {
        Object* point = CreateObject("PossistionItem_" + std::to_string(i), owner);
        point->localPosition = Vector3(5.2f, heights[i], 0);
        content::KeepAtViewEdge(point, content::ViewEdge::Mode::BeyondRight, 0.4f);
        items->PossistionItem.push_back(point);
    }
}

void BuildPlayerSide(Object* battle) {
    Object* owner = CreateObject("PlayerController", battle);
    auto* player = owner->AddComponent<PlayerController>();
    player->InforHero = HeroCatalogue();
    for (size_t k = 0; k < player->InforHero->Hero.size(); ++k)
        player->TavroHero.push_back(content::FighterTemplate(static_cast<int>(k)));
    player->CreatePosition = CreateObject("CreatePosition", owner);
    player->CreatePosition->localPosition = Vector3(-5.6f, -0.5f, 0);
    content::KeepAtViewEdge(player->CreatePosition, content::ViewEdge::Mode::BeyondLeft, 0.8f);
    player->StartPosition = CreateObject("StartPosition", owner);
    player->StartPosition->localPosition = Vector3(-3.0f, -0.5f, 0);
    player->Upgrade = content::MakeUpgradeEffect(owner);
    player->Heal = content::HealTemplate();
}

}  // namespace

// --- the builder ---

void BuildBattleScene() {
    content::UseBattleLayers(Engine::Get().physics());
    content::CreateServices();
    CreateObject("Main Camera")->AddComponent<Camera>();
    Object* battle = CreateObject("Battle");
    content::BuildBattleBackground(battle);
    BuildExplosions(battle);
    BuildPickups(battle);
    BuildPlayerSide(battle);
    std::string error;
    if (!content::BuildBossSide(battle, &error)) Log::Error("battle: no bosses: " + error);
    Object* canvas = ui::Canvas("Canvas", layer::Battle);
    Object* panels = ui::Canvas("PanelCanvas", layer::Panels);
    content::BuildBattleHud(canvas, panels);
    auto* field = CreateObject("FieldArea", battle)->AddComponent<content::FieldArea>();
    field->hud = content::HudWidgets(canvas);
    if (const float biggest = content::BiggestBossOfLevel(GameManager::LevelSelect()); biggest > 0) field->bossSize = biggest;
    content::BuildLoadScreen();
}
