#pragma once
// How long a video offer (free gift or shop) cools down once watched.
namespace cooldown {

constexpr int kSeconds = 1200;

}  // namespace cooldown
