/*
 * Shows the splash text in timed steps while the home scene loads held back, then lets that scene
 * in.
 */
#include "profile/Loading.h"

#include "platform/Engine.h"
#include "profile/SceneNumber.h"

void Loading::Start() { StartRoutine(Run(Engine::Get().scenes().LoadSceneAsync(kHomeScene))); }

Routine Loading::Run(std::shared_ptr<SceneLoad> load) {
    load->allowSceneActivation = false;
    float elapsed = 0;
    // The count is checked only before a cycle, so the dots always reach three.
    while (elapsed < time) {
        // With the default times a cycle lasts 4 times 0.5 s, so the loop's check sees 0, 2 and 4,
        // and the splash ends after the third cycle at 6 s.
        co_await WaitSeconds(timeWait);
        elapsed += timeWait;
        LoadText->text = Word + " ";
        co_await WaitSeconds(timeWait);
        elapsed += timeWait;
        LoadText->text = Word + " .";
        co_await WaitSeconds(timeWait);
        elapsed += timeWait;
        LoadText->text = Word + " . .";
        co_await WaitSeconds(timeWait);
        elapsed += timeWait;
        LoadText->text = Word + " . . .";
    }
    load->allowSceneActivation = true;
}
