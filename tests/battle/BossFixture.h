/*
 * Builds small battles for the boss tests out of in-memory parts. Free functions make the wave
 * data and the templates from which bosses, shots, effects and damage numbers are created, and the
 * fixture's constructor sets up storage, random seed, audio, explosions and HUD. A test then fills
 * the two catalogues, calls Fight and steps frames with the runner. The spawner keeps pointers to
 * the catalogues, so they must be filled before its first frame. Object and clip names serve as
 * evidence: the counting helpers find by name what appeared or sounded.
 */
#pragma once
// A headless battle with only the bosses' side and what it is handed: the profile in memory, the
// Battle, an audio manager whose clips carry the track and sound names, an explosion manager whose
// effects are named by kind, a HUD with its victory panel, and a spawner over a test catalogue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "battle/Boss.h"
#include "battle/BossController.h"
#include "battle/ExplosionManager.h"
#include "battle/GameUI.h"
#include "battle/SkillLaserBoss.h"
#include "battle/SkillSingleBoss.h"
#include "battle/SkillSingleHero.h"
#include "platform/Animator.h"
#include "platform/AudioOutput.h"
#include "platform/AudioSource.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/KeyValueStore.h"
#include "platform/MemoryStore.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessRunner.h"
#include "profile/AudioManager.h"
#include "profile/GameManager.h"

namespace bosstest {

inline InforBossWave Entry(int idBoss, int power, int hp) { return InforBossWave{idBoss, power, hp}; }

// Only the style and the entries are set; whatever else a wave holds keeps its default.
inline InforWave Wave(StypeBoss style, std::vector<InforBossWave> entries) {
    InforWave w;
    w.Wave.stypeboss = style;
    w.Wave.BossWave = std::move(entries);
    return w;
}

inline InforBossLevel Level(std::vector<InforWave> waves) { return InforBossLevel{std::move(waves)}; }

// Skill animations that only record which trigger fired: the tests call the casts themselves.
inline std::shared_ptr<const AnimatorController> RecordingController() {
    // Each skill state bears the name of its trigger, so the animator's state tells which skill
    // was drawn. With a length of 1000 it does not run out during a test, and a test that waits
    // for a second trigger must play Idle itself.
    auto c = std::make_shared<AnimatorController>();
    c->entry = "Idle";
    c->AddState("Idle", 1, true);
    for (const char* s : {"Skill_0", "Skill_1", "Skill_2"}) {
        c->AddState(s, 1000);
        c->OnTrigger("", s, s);
    }
    return c;
}

// Makes a named child and sets whether it starts active, for parts that begin hidden, such as the
// attack handles.
inline Object* Part(Object* parent, const char* name, bool shown = true) {
    Object* o = CreateObject(name, parent);
    o->SetActive(shown);
    return o;
}

inline Template TestBoss(int idBoss) {
    // The id is captured by value, because the builder runs later, when a boss is created, and may
    // run many times. Each run makes its own parts and its own animator controller.
    return Template{"test_boss", [idBoss]() {
                        Object* root = CreateObject("TestBoss");
                        auto* b = root->AddComponent<Boss>();
                        b->idBoss = idBoss;
                        b->ContentHP = Part(root, "ContentHP")->AddComponent<Image>();
                        b->PossitionDamageTake = Part(root, "PossitionDamageTake");
                        b->PossitionSkill_0_0 = Part(root, "PossitionSkill_0_0");
                        b->PossitionSkill_0_1 = Part(root, "PossitionSkill_0_1");
                        b->PossitionSkill_1 = Part(root, "PossitionSkill_1");
                        // Both handles start hidden, so an active one shows that a skill attempt
                        // has begun.
                        b->AttackHandleLeft = Part(root, "AttackHandleLeft", false);
                        b->AttackHandleRight = Part(root, "AttackHandleRight", false);
                        b->Ani = root->AddComponent<Animator>(RecordingController());
                        // The box is centred on the same object that HeroShot is aimed at, so a
                        // shot placed at the boss's position overlaps it.
                        Collider2D::Box(root, {1, 1});
                        return root;
                    }};
}

// The created object has the template's name, which is what Count and Find search for.
inline Template Named(const std::string& name) {
    return Template{name, [name]() { return CreateObject(name); }};
}

inline Template DamageNumber() {
    return Template{"damage_number", []() {
                        Object* root = CreateObject("DamageNumber");
                        // The text sits on the first child, where the test of the damage number
                        // reads it.
                        CreateObject("Text", root)->AddComponent<WorldText>();
                        return root;
                    }};
}

// A boss projectile that stays where it is made, carrying the script of its slot.
inline Template Shot(int slot) {
    std::string name = "Shot_" + std::to_string(slot);
    return Template{name, [name, slot]() {
                        Object* o = CreateObject(name);
                        // Slots 0 and 1 carry the single shot script and higher slots the laser.
                        // Damage is not set here: the tests read the value the boss writes when it
                        // casts. The long TimeLive keeps a shot present until it has been counted.
                        if (slot < 2) {
                            auto* s = o->AddComponent<SkillSingleBoss>();
                            s->Speed = 0;
                            s->TimeLive = 100;
                        } else {
                            o->AddComponent<SkillLaserBoss>()->TimeLive = 100;
                        }
                        return o;
                    }};
}

// Gives the boss the slots 0 to skills - 1, so Record(1) leaves only Shot_0 to fire. The speed is
// a step per frame: 0.02 moves the boss 0.2 units in ten frames.
inline BossInfor Record(int skills, float timeSkill = 2, float timeMove = 3, float speed = 0.02f) {
    BossInfor r;
    r.NameBoss = "test";
    r.SpeedMove = speed;
    r.TimeMove = timeMove;
    r.TimeSkill = timeSkill;
    for (int s = 0; s < skills; ++s) r.Skill.push_back(Shot(s));
    return r;
}

// The runner is built from the engine, so the engine must be declared before it. The raw pointers
// refer to components of objects living in the engine; the fixture does not delete them.
struct BossFixture : ::testing::Test {
    MemoryStore store;
    Engine engine;
    HeadlessRunner run{engine};
    InformationBoss bosses;
    InformationBossLevel levels;
    Battle* battle = nullptr;
    AudioManager* audio = nullptr;
    ExplosionManager* explosions = nullptr;
    GameUI* ui = nullptr;
    BossController* spawner = nullptr;
    Object* win = nullptr;
    static constexpr Vector3 kEntry{6, 1, 0};

