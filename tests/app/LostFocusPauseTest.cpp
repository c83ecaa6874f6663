// Losing the window's focus pauses a running battle through its pause button, and only then.
#include <gtest/gtest.h>

#include "app/LostFocusPause.h"
#include "content/SceneRegistry.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace {

struct Case {
    int scene;
    float timeScale;
    bool buttonShown;
    bool paused;
    const char* what;
};

TEST(LostFocusPause, PausesOnlyARunningBattleThroughItsPauseButton) {
    const Case cases[] = {
        {kBattleScene, 1, true, true, "a running battle pauses"},
        {kBattleScene, 0, true, false, "a stopped battle (paused, or a result panel) stays as it is"},
        {kBattleScene, 1, false, false, "a hidden pause button is not pressed"},
        {kHomeScene, 1, true, false, "no battle, no pause"},
    };
    for (const auto& c : cases) {
        Engine engine;
        int presses = 0;
        auto build = [&] {
            Object* o = CreateObject("PauseButton");
            o->AddComponent<Button>([&] {
                ++presses;
                Time::timeScale = 0;
            });
            o->SetActive(c.buttonShown);
        };
        engine.scenes().Register(c.scene, build);
        engine.scenes().LoadScene(c.scene);
        Time::timeScale = c.timeScale;
        EXPECT_EQ(LostFocusPause::Apply(engine), c.paused) << c.what;
        EXPECT_EQ(presses, c.paused ? 1 : 0) << c.what;
        Time::Reset();
    }
}

}  // namespace
