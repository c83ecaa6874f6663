/*
 * Covers a scene change with a panel whose bar runs on a timer, not on the load's real progress.
 * Either entry point first dresses and shows the panel, then starts the background load and a
 * routine that holds the new scene back until the bar's steps are done.
 */
#include "profile/LoadScene.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Strings.h"

void LoadScene::Awake() {
    if (instance == nullptr) {
        instance = this;
    } else if (instance != this) {
        Destroy(gameObject);
    }
}

void LoadScene::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LoadScene::LoadingSceneIsDone(int scene) {
    Dress();
    StartRoutine(FixedPace(Engine::Get().scenes().LoadSceneAsync(scene)));
}

void LoadScene::LoadingSceneAsync(int scene) {
    Dress();
    std::shared_ptr<SceneLoad> load = Engine::Get().scenes().LoadSceneAsync(scene);
    const float d = time[static_cast<size_t>(Random::Range(0, 4))];
    StartRoutine(RandomPace(std::move(load), d));
}

void LoadScene::Dress() {
    // The tip, figure and enemy lists each need at least one entry, since a random index is taken
    // from them.
    Tips->text = tip[static_cast<size_t>(Random::Range(0, static_cast<int>(tip.size())))];
    FigureImage->sprite = Figure[static_cast<size_t>(Random::Range(0, static_cast<int>(Figure.size())))];
    EnemyImage->sprite = Enemy[static_cast<size_t>(Random::Range(0, static_cast<int>(Enemy.size())))];
    Load->SetActive(true);
}

// One bar step: single-precision accumulation, so 0.01 added four times reads 4 twice.
void LoadScene::Step() {
    // The bar never runs past full, like an image fill.
    Content->fillAmount = std::min(1.0f, Content->fillAmount + 0.01f);
    const float done = Content->fillAmount * 100.0f;
    Percent->text = Strings::Fill(percent, {std::to_string(static_cast<int>(done))});
}

Routine LoadScene::FixedPace(std::shared_ptr<SceneLoad> load) {
    // Held back before the first wait, or a quick load could replace the scene while the bar is
    // still short. The waits add up to 100 times 0.005, half a second.
    load->allowSceneActivation = false;
    for (int step = 0; step < 100; ++step) {
        Step();
        co_await WaitRealtime(0.005);
    }
    load->allowSceneActivation = true;
}

Routine LoadScene::RandomPace(std::shared_ptr<SceneLoad> load, float d) {
    load->allowSceneActivation = false;
    // One step more than a hundred, to top up a float sum that may end just below full.
    for (int step = 0; step < 101; ++step) {
        Step();
        co_await WaitRealtime(d / 100.0f);
    }
    load->allowSceneActivation = true;
}
