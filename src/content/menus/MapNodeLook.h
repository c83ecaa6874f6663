#pragma once
// A level node's state at a glance, over the look the map gives it: a won level carries a check
// and under it the stars of its best win (how much HP was left), the newest open one a bright
// ring, and a locked one its number in grey beside its lock, so every node is numbered and
// locked, open and won tell apart at once.
#include "platform/Component.h"

class Object;
class Profile;
class SpriteRenderer;
class WorldText;

namespace content::menus {

class MapNodeLook : public Component {
public:
    int id = 0;
    const Profile* profile = nullptr;  // where the levels opened so far are read
    Object* won = nullptr;        // the check
    Object* current = nullptr;    // the ring behind the newest open node
    Object* lockedNumber = nullptr;
    Object* stars = nullptr;      // the three stars' row, shown once the level was won with stars

    // The map does not change while it is open: its state is read as it starts.
    void Start() override { Show(); }
    void Show();
};

// Adds the look's parts to a node (after its badge, which stays its first child).
MapNodeLook* AddNodeLook(Object* node, int id, float size);

}  // namespace content::menus
