#include "platform/web/BrowserHaptics.h"

#include <emscripten.h>

namespace {
// clang-format off
// A desktop's browser may offer the call with nothing to shake: a touch screen is asked for too.
EM_JS(int, PageCanVibrate, (), { return typeof navigator.vibrate === "function" && navigator.maxTouchPoints > 0 ? 1 : 0; });
EM_JS(void, PageVibrate, (int ms), { try { navigator.vibrate(ms); } catch (e) {} });
// clang-format on
}  // namespace

BrowserHaptics::BrowserHaptics() : supported_(PageCanVibrate() != 0) {}

void BrowserHaptics::Pulse(int milliseconds) {
    if (supported_) PageVibrate(milliseconds);
}
