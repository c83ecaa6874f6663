// What the browser page calls in the game (page.js): the automation entry, the safe-area insets
// and where a canvas pixel is on the page. Built only for the browser.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>

#include "app/App.h"

namespace {
App* browserApp = nullptr;
}  // namespace

void SetBrowserApp(App* app) { browserApp = app; }

// The page's automation entry: one JSON line in, the driver's reply out.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kiclash_automation(const char* line) {
    static std::string reply;
    reply = browserApp ? browserApp->Automate(line ? line : "") : R"({"ok":false,"error":"the game has not started"})";
    return reply.c_str();
}

// The page's safe-area insets (env(safe-area-inset-*)) in CSS pixels, read again on every resize.
extern "C" EMSCRIPTEN_KEEPALIVE void kiclash_page_safe_area(float left, float right, float top, float bottom) {
    if (browserApp) browserApp->SetSafeArea({left, right, top, bottom});
}

// Where a canvas pixel is on the page, in CSS pixels: lets a test touch what the driver finds.
extern "C" EMSCRIPTEN_KEEPALIVE const float* kiclash_canvas_to_page(float x, float y) {
    static float at[2];
    at[0] = x, at[1] = y;
    if (browserApp) browserApp->CanvasToPage(x, y, &at[0], &at[1]);
    return at;
}
#endif
