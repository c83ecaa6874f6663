#pragma once
// The audio service that lives across scenes, the ad service's rewarded videos as the menus
// ask for them, and what every scene builder adds: its message banners and its loading screen.
#include <memory>

#include "menus/MenuServices.h"

class AdHistory;
class AudioManager;
class MenuFocus;
class Notification;
class Object;
class Profile;
class Strings;

namespace content {

// What CreateServices made or found: the run's audio service, this scene's banners (their
// Awake, which registers them, runs once the scene is built) and its menu focus, which moves
// between the buttons with the arrow keys or a game controller.
struct SceneServices {
    AudioManager* audio = nullptr;
    Notification* banners = nullptr;
    MenuFocus* focus = nullptr;
};

// Rewarded videos from the ad service of the run (none while it has not started).
RewardedVideo AdServiceVideos();

// What the house ad network remembers of the player, kept in the profile (null without one).
std::shared_ptr<AdHistory> AdHistoryOf(Profile* profile);

// AudioManager with its clips when there is none yet, the scene's banners' canvas with its
// Notification (a scene's banners leave with it), and the scene's MenuFocus.
SceneServices CreateServices(const Strings* strings = nullptr);  // none: the English table

// The LoadScene object and its loading panel (hidden) on a canvas of their own over everything
// of the screen but its banners; returns the LoadScene object.
Object* BuildLoadScreen(const Strings* strings = nullptr);

}  // namespace content
