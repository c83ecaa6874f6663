/*
 * Dresses the map's nodes once at Start, then lets the pointer scroll the camera sideways each
 * frame. DressNode fills statusLevel, which Level reads to decide whether a pressed node dims, and
 * puts the marker and the camera on the newest open level. Update drags first and clamps second,
 * so a drag past an end is pulled back in the same frame. LoadLevel does its own check against the
 * profile before it starts a battle.
 */
#include "menus/ManagerLevel.h"

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Focusable.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"
#include "profile/Profile.h"

void ManagerLevel::Awake() {
    if (instance == nullptr) {
        instance = this;
    } else if (instance != this) {
        Destroy(gameObject);
    }
}

void ManagerLevel::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here; the test keeps it from clearing the
    // pointer to the surviving map.
    if (instance == this) instance = nullptr;
}

Camera* ManagerLevel::camera() const { return mainCamera ? mainCamera->GetComponent<Camera>() : nullptr; }

Vector3 ManagerLevel::PointerWorld() const {
    Camera* cam = camera();
    Vector3 screen = Input::mousePosition();
    return cam ? cam->ScreenToWorldPoint(screen) : screen;
}

void ManagerLevel::Start() {
    statusLevel.assign(gameObject->childCount(), 0);
    const int unlocked = services.profile->LevelUnlock();
    for (int i = 0; i < kLevels; ++i) DressNode(i, unlocked);
    // Always the first hero's face, whoever fought: now the hero the battle starts with.
    const int active = services.profile->HeroActive();
    if (MustyPin && active >= 0 && static_cast<size_t>(active) < MustyFaces.size())
        MustyPin->sprite = MustyFaces[static_cast<size_t>(active)];
}

void ManagerLevel::DressNode(int i, int unlocked) {
    Object* node = gameObject->GetChild(static_cast<size_t>(i));
    // This return has to come before the writes to statusLevel, which has one entry per child and
    // not kLevels of them.
    if (!node) return;  // a map with fewer nodes: nothing to dress
    // Every fifth level has its own pair of sprites: i = 4 is level 5, and 5 % 5 is 0.
    const bool musty = (i + 1) % 5 == 0;
    auto* look = node->GetComponent<SpriteRenderer>();
    // The keys and a controller walk the open levels and start on the newest.
    if (auto* focus = node->GetComponent<Focusable>()) {
        focus->enabled = i < unlocked;
        focus->preferred = i == unlocked - 1;
    }
    if (i >= unlocked) {
        statusLevel[static_cast<size_t>(i)] = 0;
        if (look) look->sprite = musty ? LockMusty : Lock;
        return;
    }
    statusLevel[static_cast<size_t>(i)] = 1;
    if (look) look->sprite = musty ? UnLockMusty : UnLock;
    if (Object* badge = node->GetChild(0)) {
        badge->SetActive(true);
        if (Object* text = badge->GetChild(0))
            if (auto* label = text->GetComponent<WorldText>()) label->text = std::to_string(i + 1);
    }
    // With three levels unlocked, nodes 0 to 2 are open and node 2 takes the marker. The camera is
    // centred on it without regard to the ends; the first Update clamps it.
    if (i == unlocked - 1) {
        Musty->SetParent(node);
        Musty->localPosition = {0, 0, 0};
        Vector3 cam = mainCamera->position();
        mainCamera->SetPosition({node->position().x, cam.y, cam.z});
    }
}

void ManagerLevel::Update() {
    DragCamera();
    ClampCamera();
}

void ManagerLevel::DragCamera() {
    if (Input::GetMouseButtonDown(0)) {
        UnlockCam = true;
        FirstPos = PointerWorld();
    }
    if (Input::GetMouseButton(0) && UnlockCam) {
        PosLate = PointerWorld();
        Vector3 cam = mainCamera->position();
        mainCamera->SetPosition({cam.x - (PosLate.x - FirstPos.x), cam.y, cam.z});
        // Read again because the camera has just moved under the finger. If FirstPos is 5 and the
        // pointer reads 6, the camera goes 1 left and the same finger reads 5 again; keeping 6
        // would make the next frame move the camera back.
        FirstPos = PointerWorld();
    }
    if (Input::GetMouseButtonUp(0)) UnlockCam = false;
}

void ManagerLevel::ClampCamera() {
    // Half the width in view, from the screen's aspect: at 1920 by 1080 it is 2.7 * 1.778 = 4.8,
    // so the camera stays at least 4.8 inside each end.
    const float half = 2.7f * static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
    Vector3 cam = mainCamera->position();
    if (HeadLimit->position().x > cam.x - half) {
        mainCamera->SetPosition({HeadLimit->position().x + half, cam.y, -10});
        cam = mainCamera->position();
    }
    // Tested against the position the left end may just have corrected; where both ends cannot be
    // met, this one wins.
    if (LastLimit->position().x < cam.x + half) mainCamera->SetPosition({LastLimit->position().x - half, cam.y, -10});
}

void ManagerLevel::ShowLevel(int Level) {
    Object* node = gameObject->GetChild(static_cast<size_t>(Level));
    if (!node || !mainCamera) return;
    const Vector3 cam = mainCamera->position();
    mainCamera->SetPosition({node->position().x, cam.y, cam.z});
    ClampCamera();
}

void ManagerLevel::LoadLevel(int Level) {
    // Levels count from 0, so three unlocked levels admit 0, 1 and 2.
    if (Level >= services.profile->LevelUnlock()) return;  // a locked node only clicks
    services.profile->SetLevelSelect(Level);
    services.LoadRandom(kBattleScene);
}
