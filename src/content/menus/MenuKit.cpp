/*
 * Holds the pieces the menu scenes share: the bundle of services for their scripts, the currency
 * strip, header places, popups and buttons, and the backdrop with its small animations. The
 * builders create objects under a parent and return the parts a script needs to keep. The animated
 * components remember their starting position and work out their offset from it on each frame, so
 * the movement does not accumulate errors.
 */
#include "content/menus/MenuKit.h"

#include <algorithm>
#include <cmath>

#include "content/common/Texts.h"
#include "content/ui/Closable.h"
#include "content/ui/FitToArea.h"
#include "platform/Strings.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "profile/AudioManager.h"
#include "profile/LoadScene.h"
#include "profile/Profile.h"
#include "profile/Settings.h"

namespace content::menus {

MenuServices Services(const SceneContext& context, const SceneServices& shared, Object* loadScreen) {
    // The defaults are written before the profile is handed to any script through this bundle.
    if (context.profile) context.profile->WriteDefaults();
    MenuServices services;
    services.profile = context.profile;
    services.video = context.rewardedVideo;
    services.device = context.device;
    services.audio = shared.audio;
    services.banners = shared.banners;
    // Without a load screen the loading service is null.
    services.loading = loadScreen ? loadScreen->GetComponent<LoadScene>() : nullptr;
    services.strings = &TextsOf(context);
    return services;
}

// This order of kinds is relied on elsewhere: the strip's pills, the shop tabs and the gifts use
// the same 0, 1, 2. Any other number gives the spin icon.
std::string CurrencyIcon(int kind) {
    switch (kind) {
        case 0: return "icon_coin";
        case 1: return "icon_gem";
        case 2: return "icon_bean";
        default: return "icon_spin";
    }
}

CurrencyLabels CurrencyStrip(Object* parent, const ui::Place& place, const std::string& coinName,
                             const std::string& gemName, const std::string& beanName, std::function<void(int)> shop) {
    Object* strip = ui::Node(parent, "Currencies", place);
    const std::string names[3] = {coinName, gemName, beanName};
    Label* labels[3] = {};
    // The strip is divided into three equal cells. At 960 wide a cell is 320, its box 304, and the
    // centres lie at 160, 480 and 800.
    const float pill = place.size.x / 3.0f;
    for (int i = 0; i < 3; ++i) {
        ui::Place p{{0, 0.5f}, {pill - 16, 64}, {pill * static_cast<float>(i) + pill * 0.5f, 0}};
        Object* box = ui::Panel(strip, "Currency" + std::to_string(i), p);
        box->GetComponent<Image>()->raycastTarget = false;
        ui::MakeImage(box, "Icon", CurrencyIcon(i), {{0, 0.5f}, {56, 56}, {36, 0}})->raycastTarget = false;
        labels[i] = ui::MakeLabel(box, names[i], "0", {{0.5f, 0.5f}, {pill - 150, 56}, {4, 0}}, fontsize::Label);
        // An empty handler leaves out the plus buttons, so the strip can also be used for display
        // alone.
        if (shop) {
            // Captures the handler by value, since the parameter is gone when the button is
            // pressed.
            auto open = [shop, i] { shop(i); };
            ui::MakeButton(box, "OpenShop_" + std::to_string(i), "button_round", "+", {{1, 0.5f}, {56, 56}, {-34, 0}},
                           open, fontsize::Label);
        }
    }
    return {labels[0], labels[1], labels[2]};
}

ui::Place HeaderBack() { return {{0, 0}, {240, 100}, {160, 80}}; }
// The title stretches with the canvas and its width is given as a deduction. It starts at 310, 30
// past the back button, and ends 20 short of the strip's left edge (60 - 40).
ui::Place HeaderTitle() {
    // From right of the back button to short of the strip.
    return {{0, 0}, {-(310 + kHeaderStripWidth + 60), 90}, {310, 80}, {0, 0.5f}, Vector2{1, 0}};
}
ui::Place HeaderStrip() { return {{1, 0}, {kHeaderStripWidth, 72}, {-40 - kHeaderStripWidth / 2, 80}}; }

Object* CentredBody(Object* canvas, const std::string& name, Vector2 design) {
    Object* body = ui::Node(canvas, name, {{0.5f, 0.5f}, design});
    body->AddComponent<ui::FitToArea>()->need = design;
    return body;
}

// Asks for 30 units of room on each side: a card of 820 by 460 needs 880 by 520.
void FitModal(Object* root, Vector2 size) { root->AddComponent<ui::FitToArea>()->need = {size.x + 60, size.y + 60}; }

Object* RedDot(Object* button, const std::string& name) {
    Image* dot = ui::MakeImage(button, name, "red_dot", {{1, 0}, {28, 28}, {-14, 14}});
    // The dot sits on top of the button, so it must not take the press meant for it.
    dot->raycastTarget = false;
    return dot->gameObject;
}

Button* CloseButton(Object* parent, const std::string& name, std::function<void()> onClick) {
    return ui::MakeIconButton(parent, name, "button_round", "icon_close", {{1, 0}, {88, 88}, {-70, 70}},
                              std::move(onClick));
}

PopupParts RewardPopup(const Strings& texts, Object* parent, const std::string& name, const std::string& iconName,
                       const std::string& amountName, const std::string& confirmName, std::function<void()> onConfirm) {
    PopupParts parts;
    parts.root = ui::Fill(parent, name);
    ui::Shade(parts.root, "Shade");
    // The card must remain the second child of the root, because the daily panel fetches it by
    // index.
    Object* card = ui::Panel(parts.root, "Card", {{0.5f, 0.5f}, {620, 560}});
    FitModal(parts.root, {620, 560});
    parts.title = ui::MakeLabel(card, "Title", texts("common.reward"), {{0.5f, 0}, {560, 80}, {0, 70}}, fontsize::Title);
    ui::MakeImage(card, "Glow", "fx_glow", {{0.5f, 0.5f}, {300, 300}, {0, -30}}, Color(1, 1, 1, 0.85f))->raycastTarget =
        false;
    parts.icon = ui::MakeImage(card, iconName, "icon_coin", {{0.5f, 0.5f}, {160, 160}, {0, -30}});
    parts.icon->raycastTarget = false;
    parts.icon->preserveAspect = true;
    parts.amount = ui::MakeLabel(card, amountName, "0", {{0.5f, 0.5f}, {400, 72}, {0, 90}}, fontsize::Title);
    // Confirming runs the caller's handler and nothing else, so hiding the popup is up to that
    // handler.
    ui::MakeButton(card, confirmName, "button_green", texts("common.claim"), {{0.5f, 1}, {320, 112}, {0, -80}}, std::move(onConfirm));
    parts.root->SetActive(false);
    ui::Blocking(parts.root);  // confirmed, never closed: back waits for the claim
    return parts;
}

void LayeredBackdrop(Object* canvas, bool drift, const Settings* settings) {
    if (!drift) {  // one opaque picture: copied, not blended
        ui::Backdrop(canvas, "Background", "menu_bg");
        return;
    }
    ui::Backdrop(canvas, "Background", "home_sky");
    // The swaying ranges stand in a node over the whole screen, past the safe area as the sky does.
    Object* holder = CreateObject("Ranges", canvas);
    holder->AddComponent<RectTransform>()->coverScreen = true;
    struct Layer {
        const char* name;
        const char* sprite;
        float top;  // of the backdrop's 540 rows, where the layer starts
        float amplitude;
    } layers[] = {{"MidRange", "menu_mid", 300, 28}, {"NearRange", "menu_near", 410, 56}};
    for (size_t i = 0; i < 2; ++i) {
        // Wider than the screen by the sway each way, from its first row to the bottom.
        const float room = layers[i].amplitude + 8;
        Object* o = CreateObject(layers[i].name, holder);
        // The height follows from the starting row: 1080 * (540 - 300) / 540 gives 480 for the
        // middle range, and 260 for the near one.
        auto* rt = o->AddComponent<RectTransform>(Vector2{0, 1}, Vector2{2 * room, 1080.0f * (540 - layers[i].top) / 540}, Vector2{0.5f, 1});
        // With the anchors at both bottom corners, the width above counts as extra over the
        // screen. For the middle range that is 36 units per side, 8 more than its sway, so no edge
        // comes into view.
        rt->anchorMax = Vector2{1, 1};
        o->AddComponent<Image>(layers[i].sprite)->raycastTarget = false;
        auto* d = o->AddComponent<Drift>();
        d->settings = settings;
        d->amplitude = layers[i].amplitude;
        // Different periods, 30 and 24 seconds, and different phases keep the two ranges from
        // moving in step.
        d->period = 30.0f - 6.0f * static_cast<float>(i);
        d->phase = 1.3f * static_cast<float>(i);
    }
}

void Drift::Start() { base_ = gameObject->localPosition; }

void Drift::Update() {
    // Tested on each frame, so a change of the setting takes effect at once and puts the layer
    // back at its start.
    if (settings && settings->reducedMotion()) {
        gameObject->localPosition = base_;
        return;
    }
    const float dt = Time::unscaledDeltaTime;
    shown_ += dt;
    // Taking the smaller value means both must have lasted long enough: the time on screen and the
    // time without input. A freshly opened screen therefore moves even if the player was already
    // idle.
    const bool rest = std::min(shown_, Input::IdleSeconds()) >= kRestAfter;
    // The pace goes linearly between 0 and 1 over kEase seconds, so the sway slows to a stop and
    // picks up again without a jump.
    pace_ = std::clamp(pace_ + (rest ? -dt : dt) / kEase, 0.0f, 1.0f);
    if (pace_ <= 0) return;  // not moved at all: the frame draws what the window shows
    // The sway has its own clock, which runs slower as the pace falls and resumes where it
    // stopped.
    t_ += dt * pace_;
    const float x = amplitude * std::sin(6.2831853f * t_ / period + phase);
    gameObject->localPosition = {base_.x + x, base_.y, base_.z};
}

// Uses unscaled time, so the turning goes on when game time is slowed or paused. Bob below follows
// game time.
void Turn::Update() { gameObject->localRotation += degreesPerSecond * Time::unscaledDeltaTime; }

void Bob::Start() { base_ = gameObject->localPosition; }

void Bob::Update() {
    t_ += Time::deltaTime;
    // The cosine term runs from 0 to 2, so the lift starts at 0, reaches the full height after
    // half a period and does not dip below the starting position.
    const float lift = height * 0.5f * (1.0f - std::cos(t_ * 6.2831853f / period));
    gameObject->localPosition = {base_.x, base_.y + lift, base_.z};
}

}  // namespace content::menus
