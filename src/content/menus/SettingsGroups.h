#pragma once
// The device's settings, group by group, each a node of its own with its script, for the settings
// panel's Display and Save pages to hold under their rows. Also the word that a new version is
// ready.
#include <cstdint>

#include "platform/Device.h"
#include "platform/Object.h"

class DisplaySettings;
class SaveSettings;
class Strings;
class UpdatePrompt;

namespace content::menus {

// "Sharp" (where the device offers it) and the battery saver as rows of the page from height y,
// step apart. The scripts get their services once the scene's are made.
DisplaySettings* BuildDisplayGroup(Object* page, const Device* device, float y, float step, const Strings& T);
// Whether the profile is kept for good, Export save, Import save, and installing.
SaveSettings* BuildSaveGroup(Object* page, int32_t heroCount, float top, const Strings& T);
// "A new version is ready" and its RESTART, hidden until one is.
UpdatePrompt* BuildUpdatePrompt(Object* canvas, const Strings& T);

}  // namespace content::menus
