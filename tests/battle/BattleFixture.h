#pragma once
// The real battle scene, headless: the profile in memory, the hero catalogue of data/, the scene
// built by BuildBattleScene. The bosses and the pickup spawner are taken out unless a test asks
// for them, so that nothing but the test touches the hero.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Battle.h"
#include "battle/BossController.h"
#include "battle/ExplosionManager.h"
#include "battle/GameUI.h"
#include "battle/ItemManager.h"
#include "battle/PlayerController.h"
#include "battle/ArmProjectile.h"
#include "battle/SkillLaser.h"
#include "battle/SkillLaserBoss.h"
#include "battle/SkillSingleBoss.h"
#include "battle/SkillSingleHero.h"
#include "battle/SkillSingleTargetHero.h"
#include "battle/SkillTargetHero.h"
#include "battle/Tavro.h"
#include "content/SceneRegistry.h"
#include "content/battle/Projectiles.h"
#include "content/common/HeroCatalogueLoader.h"
#include "content/common/TemplateLibrary.h"
#include "platform/Application.h"
#include "platform/AudioOutput.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/SpriteCatalog.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/Haptics.h"
#include "profile/GameManager.h"
#include "profile/Settings.h"

namespace battletest {

struct Battle {
    std::vector<int> unlocked{0};
    int active = 0;
    int level = 0;
    bool bosses = false;
    bool pickups = false;
};

// Reads true once the object has been removed (its memory may already be gone).
inline bool Gone(const Ref<Object>& o) { return !o; }

struct BattleFixture : ::testing::Test {
    MemoryStore store;
    Engine engine;
    HeadlessRunner run{engine};
    // The profile reads its store as it is made: the fixture's store comes first.
    static Profile& ProfileOver(MemoryStore& s) {
        Prefs::Use(&s);
        return GameManager::profile();
    }
    Settings settings{ProfileOver(store)};
    RecordingHaptics haptics;  // a phone's buzz, as the battle asks for it

    BattleFixture() {
        Time::Reset();
        Input::Reset();
        Prefs::Use(&store);
        settings.Use(GameManager::profile());
        GameManager::ResetNavigation();
        Random::Seed(5);
        Application::dataPath = std::string(KICLASH_SOURCE_DIR) + "/data";
        SpriteCatalog::Scan(std::string(KICLASH_SOURCE_DIR) + "/assets/sprites");
        LoadCatalogue();
        engine.scenes().Register(kBattleScene, [this] { BuildBattleScene({nullptr, {}, nullptr, &settings, &haptics}); });
        for (int scene : {kHomeScene, kHeroScene}) engine.scenes().Register(scene, [scene] { CreateObject("Scene" + std::to_string(scene)); });
    }
    ~BattleFixture() override { Prefs::Use(nullptr); }

    // Other suites of this binary may clear the template library: register and load afresh.
    static void LoadCatalogue() {
        content::RegisterProjectileTemplates();
        std::string error;
        auto catalogue = content::LoadHeroCatalogue(Application::dataPath + "/heroes.json", error);
        ASSERT_TRUE(catalogue) << error;
        content::SetHeroCatalogue(std::move(*catalogue));
    }

    // Writes the profile, builds the scene and runs until the fighter has registered.
    void Open(const Battle& s = {}) {
        GameManager::SetNumberHeroUnlock(static_cast<int>(s.unlocked.size()));
        for (size_t i = 0; i < s.unlocked.size(); ++i) GameManager::SetHeroUnlock(static_cast<int>(i), s.unlocked[i]);
        GameManager::SetHeroActive(s.active);
        GameManager::SetLevelSelect(s.level);
        engine.scenes().LoadScene(kBattleScene);
        if (!s.bosses) Remove("BossController");
        if (!s.pickups) Remove("ItemManager");
        run.RunFrames(3);
    }
    void Remove(const char* name) {
        if (Object* o = engine.Find(name)) Destroy(o);
    }

    // The scene's scripts, as its builder made them.
    template <class Script>
    Script& Scene(const char* object) {
        Object* o = engine.Find(object);
        Script* script = o ? o->GetComponent<Script>() : nullptr;
        if (!script) ADD_FAILURE() << "the battle scene has no " << object;
        return *script;
    }
    ::Battle& battle() { return Scene< ::Battle>("Battle"); }
    PlayerController& player() { return Scene<PlayerController>("PlayerController"); }
    GameUI& ui() { return Scene<GameUI>("GameUI"); }
    Tavro* hero() { return player().tavro.get(); }
    BossController* spawner() {
        Object* o = engine.Find("BossController");
        return o ? o->GetComponent<BossController>() : nullptr;
    }
    Object* Find(const std::string& name) { return engine.Find(name); }
    bool Shown(const std::string& name) {
        auto all = engine.FindAll(name);
        return !all.empty() && all.front()->activeInHierarchy();
    }

    void Seconds(double s) { run.RunSeconds(s); }
    void Frames(int n) { run.RunFrames(n); }

    // Presses a button by name through its bound operation.
    void Press(const std::string& name) {
        auto all = engine.FindAll(name);  // result panels are hidden until they open
        ASSERT_FALSE(all.empty()) << name;
        Object* o = all.front();
        o->GetComponent<Button>()->onClick();
    }

    // Makes a template's copy; a projectile is armed as a caster arms it, with the damage its
    // template carries.
    Object* Spawn(const std::string& templateName, Vector3 at) {
        const Template* t = content::TemplateLibrary::Find(templateName);
        EXPECT_TRUE(t) << templateName;
        if (!t) return nullptr;
        Object* made = Instantiate(*t, at);
        Arm<SkillSingleHero, SkillSingleBoss, SkillLaser, SkillLaserBoss, SkillTargetHero, SkillSingleTargetHero>(*made);
        return made;
    }
    template <class... Scripts>
    void Arm(Object& made) {
        auto arm = [&](auto* script) {
            if (script) ArmProjectile(*script, script->Damage, &battle(), player().explosions);
        };
        (arm(made.GetComponent<Scripts>()), ...);
    }

    int Played(const std::string& clip) const {
        int n = 0;
        for (const auto& p : run.recorder()->played()) n += p.clip == clip;
        return n;
    }

    size_t LiveCount(const std::string& name) const {
        size_t n = 0;
        for (Object* o : engine.FindAll(name)) n += !o->removed();
        return n;
    }
};

}  // namespace battletest
