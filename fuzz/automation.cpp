// Every automation line gets one reply, {"ok":true,...} or {"ok":false,"error":...}; none
// crashes or hangs the driver. The game runs headless behind it on a memory profile.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AutomationDriver.h"
#include "app/ContentSetup.h"
#include "content/SceneRegistry.h"
#include "content/common/Services.h"
#include "profile/GameManager.h"
#include "profile/Profile.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/MemoryStore.h"
#include "platform/SceneManager.h"
#include "platform/SpriteCatalog.h"

namespace {
// Members of this group are destroyed in reverse order, so the driver goes before the engine, and
// the profile before the store it was built on. Keep the store first.
MemoryStore gStore;
Profile gProfile(gStore);
std::unique_ptr<Engine> gEngine;
std::unique_ptr<AutomationDriver> gDriver;
long gStepsLeft = 0;  // a line may ask for a billion frames: valid, but not for a fuzzer's budget
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Application::dataPath = std::string(KICLASH_SOURCE_DIR) + "/data";
    Application::assetsPath = std::string(KICLASH_SOURCE_DIR) + "/assets";
    Prefs::Use(&gStore);
    GameManager::Use(&gProfile);
    gEngine = std::make_unique<Engine>();
    SpriteCatalog::Scan(Application::assetsPath + "/sprites");
    std::string error;
    if (!ContentSetup::Run(&error)) std::abort();
    RegisterScenes(gEngine->scenes(), {&gProfile, content::AdServiceVideos()});
    gEngine->scenes().LoadScene(1);
    AutomationDriver::Hooks hooks;
    hooks.stepFrame = [] {
        // Once the budget is used up the hook returns without stepping, so a huge frame request
        // runs out as empty calls. With 200 left, calls 1 to 200 step the engine and call 201 does
        // nothing.
        if (gStepsLeft-- > 0) gEngine->Step(1.0f / 60);
    };
    hooks.screenshot = [](const std::string&, std::string* error) {
        *error = "no screenshots while fuzzing";
        return false;
    };
    hooks.drainSounds = [] { return std::vector<PlayedSound>(); };
    gDriver = std::make_unique<AutomationDriver>(hooks);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Only the budget is renewed here. The engine, profile and driver carry their state from one
    // input to the next.
    gStepsLeft = 200;
    std::string line(reinterpret_cast<const char*>(data), size);
    std::string reply = gDriver->Handle(line);
    // The last argument turns exceptions off: a malformed reply comes back as a discarded value
    // and reaches the abort below.
    auto json = nlohmann::json::parse(reply, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("ok") || !json["ok"].is_boolean()) std::abort();
    if (!json["ok"].get<bool>() && !(json.contains("error") && json["error"].is_string())) std::abort();
    return 0;
}
