#include "platform/web/WebPage.h"

#include <emscripten.h>

#include <cstdlib>

#include <utility>

namespace {
std::function<void()>& FrameFn() {
    static std::function<void()> f;
    return f;
}
std::function<void(bool)>& VisibilityFn() {
    static std::function<void(bool)> f;
    return f;
}
std::function<void(const std::string&)>& SaveFailedFn() {
    static std::function<void(const std::string&)> f;
    return f;
}

// clang-format off
EM_JS(void, PageFramed, (), { Module.kiclashPage.framed(); });
EM_JS(void, PageSave, (), { Module.kiclashPage.save(); });
EM_JS(void, PageNotice, (const char* text), { Module.kiclashPage.notice(UTF8ToString(text)); });
EM_JS(char*, PageStorageProblem, (), {
    const text = Module.kiclashPage.storageProblem || "";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// A phone or tablet has touch and no fine pointer; a laptop with a touch screen keeps its keys.
EM_JS(int, PageHasKeyboard, (), {
    return navigator.maxTouchPoints > 0 && !matchMedia("(any-pointer: fine)").matches ? 0 : 1;
});
// clang-format on

void RunFrame(void*) {
    if (FrameFn()) FrameFn()();
    PageFramed();
}
}  // namespace

// The page's half calls these.
extern "C" {
EMSCRIPTEN_KEEPALIVE void kiclash_page_visibility(int hidden) {
    if (VisibilityFn()) VisibilityFn()(hidden != 0);
}
EMSCRIPTEN_KEEPALIVE void kiclash_page_save_failed(const char* why) {
    if (SaveFailedFn()) SaveFailedFn()(why);
}
}

void WebPage::RunFrames(std::function<void()> frame) {
    FrameFn() = std::move(frame);
    emscripten_set_main_loop_arg(RunFrame, nullptr, 0, 1);
}

void WebPage::SaveStorage() { PageSave(); }
void WebPage::OnSaveFailed(std::function<void(const std::string&)> handler) { SaveFailedFn() = std::move(handler); }
void WebPage::OnVisibility(std::function<void(bool)> handler) { VisibilityFn() = std::move(handler); }
void WebPage::Notice(const std::string& text) { PageNotice(text.c_str()); }

bool WebPage::HasKeyboard() { return PageHasKeyboard() != 0; }

std::string WebPage::StorageProblem() {
    char* text = PageStorageProblem();
    std::string out(text);
    free(text);
    return out;
}
