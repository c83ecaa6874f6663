/*
 * Apply compares the screen's shape with shown_: portrait puts the card up and holds the time
 * scale at 0, and any other shape takes it down and restores the scale kept meanwhile. The card is
 * looked up by name each time instead of through a stored pointer, so one that has vanished is
 * built again.
 */
#include "app/PortraitCard.h"

#include "content/common/Texts.h"
#include "content/ui/UiKit.h"
#include "platform/Engine.h"
#include "platform/Strings.h"
#include "platform/Time.h"

namespace {
constexpr int kCardOrder = 2000;  // above every screen, the banners and the adverts
constexpr const char* kCardName = "TurnDevice";

Object* FindCard() {
    for (Object* o : Engine::Get().FindAll(kCardName))
        if (!o->removed()) return o;
    return nullptr;
}
}  // namespace

void PortraitCard::Apply() {
    if (!Engine::Exists()) return;
    if (Screen::portrait()) {
        if (!shown_ || !FindCard()) Show();
        // A scene that starts meanwhile sets the time going again: keep what it asked for.
        if (Time::timeScale != 0) {
            keptTimeScale_ = Time::timeScale;
            Time::timeScale = 0;
        }
    } else if (shown_) {
        Hide();
    }
}

void PortraitCard::Show() {
    // Only the first showing saves the scale. When a lost card is rebuilt the scale may already be
    // 0, and saving that would leave the game stopped after Hide.
    if (!shown_) keptTimeScale_ = Time::timeScale;
    shown_ = true;
    Time::timeScale = 0;
    if (FindCard()) return;
    Engine::BuildScope scope;
    Object* canvas = ui::Canvas(kCardName, kCardOrder);
    // Lets the card outlive a scene change that happens while the window is still upright.
    canvas->DontDestroyOnLoad();
    ui::Shade(canvas, "Shade")->GetComponent<Image>()->color = Color(0.04f, 0.05f, 0.12f, 0.94f);
    ui::Place title{{0.06f, 0.45f}, {0, 120}, {}, {0.5f, 0.5f}, Vector2{0.94f, 0.45f}};
    const Strings& words = content::TextsOr(texts);
    ui::MakeLabel(canvas, "TurnText", words("device.turn"), title, fontsize::Title);
    ui::Place hint{{0.06f, 0.56f}, {0, 60}, {}, {0.5f, 0.5f}, Vector2{0.94f, 0.56f}};
    ui::MakeLabel(canvas, "TurnHint", words("device.landscape"), hint, fontsize::Small);
}

void PortraitCard::Hide() {
    shown_ = false;
    if (Object* card = FindCard()) Destroy(card);
    Time::timeScale = keptTimeScale_;
}
