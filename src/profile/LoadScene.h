#pragma once
// LoadScene: the loading screen of a scene. Dresses itself with a random tip, hero figure and
// enemy, loads the target scene in the background and lets it in once the bar has run.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"

class LoadScene : public Component {
public:
    static inline LoadScene* instance = nullptr;

    Label* Tips = nullptr;
    Label* Percent = nullptr;
    Image* Content = nullptr;  // the bar: its fillAmount is the bar's length
    Image* FigureImage = nullptr;
    Image* EnemyImage = nullptr;
    Object* Load = nullptr;  // the loading panel, hidden as authored
    std::vector<std::string> Figure;  // sprite names
    std::vector<std::string> Enemy;   // sprite names
    std::vector<std::string> tip;
    std::string percent = "{0}%";  // the bar's number, from the scene's texts
    std::vector<float> time{0.5f, 1.0f, 1.5f, 2.0f};

    void Awake() override;
    void OnDestroy() override;

    void LoadingSceneIsDone(int scene);  // fixed pace
    void LoadingSceneAsync(int scene);   // random pace

private:
    void Dress();
    Routine FixedPace(std::shared_ptr<SceneLoad> load);
    Routine RandomPace(std::shared_ptr<SceneLoad> load, float d);
    void Step();
};
