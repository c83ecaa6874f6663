#include "content/ui/FitToArea.h"

#include <algorithm>

#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"

namespace ui {

void FitToArea::Fit() {
    if (need.x <= 0 || need.y <= 0) return;
    // The room is the safe area: panels stand in it whatever node holds them.
    const Rect room = Screen::SafeArea();
    const float k = std::clamp(std::min(room.w / need.x, room.h / need.y), 0.1f, 1.0f);
    // k is the scale on the screen: a panel inside a scaled one makes up for its parent's.
    const float parent = RectTransform::UiScale(gameObject->parent()).x;
    const float local = parent > 0 ? k / parent : k;
    gameObject->localScale = Vector3(local, local, 1);
}

}  // namespace ui
