#pragma once
// When the window loses focus or the app goes to the background during a running battle, the
// battle pauses through its pause button's own operation, so its pause panel shows too.
class Engine;

class LostFocusPause {
public:
    // True when a running battle was paused; nothing happens outside one or when already stopped.
    static bool Apply(Engine& engine);
};
