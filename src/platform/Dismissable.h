#pragma once
// A panel over the screen (a modal card, a pause panel, a full-screen advert) that back closes:
// the phone's back, Esc on a desktop, and a press on its shade outside the card, each as its own
// close control would. A panel without a close (a reward waiting to be confirmed, the loading
// screen, a farewell) still takes back, and nothing under it is reached.
#include <functional>

#include "platform/Component.h"

class Engine;

class Dismissable : public Component {
public:
    Dismissable() = default;
    explicit Dismissable(std::function<void()> closeFn) : close(std::move(closeFn)) {}

    std::function<void()> close;  // empty: back stops at this panel and does nothing

    // The shown panel drawn on top of every other, or null when none is shown.
    static Dismissable* Topmost(const Engine& engine);
    // Closes it as its close control would; false when it has none.
    bool Close() const;
};
