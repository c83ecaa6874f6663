#pragma once
// Component: the base of every script. The engine calls its hooks (docs/ARCHITECTURE.md, "The frame");
// routines and delayed calls belong to the component that started them.
#include <functional>

#include "platform/Routine.h"

class Object;

class Component {
public:
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void Start() {}
    // The base Update tells the engine there is none, and is called no more: an override never
    // calls it.
    virtual void Update() { hasUpdate_ = false; }
    virtual void OnTriggerEnter(Object& other) { (void)other; }
    virtual void OnDestroy() {}

    Object* gameObject = nullptr;  // the owner; set before Awake
    bool enabled = true;

    // Runs the body up to its first wait within the call; the handle ends with StopRoutine.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    // A delayed call of fn after seconds of game time (or real time).
    RoutineHandle Invoke(std::function<void()> fn, float seconds, bool realtime = false);

    bool IsStarted() const { return started_; }

private:
    friend class Engine;
    friend class Object;
    bool started_ = false;
    bool awoken_ = false;
    bool hasUpdate_ = true;
};

// Pointer handlers: a component that implements this receives presses, drags and releases
// from the event system, with the pointer in canvas pixels (origin top-left, y down).
struct PointerEvent {
    float x = 0, y = 0;            // position now
    float pressX = 0, pressY = 0;  // where the press began
    float dx = 0, dy = 0;          // movement since the last event
    int pointerId = 0;             // the mouse, or the finger that pressed
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
};
