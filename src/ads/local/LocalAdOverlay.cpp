#include "ads/local/LocalAdOverlay.h"

#include <cmath>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Dismissable.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"

namespace {
constexpr int kOverlayOrder = 1000;  // above every screen, the banners and the loading screen
constexpr Color kNightSky = Color::Hex(0x10162F);  // the game's night-sky colour
constexpr int kTitleSize = 64, kTextSize = 32, kSmallSize = 24;

Object* Node(Object* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 offset = {}) {
    Object* o = CreateObject(name, parent);
    o->AddComponent<RectTransform>(anchor, size);
    o->localPosition = {offset.x, offset.y, 0};
    return o;
}

Object* FullScreen(Object* parent, const std::string& name) {
    Object* o = CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->stretch = true;
    rt->size = {0, 0};
    return o;
}

// The shade and the advert's picture reach every edge of the screen, a notch's too.
Object* CoverScreen(Object* parent, const std::string& name) {
    Object* o = CreateObject(name, parent);
    o->AddComponent<RectTransform>()->coverScreen = true;
    return o;
}
}  // namespace

LocalAdOverlay* LocalAdOverlay::Create(const std::string& format, const HouseAd& art, double countdown, Hooks hooks) {
    Object* root = FullScreen(nullptr, "AdOverlay");
    root->AddComponent<Canvas>(kOverlayOrder);
    root->DontDestroyOnLoad();
    auto* overlay = root->AddComponent<LocalAdOverlay>();
    overlay->format_ = format;
    overlay->remaining_ = countdown;
    overlay->shownAt_ = Time::unscaledTime;
    overlay->hooks_ = std::move(hooks);
    overlay->Build(art);
    return overlay;
}

void LocalAdOverlay::Build(const HouseAd& art) {
    CoverScreen(gameObject, "AdShade")->AddComponent<Image>("", kNightSky);
    Object* body = CoverScreen(gameObject, "AdBody");
    body->AddComponent<Image>(art.backdrop)->cover = true;
    body->AddComponent<Button>([this] {
        if (TakesInput() && hooks_.clicked) hooks_.clicked();
    });
    auto* figure = Node(gameObject, "AdHero", {0.28f, 0.55f}, {640, 640})->AddComponent<Image>(art.figure);
    figure->raycastTarget = false;
    figure->preserveAspect = true;
    auto* title = Node(gameObject, "AdTitle", {0.68f, 0.36f}, {900, 300})->AddComponent<Image>("title_logo");
    title->raycastTarget = false;
    title->preserveAspect = true;
    // The caption spans the right part of the screen, so a 4:3 screen shrinks it rather than cut it.
    Object* caption = Node(gameObject, "AdCaption", {0.40f, 0.62f}, {0, 120});
    caption->GetComponent<RectTransform>()->anchorMax = {0.96f, 0.62f};
    caption->AddComponent<Label>(art.caption, kTitleSize);
    Node(gameObject, "AdTag", {0.04f, 0.05f}, {120, 60})->AddComponent<Label>("Ad", kSmallSize);
    countdown_ = Node(gameObject, "AdCountdown", {0.78f, 0.07f}, {360, 80})->AddComponent<Label>("", kTextSize);
    close_ = Node(gameObject, "AdClose", {0.95f, 0.08f}, {112, 112});
    close_->AddComponent<Image>("button_round");
    close_->AddComponent<Button>([this] {
        if (TakesInput()) Close();
    });
    Node(close_, "Icon", {0.5f, 0.5f}, {70, 70})->AddComponent<Image>("icon_close")->raycastTarget = false;
    close_->SetActive(remaining_ <= 0);
    ShowCountdown();
    // Back closes the ad once its close button could, and reaches nothing under it before.
    gameObject->AddComponent<Dismissable>([this] {
        if (close_->activeSelf() && TakesInput()) Close();
    });
}

// Taps meant for the screen underneath keep coming for a moment after the ad appears: none of
// them is a click. A press begun before the ad appeared was taken by what lay under it, so its
// release over the ad is no click either (a click is a release over the object that took the
// press).
bool LocalAdOverlay::TakesInput() const { return Time::unscaledTime - shownAt_ >= kInputDelay; }

void LocalAdOverlay::Update() {
    if (counted_) return;
    remaining_ -= Time::unscaledDeltaTime;
    ShowCountdown();
}

void LocalAdOverlay::ShowCountdown() {
    if (remaining_ > 0) {
        const char* what = format_ == "rewarded" ? "Reward in " : "Close in ";
        countdown_->text = what + std::to_string(static_cast<int>(std::ceil(remaining_)));
        return;
    }
    if (counted_) return;
    counted_ = true;
    countdown_->text = format_ == "rewarded" ? "Reward earned" : "";
    close_->SetActive(true);
    if (hooks_.countdownDone) hooks_.countdownDone();
}

void LocalAdOverlay::Close() {
    if (closed_) return;
    closed_ = true;
    auto closed = std::move(hooks_.closed);
    Destroy(gameObject);
    if (closed) closed();
}
