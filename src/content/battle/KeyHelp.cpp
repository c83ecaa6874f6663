/*
 * Start decides once whether to show the panel, from the keyboard flag and a marker in the
 * profile, and Update takes it down; shownFor_ carries the state between them.
 */
#include "content/battle/KeyHelp.h"

#include "platform/Application.h"
#include "platform/Input.h"
#include "profile/GameManager.h"
#include "profile/Profile.h"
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
    Profile& profile = GameManager::profile();
    const bool show = Application::hasKeyboard && profile.MarkerValue(Profile::Marker::KeyHelp) == 0;
    panel->SetActive(show);
    if (!show) return;
    // Marked when shown, not when dismissed, so a battle left early still counts.
    profile.SetMarker(Profile::Marker::KeyHelp, 1);
    shownFor_ = 0;
}

void KeyHelp::Update() {
    if (shownFor_ < 0) return;
    shownFor_ += Time::unscaledDeltaTime;
    if (shownFor_ < kSeconds && !AnyKeyDown()) return;
    // Back below 0, so later updates return at once.
    shownFor_ = -1;
    if (panel) panel->SetActive(false);
}

}  // namespace content
