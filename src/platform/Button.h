#pragma once
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Time.h"

// A pressable UI control bound to an operation. While held it shows its pressed look.
class Button : public Component, public PointerHandler {
public:
    Button() = default;
    explicit Button(std::function<void()> fn) : onClick(std::move(fn)) {}
    std::function<void()> onClick;
    bool interactable = true;
    bool pressed() const { return pressed_; }

    // A button that has just changed what it does takes no tap for a moment (real seconds): a
    // second tap already on its way meant the first meaning, not the new one.
    static constexpr double kMeaningChangeHold = 0.3;
    void HoldTaps(double seconds = kMeaningChangeHold) { heldUntil_ = Time::unscaledTime + seconds; }
    bool TakesTaps() const { return interactable && Time::unscaledTime >= heldUntil_; }

    void OnPointerDown(const PointerEvent&) override { pressed_ = TakesTaps(); }
    void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
    void OnPointerClick(const PointerEvent&) override {
        if (TakesTaps() && onClick) onClick();
    }

private:
    bool pressed_ = false;
    double heldUntil_ = -1;
};

// A horizontal slider: value in [minValue, maxValue], set by pressing and dragging along it.
class Slider : public Component, public PointerHandler {
public:
    Slider();
    ~Slider() override;
    static const std::vector<Slider*>& All();  // every live slider, oldest first

    float minValue = 0, maxValue = 1;
    std::function<void(float)> onValueChanged;
    float value() const { return value_; }
    void SetValue(float v);                 // raises onValueChanged when the value changes
    void SetValueWithoutNotify(float v);

    void OnPointerDown(const PointerEvent& e) override { FromPointer(e.x); }
    void OnDrag(const PointerEvent& e) override { FromPointer(e.x); }

private:
    void FromPointer(float x);
    float value_ = 0;
};

// A bare pointer target (the touch pad): forwards press, drag and release.
class PointerTarget : public Component, public PointerHandler {
public:
    std::function<void(const PointerEvent&)> onDown, onDrag, onUp, onClick;
    void OnPointerDown(const PointerEvent& e) override { if (onDown) onDown(e); }
    void OnDrag(const PointerEvent& e) override { if (onDrag) onDrag(e); }
    void OnPointerUp(const PointerEvent& e) override { if (onUp) onUp(e); }
    void OnPointerClick(const PointerEvent& e) override { if (onClick) onClick(e); }
};
