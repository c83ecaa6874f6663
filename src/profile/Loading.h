#pragma once
// Loading: the start-up splash. Loads the home screen in the background while the label
// cycles its dots, and lets it in after at least `time` seconds of game time.
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/SceneManager.h"

class Loading : public Component {
public:
    Label* LoadText = nullptr;
    std::string Word;  // the word before the dots, from the scene's texts
    float time = 5.0f;      // minimum run time, seconds
    float timeWait = 0.5f;  // seconds per text step

    void Start() override;

private:
    Routine Run(std::shared_ptr<SceneLoad> load);
};
