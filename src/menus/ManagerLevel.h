#pragma once
// The level map: sixty nodes (this object's children, in level order) dressed by the unlock
// state, the marker with the active hero's face on the newest level, and the map camera dragged
// sideways within the ends.
#include <cstdint>
#include <string>
#include <vector>

#include "menus/MenuServices.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

class Camera;
class SpriteRenderer;

class ManagerLevel : public Component {
public:
    static inline ManagerLevel* instance = nullptr;
    static constexpr int kLevels = 60;

    bool UnlockCam = false;
    Vector3 FirstPos;
    Vector3 PosLate;
    std::string Lock, UnLock;
    std::string LockMusty, UnLockMusty;
    Object* HeadLimit = nullptr;
    Object* LastLimit = nullptr;
    Object* mainCamera = nullptr;
    Object* Musty = nullptr;
    // The marker's pin shows the active hero's face: MustyPin draws MustyFaces[HeroActive].
    SpriteRenderer* MustyPin = nullptr;
    std::vector<std::string> MustyFaces;
    std::vector<int32_t> statusLevel;

    MenuServices services;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void LoadLevel(int Level);
    void ShowLevel(int Level);  // the map scrolls to that node (the keys' focus went to it)
    Vector3 PointerWorld() const;  // the primary pointer through the map camera

private:
    void DressNode(int i, int unlocked);
    void DragCamera();
    void ClampCamera();
    Camera* camera() const;
};
