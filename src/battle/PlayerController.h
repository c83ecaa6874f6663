#pragma once
// The player's side of the fight: creates, replaces and removes the hero fighter, relays input
// to it, and keeps its live position for everything that must find the hero.
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Template.h"

class Object;
class Tavro;
class InformationHero;

class PlayerController : public Component {
public:
    static inline PlayerController* instance = nullptr;

    int32_t OrderHeroActive = 0;
    bool ZorvanUpgrade = false;
    Ref<Object> TavroLive;
    Vector3 PossitionTavroLive;
    Ref<Tavro> tavro;
    bool isLive = true;
    Object* StartPosition = nullptr;
    Object* CreatePosition = nullptr;
    const InformationHero* InforHero = nullptr;
    Object* Upgrade = nullptr;
    Template Heal;
    std::vector<Template> TavroHero;  // index = hero id

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ControlMovement(Vector3 target);
    void CastSkill(int32_t skill, int32_t ManaLive);
    void PossitionHero(Vector3 target);
    Vector3 GetPossitionHero() const { return PossitionTavroLive; }
    void RegisterUpgradeHero();
    void UpgradeHero();
    void TavroDie();
    void UseImmortal();
    void UseBean();

private:
    void InitCreateTavro();
    void InitOrderActive();
    void CreateTavro(Vector3 at);
    Routine WaitRequest();
};
