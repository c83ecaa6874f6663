#pragma once
// A shown full-screen house ad: a canvas above the whole game that lives across scenes, blocks
// presses to the game, counts down in real time (it runs on a stopped game too), then offers
// its close button. It takes no tap in its first second.
#include <functional>
#include <string>

#include "platform/Component.h"

class Label;
class Object;

class LocalAdOverlay : public Component {
public:
    static constexpr double kInputDelay = 1.0;  // real seconds before a tap on the ad counts

    struct HouseAd {
        std::string backdrop, figure, caption;
    };
    struct Hooks {
        std::function<void()> countdownDone;  // once, when the close button appears
        std::function<void()> clicked;
        std::function<void()> closed;         // once, after the overlay is gone
    };
    static LocalAdOverlay* Create(const std::string& format, const HouseAd& art, double countdown, Hooks hooks);

    void Update() override;
    void Close();  // as the close button does; works before the countdown ends too
    const std::string& format() const { return format_; }

private:
    void Build(const HouseAd& art);
    void ShowCountdown();
    bool TakesInput() const;

    std::string format_;
    double remaining_ = 0;
    double shownAt_ = 0;  // real time
    bool counted_ = false;
    bool closed_ = false;
    Hooks hooks_;
    Label* countdown_ = nullptr;
    Object* close_ = nullptr;
};
