#pragma once
// A full-screen house ad: a canvas above the whole game that lives across scenes.
//
// It waits, drawing nothing and taking no press, until the player's fingers (and keys) have
// been still for stillSeconds: an advert must not catch the taps of someone playing. Not shown
// within holdSeconds, or when the screen changes meanwhile, it is given up. Once shown it blocks
// presses to the game, counts down in real time (it runs on a stopped game too), then offers its
// close button. Only a tap on its call to action is a click, and none in its first second.
#include <functional>
#include <optional>
#include <string>

#include "platform/Component.h"

class Label;
class Object;

class LocalAdOverlay : public Component {
public:
    static constexpr double kInputDelay = 1.0;  // real seconds before a tap on the ad counts

    struct HouseAd {
        std::string backdrop, figure, caption;
        std::string earnedCaption;  // a rewarded video's words once its reward is earned
        std::string action;         // the call to action's caption
    };
    struct Timing {
        double countdown = 5;     // real seconds from showing to the close button
        double stillSeconds = 0;  // fingers still this long before it shows
        double holdSeconds = 5;   // given up when not shown by then
    };
    struct Hooks {
        std::function<void()> shown;          // once, when it comes on screen
        std::function<void()> countdownDone;  // once, when the close button appears
        std::function<void()> clicked;
        std::function<void()> closed;         // once, after the overlay is gone
        std::function<void()> gaveUp;         // instead of all of these, when never shown
    };
    // Held until ShowIfStill or a later frame finds the fingers still.
    static LocalAdOverlay* Create(const std::string& format, const HouseAd& art, Timing timing, Hooks hooks);
    void ShowIfStill();

    void Update() override;
    void Close();    // as the close button does; works before the countdown ends too
    void Dismiss();  // gone without a word: the ad was destroyed
    const std::string& format() const { return format_; }
    bool held() const { return !shownAt_; }

private:
    void Show();
    void Build();
    void ShowCountdown();
    bool TakesInput() const;

    std::string format_;
    HouseAd art_;
    Timing timing_;
    double remaining_ = 0;
    double requestedAt_ = 0;         // real time
    std::optional<double> shownAt_;  // real time
    int scene_ = -1;                 // the screen it was asked for on
    size_t loads_ = 0;               // the scene loads pending then
    bool counted_ = false;
    bool closed_ = false;
    Hooks hooks_;
    Label* caption_ = nullptr;
    Label* countdown_ = nullptr;
    Object* close_ = nullptr;
};