    BossFixture() {
        // The store is put in place before any component is created, and the fixed seed makes the
        // random draws repeat from run to run.
        Prefs::Use(&store);
        Random::Seed(11);
        // MakeSpawner divides by the number of records, so the list must not be empty. Tests
        // replace this record or add to it.
        bosses.Boss.push_back(Record(3));
        battle = CreateObject("Battle")->AddComponent<Battle>();
        MakeAudio();
        MakeExplosions();
        // Comes after the battle and the audio manager, because it hands both to the HUD.
        MakeHud();
    }
    // The body runs before the members are destroyed, so the preferences let go of the store while
    // it still exists.
    ~BossFixture() override { Prefs::Use(nullptr); }

    void MakeAudio() {
        Object* o = CreateObject("AudioManager");
        Engine::BuildScope scope;
        audio = o->AddComponent<AudioManager>();
        audio->Music = o->AddComponent<AudioSource>();
        for (const char* name : {"Basic", "Game", "Victoria"}) audio->MusicBackground.push_back(Clip(name));
        // One source per sound, in index order, so that sound_3 is the clip played for the enum
        // value 3.
        for (int i = 0; i < kAudioSoundCount; ++i) {
            auto* source = o->AddComponent<AudioSource>();
            source->clip = Clip("sound_" + std::to_string(i));
            audio->Sound.push_back(source);
        }
    }
    static std::shared_ptr<AudioClip> Clip(const std::string& name) {
        auto c = std::make_shared<AudioClip>();
        c->name = name;
        // The samples are all zero: the clip is silent but not empty.
        c->samples.assign(441, 0);
        return c;
    }

