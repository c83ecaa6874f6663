#include "battle/ScrollBackground.h"

#include "platform/Object.h"
#include "profile/Settings.h"

// Per frame, not per second: the strip keeps sliding behind the pause and result panels.
void ScrollBackground::Update() {
    if (settings && settings->reducedMotion()) return;
    Object* pieces[3] = {Background_1, Background_2, Background_3};
    for (Object* p : pieces) {
        if (!p) continue;
        Vector3 at = p->position();
        p->SetPosition(Vector3(at.x + scrollSpeed, at.y, 0));
    }
    for (Object* p : pieces) {
        if (p && p->position().x <= LastPossition->position().x) p->SetPosition(FirstPossition->position());
    }
}
