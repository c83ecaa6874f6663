#include "ads/local/LocalAdOverlay.h"
// Sections: creating and holding, building, input and countdown, closing.

#include <cmath>

#include "ads/local/LocalAdNetwork.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Dismissable.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace {
constexpr int kOverlayOrder = 1000;  // above every screen, the banners and the loading screen
constexpr int kTitleSize = 64, kTextSize = 34, kSmallSize = 28, kActionSize = 44;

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

// The advert's picture reaches every edge of the screen, a notch's too.
Object* CoverScreen(Object* parent, const std::string& name) {
    Object* o = CreateObject(name, parent);
    o->AddComponent<RectTransform>()->coverScreen = true;
    return o;
}
}  // namespace

// ---------------------------------------------------------------- creating and holding

LocalAdOverlay* LocalAdOverlay::Create(const std::string& format, const HouseAd& art, Timing timing, Hooks hooks) {
    Object* root = FullScreen(nullptr, "AdOverlay");
    root->AddComponent<Canvas>(kOverlayOrder);
    root->DontDestroyOnLoad();
    auto* overlay = root->AddComponent<LocalAdOverlay>();
    overlay->format_ = format;
    overlay->art_ = art;
    overlay->timing_ = timing;
    overlay->remaining_ = timing.countdown;
    overlay->requestedAt_ = Time::unscaledTime;
    overlay->scene_ = Engine::Get().scenes().current();
    overlay->loads_ = Engine::Get().scenes().pendingLoads();
    overlay->hooks_ = std::move(hooks);
    return overlay;
}

void LocalAdOverlay::ShowIfStill() {
    if (held() && !closed_ && Input::IdleSeconds() >= timing_.stillSeconds) Show();
}

void LocalAdOverlay::Show() {
    shownAt_ = Time::unscaledTime;
    Build();
    if (hooks_.shown) hooks_.shown();
}

// ---------------------------------------------------------------- building

// What hides the game is one opaque picture: under it nothing needs drawing, and nothing is
// drawn twice over the whole screen.
void LocalAdOverlay::Build() {
    Object* body = CoverScreen(gameObject, "AdBody");
    body->AddComponent<Image>(art_.backdrop)->cover = true;  // takes every press meant for the game
    auto* figure = Node(gameObject, "AdHero", {0.28f, 0.55f}, {640, 640})->AddComponent<Image>(art_.figure);
    figure->raycastTarget = false;
    figure->preserveAspect = true;
    auto* title = Node(gameObject, "AdTitle", {0.68f, 0.30f}, {900, 300})->AddComponent<Image>("title_logo");
    title->raycastTarget = false;
    title->preserveAspect = true;
    // The caption spans the right part of the screen, so a 4:3 screen shrinks it rather than cut it.
    Object* caption = Node(gameObject, "AdCaption", {0.40f, 0.55f}, {0, 120});
    caption->GetComponent<RectTransform>()->anchorMax = {0.96f, 0.55f};
    caption_ = caption->AddComponent<Label>(art_.caption, kTitleSize);
    Object* action = Node(gameObject, "AdCallToAction", {0.68f, 0.74f}, {480, 132});
    action->AddComponent<Image>("button_gold");
    action->AddComponent<Button>([this] {
        if (TakesInput() && hooks_.clicked) hooks_.clicked();
    });
    Node(action, "Text", {0.5f, 0.45f}, {440, 100})->AddComponent<Label>(art_.action, kActionSize);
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

// ---------------------------------------------------------------- input and countdown

// Taps meant for the screen underneath keep coming for a moment after the ad appears: none of
// them is a click. A press begun before the ad appeared was taken by what lay under it, so its
// release over the ad is no click either (a click is a release over the object that took the
// press).
bool LocalAdOverlay::TakesInput() const { return shownAt_ && Time::unscaledTime - *shownAt_ >= kInputDelay; }

void LocalAdOverlay::Update() {
    if (closed_) return;
    if (held()) {
        const SceneManager& scenes = Engine::Get().scenes();
        const bool left = scenes.current() != scene_ || scenes.pendingLoads() > loads_;
        if (!left && Input::IdleSeconds() >= timing_.stillSeconds) {
            Show();
        } else if (left || Time::unscaledTime - requestedAt_ >= timing_.holdSeconds) {
            closed_ = true;
            auto gaveUp = std::move(hooks_.gaveUp);
            Destroy(gameObject);
            if (gaveUp) gaveUp();
        }
        return;
    }
    if (counted_) return;
    remaining_ -= Time::unscaledDeltaTime;
    ShowCountdown();
}

void LocalAdOverlay::ShowCountdown() {
    if (remaining_ > 0) {
        const std::string seconds = std::to_string(static_cast<int>(std::ceil(remaining_)));
        countdown_->text = LocalAdNetwork::Text(format_ == "rewarded" ? "ads.reward_in" : "ads.close_in", {seconds});
        return;
    }
    if (counted_) return;
    counted_ = true;
    countdown_->text = format_ == "rewarded" ? LocalAdNetwork::Text("ads.reward_earned") : "";
    if (!art_.earnedCaption.empty()) caption_->text = art_.earnedCaption;
    close_->SetActive(true);
    if (hooks_.countdownDone) hooks_.countdownDone();
}

// ---------------------------------------------------------------- closing

void LocalAdOverlay::Close() {
    if (closed_ || held()) return;
    closed_ = true;
    auto closed = std::move(hooks_.closed);
    Destroy(gameObject);
    if (closed) closed();
}

void LocalAdOverlay::Dismiss() {
    closed_ = true;
    hooks_ = {};
    Destroy(gameObject);
}
