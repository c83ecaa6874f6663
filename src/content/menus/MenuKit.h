#pragma once
// Pieces the four menu scenes share: the currency strip, red dots, round close buttons, reward
// popups and a small bounce for markers.
#include <functional>
#include <string>

#include "content/SceneRegistry.h"
#include "content/common/Services.h"
#include "content/ui/UiKit.h"
#include "menus/MenuServices.h"
#include "platform/Component.h"

class Settings;
class Strings;

namespace content::menus {

// A menu scene's services: the app's profile and videos, the audio service and banners that
// CreateServices gave, and the loading screen (the object BuildLoadScreen made). A menu is the
// first screen to show the profile: its defaults are written here.
MenuServices Services(const SceneContext& context, const SceneServices& shared, Object* loadScreen);

struct CurrencyLabels {
    Label* coin = nullptr;
    Label* gem = nullptr;
    Label* bean = nullptr;
};

// Three pills (icon, amount label) in a row; when shop is set each pill carries a "+" button
// named OpenShop_<tab> that calls shop(tab), tab 0 coins, 1 gems, 2 beans.
CurrencyLabels CurrencyStrip(Object* parent, const ui::Place& place, const std::string& coinName,
                             const std::string& gemName, const std::string& beanName,
                             std::function<void(int)> shop = nullptr);

// The header of a menu screen: the back button in the top left corner, the currency strip in the
// top right, and the title between them, shrinking to the room left on a narrow screen.
inline constexpr float kHeaderStripWidth = 800;
ui::Place HeaderBack();
ui::Place HeaderTitle();
ui::Place HeaderStrip();

// A centred group laid out on a reference of `design` canvas pixels (1920 x 1080 unless given),
// scaled down when the screen is narrower. A body drawn for 1440 keeps its text full size at 4:3.
Object* CentredBody(Object* canvas, const std::string& name, Vector2 design = {1920, 1080});
// Lets a modal's card shrink to fit the screen (size is the card's).
void FitModal(Object* root, Vector2 size);

Object* RedDot(Object* button, const std::string& name);
Button* CloseButton(Object* parent, const std::string& name, std::function<void()> onClick);

struct PopupParts {
    Object* root = nullptr;   // the popup, hidden
    Label* title = nullptr;
    Image* icon = nullptr;
    Label* amount = nullptr;
};
// A shaded reward popup: title, icon, amount and one confirm button; hidden as authored.
PopupParts RewardPopup(const Strings& texts, Object* parent, const std::string& name, const std::string& iconName,
                       const std::string& amountName, const std::string& confirmName, std::function<void()> onConfirm);

// The icon sprite of a currency: 0 coins, 1 gems, 2 beans, 3 extra turns.
std::string CurrencyIcon(int kind);

// The menus' backdrop in depth: a sky and three ranges before it (far peaks, wooded hills, a near
// ridge) in values of their own; with drift, the hills and the ridge sway sideways at their own
// slow paces, the nearer the wider, so the home screen has a parallax (unless the player's
// settings ask for reduced motion).
void LayeredBackdrop(Object* canvas, bool drift, const Settings* settings = nullptr);

// Sways its object sideways about where it stands (a backdrop layer's parallax); still while
// the player asks for reduced motion. When nobody has touched the game (nor pressed a key) for
// kRestAfter seconds it slows to a stop where it is, and the next touch sets it going again: a
// screen left alone draws no frame at all, where every frame drawn is paid for in battery (a
// browser drawing on the processor pays 50-130 ms of CPU for each, whatever it shows).
class Drift : public Component {
public:
    static constexpr float kRestAfter = 8;  // real seconds without a touch or a key
    static constexpr float kEase = 2;       // seconds from full pace to a stop, and back
    const Settings* settings = nullptr;
    float amplitude = 20;  // canvas pixels either way
    float period = 24;     // seconds a sway takes, there and back
    float phase = 0;
    void Start() override;
    void Update() override;
    bool still() const { return pace_ <= 0; }

private:
    Vector3 base_;
    float t_ = 0;
    float pace_ = 1;      // 0 at rest .. 1 swaying at full pace
    double shown_ = 0;    // real seconds since it started: a screen just shown sways
};

// Turns its object slowly about its centre (a burst of rays behind a figure).
class Turn : public Component {
public:
    float degreesPerSecond = 10;
    void Update() override;
};

// Bobs its object up and down in place (the map marker).
class Bob : public Component {
public:
    float height = 0.08f;
    float period = 0.9f;
    void Start() override;
    void Update() override;

private:
    Vector3 base_;
    float t_ = 0;
};

}  // namespace content::menus
