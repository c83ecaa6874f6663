#pragma once
// Battle: the state of one battle, on the battle scene's "Battle" object. The scene builder
// hands it to the scripts that read or change it: the HUD draws it; the fighter registers in it,
// spends its KI and eats its pickups there; the player controller takes the hero's hits and
// claims the defeat in it, the boss spawner the victory; the casters hand it to their
// projectiles for the aim points. None of them keeps this state itself, and none reaches
// another through a static.
//
// Sections: the fighter; HP and KI; pickups and beans; aim points; the camera's shake; the field;
// the level fought; the ending; the revive.
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class Battle : public Component {
public:
    // --- the fighter now in battle ---
    // Each fighter registers on its first frame (battle entry, transformation, revive) with full
    // HP and KI; the count tells the HUD that a new one stands.
    int32_t idHero = -1;  // the hero id of the last fighter registered
    int32_t fighters = 0;
    void RegisterFighter(int32_t id, int32_t hp, int32_t ki);

    // --- HP and KI ---
    int32_t HP = 0;  // maxima of the fighter now in battle
    int32_t KI = 0;
    int32_t HPLive = 0;
    int32_t KILive = 0;
    void RegisterHP(int32_t value);  // maximum and current
    void RegisterKI(int32_t value);
    // Takes value HP; true when that leaves the hero at 0 or below: it falls.
    bool UpdateHP(int32_t value);
    void UpdateKI(int32_t value);
    // A hundredth of the maximum KI (integer division), never past the maximum.
    void Regen();
    float HPFill() const;  // what the bars show, 0 to 1
    float KIFill() const;

    // --- pickups and beans ---
    // A refill adds a twentieth of what was missing at its start, once a frame, until the maximum
    // is reached or passed. EatBeanHP and EatBeanKI restart their own refill; EatBeanHPandKI adds
    // one of each beside whatever runs. A coin pickup pays the profile at once and is counted, so
    // the HUD knows to show the new balance.
    bool isIEHP = false;
    bool isIEKI = false;
    RoutineHandle IEHP;
    RoutineHandle IEKI;
    void EatBeanHP();
    void EatBeanKI();
    void EatBeanHPandKI();
    static constexpr int32_t kCoinPickup = 100;
    int32_t coinsTaken = 0;
    void TakeCoin();

    // --- aim points ---
    Vector3 PossitionTavroLive;  // the hero's live position: the fighter's plus one unit in y
    Vector3 PossitionBoss;       // the centre of the hit box of the boss that moved last; (0, 0, 0) before

    // --- the camera's shake ---
    // Heavy hits and explosions ask for a short shake of the camera, 0 to 1; the camera takes the
    // strongest asked since it last looked. Whether it shakes at all is the player's to say.
    void Shake(float strength);
    float TakeShake();
    static constexpr float kHeavyHit = 0.04f;  // of the hero's full HP: lighter hits shake nothing

    // --- the field ---
    // Where the HUD's widgets stand in the world (left, bottom, right, top), placed by the
    // battle's field for the window's shape: the hero's figure keeps out of them.
    struct HudBox {
        float left = 0, bottom = 0, right = 0, top = 0;
    };
    std::vector<HudBox> hudBoxes;

    // --- the level fought ---
    // Fixed by the boss spawner when the battle is built, from LevelSelect kept inside the level
    // table, and kept whatever LevelSelect says later; LevelSelect until then (no spawner).
    void FixLevel(int32_t level, int32_t levelCount);
    bool LevelFixed() const { return levelCount_ > 0; }
    int32_t LevelFought() const;
    int32_t NextLevel() const;  // the one after; in a fixed level table the last stays the last

    // --- the ending ---
    // One battle, one ending: the first reported (the hero's fall or the last boss's) holds and
    // the other is refused until a revive lifts the defeat.
    enum class Ending { None, Victory, Defeat };
    bool ClaimEnding(Ending ending);  // true when this is (now) the battle's ending
    void LiftDefeat();                // a revive: the fight goes on
    Ending ending() const { return ending_; }

    // --- the revive ---
    int32_t UseGem = 1;  // gem price of the next revive; each revive for gems raises it by one

private:
    Routine BeanHP();
    Routine BeanKI();

    float shake_ = 0;
    int32_t level_ = 0;
    int32_t levelCount_ = 0;
    Ending ending_ = Ending::None;
};
