#pragma once
// Game controllers through SDL's game controller layer (a desktop's pads, and in the browser the
// gamepads the page sees): each one is opened when SDL reports it, closed when it goes, and its
// buttons, stick and triggers reach Input under its SDL instance id. A controller plugged in
// mid-battle works from the next frame.
union SDL_Event;

class SdlControllers {
public:
    // Starts SDL's game controller layer; the controllers already plugged in are then reported
    // as events like any that come later. False (with SDL's reason logged) when it cannot start.
    static bool Start();
    static void Stop();  // closes every controller (tests)
    // Takes a controller event into Input; false for any other event.
    static bool Translate(const SDL_Event& e);
    // Moves the controller events SDL holds into Input, for a loop that reads no other events
    // (headless, with a virtual controller).
    static void PumpOnly();
    static int Open();  // controllers open now
};
