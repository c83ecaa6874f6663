#include "content/battle/KeyHelp.h"

#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/KeyValueStore.h"
#include "platform/Object.h"
#include "platform/Time.h"

namespace content {
namespace {
bool AnyKeyDown() {
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        if (Input::GetKeyDown(static_cast<Key>(k))) return true;
    return false;
}
}  // namespace

void KeyHelp::Start() {
    if (!panel) return;
    KeyValueStore& store = Prefs::store();
    const bool show = Application::hasKeyboard && store.GetInt(kShownKey) == 0;
    panel->SetActive(show);
    if (!show) return;
    store.SetInt(kShownKey, 1);
    shownFor_ = 0;
}

void KeyHelp::Update() {
    if (shownFor_ < 0) return;
    shownFor_ += Time::unscaledDeltaTime;
    if (shownFor_ < kSeconds && !AnyKeyDown()) return;
    shownFor_ = -1;
    if (panel) panel->SetActive(false);
}

}  // namespace content
