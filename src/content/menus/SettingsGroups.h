#pragma once
// The home screen's settings, group by group: each is a node of its own with its script, so the
// panel can lay them out as it likes (side by side today, as sections later). Also the word that
// a new version is ready.
#include <cstdint>

#include "platform/Device.h"
#include "platform/Object.h"

class DisplaySettings;
class HomeUI;
class SaveSettings;
class UpdatePrompt;

namespace content::menus {

// Music and sound: the two sliders of HomeUI.
Object* BuildSoundGroup(Object* parent, HomeUI* home, Vector2 at);
// "Sharp" (where the device offers it) and the battery saver. The scripts get their services
// once the scene's are made.
DisplaySettings* BuildDisplayGroup(Object* parent, const Device* device, Vector2 at);
// Whether the profile is kept for good, Export save, Import save, and installing.
SaveSettings* BuildSaveGroup(Object* parent, int32_t heroCount, Vector2 at);
// "A new version is ready" and its RESTART, hidden until one is.
UpdatePrompt* BuildUpdatePrompt(Object* canvas);

}  // namespace content::menus
