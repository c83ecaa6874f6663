// Placeholder until this screen is built: a camera and an empty canvas.
#include "content/SceneRegistry.h"
#include "content/ui/UiKit.h"
#include "platform/Camera.h"
#include "platform/Engine.h"

void BuildSplashScene() {
    CreateObject("Main Camera")->AddComponent<Camera>();
    ui::Canvas("Canvas");
}
