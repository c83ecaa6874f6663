// The battle scene (5), in sections: content it needs; the run's services; the field; the
// builder, which hands every script what it reads or calls.
#include <string>

#include "ads/AdmobManager.h"
#include "battle/Battle.h"
#include "battle/BattleServices.h"
#include "battle/BossController.h"
#include "battle/ExplosionManager.h"
#include "battle/GameUI.h"
#include "battle/ItemManager.h"
#include "battle/PlayerController.h"
#include "content/SceneRegistry.h"
#include "content/battle/BattleBackground.h"
#include "content/battle/BattleHud.h"
#include "content/battle/ControlLayout.h"
#include "content/battle/CameraShake.h"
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
#include "content/common/Texts.h"
#include "content/ui/UiKit.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MenuFocus.h"
#include "platform/Time.h"
#include "profile/AudioManager.h"
#include "profile/GameManager.h"
#include "profile/LoadScene.h"
#include "profile/Notification.h"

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

// --- the run's services ---

// The audio service and the ad service live across scenes; the banners are this scene's own.
// The loading screen is built last, over everything: the HUD is handed it then.
BattleServices RunServices(const content::SceneContext& context) {
    const content::SceneServices scene = content::CreateServices(&content::TextsOf(context));
    BattleServices services;
    services.haptics = context.haptics;
    services.settings = context.settings;
    services.strings = &content::TextsOf(context);
    services.audio = scene.audio;
    services.banners = scene.banners;
    services.ads = AdmobManager::instance;
    // The keys and a controller steer the hero while the fight runs; they move between the
    // buttons only while it stands still (paused, won, lost).
    scene.focus->active = [] { return Time::timeScale == 0; };
    return services;
}

// --- the field ---

ExplosionManager* BuildExplosions(Object* battle) {
    auto* explosions = CreateObject("ExplosionManager", battle)->AddComponent<ExplosionManager>();
    for (int kind = 0; kind < 3; ++kind) explosions->Exploision.push_back(content::ExplosionTemplate(kind));
    return explosions;
}

// Pickups enter at the right edge at five heights and drift across the hero's side.
ItemManager* BuildPickups(Object* battle) {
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
    return items;
}

PlayerController* BuildPlayerSide(Object* battle) {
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
    return player;
}

}  // namespace

// --- the builder ---

// Who is handed what: the Battle goes to the HUD, the player controller, the spawner (which
// hand it on to the fighters, bosses and projectiles they create) and the camera's shake; the
// explosions to the two sides; the HUD's result panels to the two that end a battle; the player
// controller to the HUD, the pad and the keys; the spawners to the field that places their
// markers.
void BuildBattleScene(const content::SceneContext& context) {
    content::UseBattleLayers(Engine::Get().physics());
    const BattleServices services = RunServices(context);
    Object* camera = CreateObject("Main Camera");
    camera->AddComponent<Camera>();
    Object* root = CreateObject("Battle");
    auto* battle = root->AddComponent<Battle>();
    auto* shake = camera->AddComponent<content::CameraShake>();
    shake->battle = battle;
    shake->settings = context.settings;
    content::BuildBattleBackground(root, context.settings);
    ExplosionManager* explosions = BuildExplosions(root);
    ItemManager* items = BuildPickups(root);
    PlayerController* player = BuildPlayerSide(root);
    player->battle = battle;
    player->services = services;
    player->explosions = explosions;
    player->items = items;
    std::string error;
    BossController* spawner = content::BuildBossSide(root, *battle, &error);
    if (!spawner) Log::Error("battle: no bosses: " + error);
    Object* canvas = ui::Canvas("Canvas", layer::Battle);
    Object* panels = ui::Canvas("PanelCanvas", layer::Panels);
    GameUI* hud = content::BuildBattleHud(canvas, panels, *battle, player, services);
    const Ref<GameUI> results(hud);
    player->showDefeat = [results] {
        if (results) results->GameOver();
    };
    if (spawner) {
        spawner->services = services;
        spawner->explosions = explosions;
        spawner->showVictory = [results] {
            if (results) results->Victoria();
        };
    }
    auto* field = CreateObject("FieldArea", root)->AddComponent<content::FieldArea>();
    field->hud = content::HudWidgets(canvas);
    field->bosses = spawner;
    field->pickups = items;
    field->battle = battle;
    if (const float biggest = content::BiggestBossOfLevel(GameManager::LevelSelect()); biggest > 0) field->bossSize = biggest;
    if (auto* controls = hud->gameObject->GetComponent<content::ControlLayout>()) controls->field = field;
    hud->services.loading = content::BuildLoadScreen(&content::TextsOf(context))->GetComponent<LoadScene>();
}
