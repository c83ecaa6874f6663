#pragma once
// The audio service that lives across scenes, and what every scene builder adds: its message
// banners and its loading screen.
class AudioManager;
class Notification;
class Object;

namespace content {

// What a scene is handed by CreateServices, before the new objects' Awake has registered them.
struct SceneServices {
    AudioManager* audio = nullptr;
    Notification* banners = nullptr;
};

// AudioManager with its clips when there is none yet, and the scene's banners' canvas with its
// Notification (a scene's banners leave with it).
SceneServices CreateServices();

// The LoadScene object and its loading panel (hidden) on a canvas of their own over everything
// of the screen but its banners; returns the LoadScene object.
Object* BuildLoadScreen();

}  // namespace content
