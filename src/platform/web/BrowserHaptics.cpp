#include "platform/web/BrowserHaptics.h"

#include <emscripten.h>

namespace {
// clang-format off
EM_JS(int, PageCanVibrate, (), { return typeof navigator.vibrate === "function" ? 1 : 0; });
EM_JS(void, PageVibrate, (int ms), { try { navigator.vibrate(ms); } catch (e) {} });
// clang-format on
}  // namespace

BrowserHaptics::BrowserHaptics() : supported_(PageCanVibrate() != 0) {}

void BrowserHaptics::Pulse(int milliseconds) {
    if (supported_) PageVibrate(milliseconds);
}
