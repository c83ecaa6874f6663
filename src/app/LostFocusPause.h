#pragma once
// When the window loses focus or the app goes to the background, the music pauses; during a
// running battle the battle pauses too, through its pause button's own operation, so its pause
// panel shows. Back in the foreground the music plays again unless the game is paused.
class Engine;

class LostFocusPause {
public:
    // True when a running battle was paused; no battle is paused outside one or when already stopped.
    static bool Apply(Engine& engine);
    // The window has the focus again (or the app is back in the foreground).
    static void Regained(Engine& engine);
};