    void MakeExplosions() {
        Engine::BuildScope scope;
        explosions = CreateObject("ExplosionManager")->AddComponent<ExplosionManager>();
        // The position in the list is the kind, so the effect of kind 2 is named Explosion_2.
        for (int k = 0; k < 3; ++k) explosions->Exploision.push_back(Named("Explosion_" + std::to_string(k)));
    }

    void MakeHud() {
        Engine::BuildScope scope;
        Object* o = CreateObject("GameUI");
        ui = o->AddComponent<GameUI>();
        ui->battle = battle;
        ui->services.audio = audio;
        win = Part(o, "Win", false);
        ui->Win = win;
    }

    // The spawner with three roaming points, its entry marker and one template per boss record.
    void MakeSpawner(int templates = 1) {
        Engine::BuildScope scope;
        Object* o = CreateObject("BossController");
        spawner = o->AddComponent<BossController>();
        spawner->battle = battle;
        spawner->services.audio = audio;
        spawner->explosions = explosions;
        // Captures the HUD pointer by value and not the fixture; the HUD must therefore exist
        // before the spawner is made.
        spawner->showVictory = [hud = ui] { hud->Victoria(); };
        spawner->CreatePossision = Part(o, "CreatePossision");
        spawner->CreatePossision->SetPosition(kEntry);
        for (Vector3 p : {Vector3{3, 2, 0}, Vector3{3, 0, 0}, Vector3{4, 1, 0}}) {
            Object* point = Part(o, "Possition");
            point->SetPosition(p);
            spawner->Possition.push_back(point);
        }
        // Ids wrap around the records: three templates over two records get the ids 0, 1, 0.
        for (int t = 0; t < templates; ++t) spawner->Boss.push_back(TestBoss(t % int(bosses.Boss.size())));
        spawner->DamageTakeText = DamageNumber();
        // These are pointers to the fixture's own members, so a later change to them is seen by
        // the spawner without handing them over again.
        spawner->InforLeveBoss = &levels;
        spawner->InforBoss = &bosses;
    }

    // Starts the battle: the spawner's first frame creates wave 0.
    void Fight(int level = 0) {
        // The level is chosen before the frame below, in which the spawner creates its first wave.
        // Each call makes another spawner and leaves the old one, so a test that fights repeatedly
        // destroys the old one first.
        GameManager::SetLevelSelect(level);
        MakeSpawner();
        run.RunFrames(1);
    }

    std::vector<Boss*> LiveBosses() const {
        std::vector<Boss*> out;
        // The engine's list can still hold removed objects, so these are filtered out; a boss that
        // has just died does not count as live.
        for (const auto& o : engine.objects())
            if (!o->removed())
                if (auto* b = o->GetComponent<Boss>()) out.push_back(b);
        return out;
    }
    Boss* OnlyBoss() const {
        auto all = LiveBosses();
        // A wrong count marks the test as failed but does not stop it. The caller then gets null
        // when there is no boss, or the first of several.
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? nullptr : all.front();
    }
    size_t Count(const std::string& name) const { return engine.FindAll(name).size(); }

    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (const auto& p : run.recorder()->played()) out.push_back(p.clip);
        return out;
    }
    int PlayedCount(const std::string& clip) const {
        int n = 0;
        // The comparison is added as 0 or 1, so repeated plays of one clip are each counted.
        for (const auto& p : Played()) n += p == clip;
        return n;
    }

    // A hero straight shot of the given damage standing at the point.
    Object* HeroShot(Vector3 at, int damage) {
        Engine::BuildScope scope;
        Object* o = CreateObject("HeroShot");
        // The boss tells projectiles apart by this tag, and it must match the script added below,
        // which holds the damage.
        o->tag = "SkillSingleHero";
        o->SetPosition(at);
        auto* s = o->AddComponent<SkillSingleHero>();
        // Speed 0 and a long life keep the shot where it was put, so only a contact should take it
        // away during a test.
        s->Speed = 0;
        s->TimeLive = 100;
        s->Damage = damage;
        Collider2D::Box(o, {0.2f, 0.2f});
        return o;
    }
};

}  // namespace bosstest
