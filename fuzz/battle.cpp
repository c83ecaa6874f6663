// A level catalogue from the input, then a short headless battle on its first level with the
// real game content: whatever the loader accepts must play without a crash, an overflow or a
// read out of bounds (this fuzzer runs under ASan + UBSan like the others).
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/AdsBridge.h"
#include "app/ContentSetup.h"
#include "battle/BossController.h"
#include "content/SceneRegistry.h"
#include "content/common/Services.h"
#include "content/battle/boss/BossCatalogueLoader.h"
#include "content/battle/boss/LevelCatalogueLoader.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/MemoryStore.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/SpriteCatalog.h"
#include "profile/GameManager.h"

namespace {
constexpr int kEmptyScene = 99;  // between two inputs, so no battle still points at the last catalogue
constexpr int kFrames = 240;

struct World {
    MemoryStore store;
    Engine engine;
    int bossTemplates = 0;
    InformationBossLevel levels;
};
World* world = nullptr;

std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Application::dataPath = std::string(KICLASH_SOURCE_DIR) + "/data";
    Application::assetsPath = std::string(KICLASH_SOURCE_DIR) + "/assets";
    world = new World();
    Prefs::Use(&world->store);
    SpriteCatalog::Scan(Application::assetsPath + "/sprites");
    std::string error;
    if (!ContentSetup::Run(&error) || !AdsBridge::SetMode("nofill", &error)) {
        std::fprintf(stderr, "fuzz_battle: %s\n", error.c_str());
        std::abort();
    }
    AdsBridge::UseInstantReports();
    content::BossCatalogue bosses;
    if (!content::LoadBossCatalogue(Read(Application::dataPath + "/bosses.json"), "bosses.json", bosses).empty())
        std::abort();
    world->bossTemplates = int(bosses.templates.size());
    RegisterScenes(world->engine.scenes(), {&GameManager::profile(), content::AdServiceVideos()});
    world->engine.scenes().Register(kEmptyScene, [] {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    world->engine.scenes().LoadScene(kEmptyScene);
    world->engine.Step(1.0f / 60);
    const std::string error =
        content::LoadLevelCatalogue(text, "levels.json", world->bossTemplates, 1, world->levels);
    if (!error.empty()) {
        if (error.find("levels.json") == std::string::npos) std::abort();  // an error must name its file
        return 0;
    }
    Random::Seed(uint32_t(size));
    GameManager::SetLevelSelect(0);
    world->engine.scenes().LoadScene(kBattleScene);
    Object* side = world->engine.Find("BossController");
    BossController* spawner = side ? side->GetComponent<BossController>() : nullptr;
    if (!spawner) std::abort();
    spawner->InforLeveBoss = &world->levels;  // before its Start reads the level
    for (int f = 0; f < kFrames && !Application::QuitRequested(); ++f) {
        if (f % 20 == 0) Input::QueueKey(f % 40 ? Key::Num1 : Key::Num2, true);
        if (f % 20 == 1) Input::QueueKey(f % 40 > 1 ? Key::Num1 : Key::Num2, false);
        AdsBridge::Settle();
        world->engine.Step(1.0f / 60);
    }
    Application::ResetQuit();
    return 0;
}
