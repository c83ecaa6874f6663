#pragma once
// The objects that live across scenes, and the loading screen every scene builder adds.
class Object;

namespace content {

// AudioManager with its clips, and the banners' canvas with its Notification; does nothing
// when they already exist.
void CreateServices();

// The LoadScene object and its loading panel (hidden) under canvas; returns the LoadScene object.
Object* BuildLoadScreen(Object* canvas);

}  // namespace content
