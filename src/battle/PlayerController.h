#pragma once
// The player's side of the fight: creates, replaces and removes the hero fighter, relays input
// to it, and keeps its live position (in the Battle) for everything that must find the hero.
// The fighter it creates is handed the Battle and this controller, which it reports to.
#include <cstdint>
#include <functional>
#include <vector>

#include "battle/BattleServices.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Template.h"

class Battle;
class ExplosionManager;
class InformationHero;
class ItemManager;
class Object;
class Tavro;

class PlayerController : public Component {
public:
    // Handed by the scene builder.
    Battle* battle = nullptr;
    BattleServices services;
    Ref<ExplosionManager> explosions;
    Ref<ItemManager> items;          // the pickups' effects the fighter shows
    std::function<void()> showDefeat;  // the defeat panel

    int32_t OrderHeroActive = 0;
    bool ZorvanUpgrade = false;
    Ref<Object> TavroLive;
    Ref<Tavro> tavro;
    bool isLive = true;
    Object* StartPosition = nullptr;
    Object* CreatePosition = nullptr;
    const InformationHero* InforHero = nullptr;
    Object* Upgrade = nullptr;
    Template Heal;
    std::vector<Template> TavroHero;  // index = hero id

    void Start() override;

    void ControlMovement(Vector3 target);
    void CastSkill(int32_t skill, int32_t ManaLive);
    void PossitionHero(Vector3 target);
    Vector3 GetPossitionHero() const;
    void RegisterUpgradeHero();
    void UpgradeHero();
    // The hero takes value HP; at 0 or below it dies.
    void UpdateHP(int32_t value);
    void TavroDie();
    void UseImmortal();
    void UseBean();

private:
    void InitCreateTavro();
    void InitOrderActive();
    void CreateTavro(Vector3 at);
    Routine WaitRequest();
};
