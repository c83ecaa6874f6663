/*
 * Joins the C++ game to the page's JavaScript in both directions. WebPage's methods call out
 * through the EM_JS functions, and the page calls back through the exported kiclash_page
 * functions, which run handlers stored earlier. RunFrames hands the browser a frame function that
 * RunFrame then calls once a game frame. Each kind of handler has one slot, so setting a new one
 * replaces the last.
 */
#include "platform/web/WebPage.h"

#include <emscripten.h>

#include <cstdlib>

#include <utility>

#include "platform/Input.h"

namespace {
// A static inside a function is built on first use, so a handler can be set at any point of
// start-up.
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
// Returns a malloc'd copy that the caller must free. The size is in UTF-8 bytes plus one for the
// terminator: "é" needs 3, though its JavaScript length is 1.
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
EM_JS(void, PageKeepScreenOn, (int on), { Module.kiclashPhone.keepScreenOn(!!on); });
EM_JS(int, PageScreenKeptOn, (), { return Module.kiclashPhone.screenKeptOn() ? 1 : 0; });
EM_JS(void, PageSetSharp, (int sharp), { Module.kiclashPhone.setSharp(!!sharp); });
EM_JS(int, PageSharpMatters, (), { return Module.kiclashPhone.sharpMatters() ? 1 : 0; });
EM_JS(int, PageStorageState, (), { return Module.kiclashPhone.storageState(); });
EM_JS(int, PageInstallState, (), { return Module.kiclashPhone.installState(); });
EM_JS(char*, PageInstallHowTo, (), {
    const text = Module.kiclashPhone.installHowTo();
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(void, PageInstall, (), { Module.kiclashPhone.install(); });
EM_JS(int, PageUpdateReady, (), { return Module.kiclashPhone.updateReady ? 1 : 0; });
EM_JS(void, PageRestartForUpdate, (), { Module.kiclashPhone.restartForUpdate(); });
// The text comes with its byte count, so reading it stops at size at the latest. The returned
// string is the caller's to free.
EM_JS(char*, PageDownload, (const char* name, const char* text, int size), {
    const where = Module.kiclashPhone.download(UTF8ToString(name), UTF8ToString(text, size));
    const bytes = lengthBytesUTF8(where) + 1;
    const out = _malloc(bytes);
    stringToUTF8(where, out, bytes);
    return out;
});
// A double carries a large limit intact; as a 32-bit int, one above 2147483647 would arrive
// negative.
EM_JS(void, PagePickFile, (double maxBytes), { Module.kiclashPhone.pickFile(maxBytes); });
// clang-format on

std::function<void(const std::string&, const std::string&)>& FileFn() {
    static std::function<void(const std::string&, const std::string&)> f;
    return f;
}

// Copies a string the page allocated and frees the original, so it must be given each pointer
// once.
std::string Taken(char* text) {
    std::string out(text);
    free(text);
    return out;
}

// Display frames a game frame lasts: the main loop's timing is set between frames, once it runs.
int& WantedInterval() {
    static int n = 1;
    return n;
}

void RunFrame(void*) {
    // Starts at 1, the pace the loop begins with, so the timing is touched only when the wanted
    // interval changes. An interval of 2 on a 60 Hz display gives 30 game frames a second.
    static int applied = 1;
    if (WantedInterval() != applied) {
        applied = WantedInterval();
        emscripten_set_main_loop_timing(EM_TIMING_RAF, applied);
    }
    if (FrameFn()) FrameFn()();
    // Told after the game's frame has run, so the page hears of it only once that work is done.
    PageFramed();
}
}  // namespace

// The page's half calls these.
extern "C" {
// Exported for the page to call by name; a call before a handler is set does nothing.
EMSCRIPTEN_KEEPALIVE void kiclash_page_visibility(int hidden) {
    if (VisibilityFn()) VisibilityFn()(hidden != 0);
}
EMSCRIPTEN_KEEPALIVE void kiclash_page_save_failed(const char* why) {
    if (SaveFailedFn()) SaveFailedFn()(why);
}
// The browser's back: the same key as Android's back, pressed and let go.
EMSCRIPTEN_KEEPALIVE void kiclash_page_back() {
    Input::QueueKey(Key::Back, true);
    Input::QueueKey(Key::Back, false);
}
// The file the player picked (its text), or why there is none.
EMSCRIPTEN_KEEPALIVE void kiclash_page_file(const char* text, const char* error) {
    // The slot is emptied before the handler runs, so the handler may start another pick without
    // losing its new handler, and a repeated report finds nothing to call. Null pointers become
    // empty strings.
    auto done = std::move(FileFn());
    FileFn() = nullptr;
    if (done) done(text ? text : "", error ? error : "");
}
}

void WebPage::RunFrames(std::function<void()> frame) {
    FrameFn() = std::move(frame);
    // The frame function is stored first because this call doesn't return: the last argument makes
    // emscripten leave the caller by a JavaScript exception. The rate of 0 follows the browser's
    // animation frames.
    emscripten_set_main_loop_arg(RunFrame, nullptr, 0, 1);
}

void WebPage::SaveStorage() { PageSave(); }
void WebPage::OnSaveFailed(std::function<void(const std::string&)> handler) { SaveFailedFn() = std::move(handler); }
void WebPage::OnVisibility(std::function<void(bool)> handler) { VisibilityFn() = std::move(handler); }
void WebPage::Notice(const std::string& text) { PageNotice(text.c_str()); }

bool WebPage::HasKeyboard() { return PageHasKeyboard() != 0; }

// Empty when the page has no problem to report.
std::string WebPage::StorageProblem() {
    char* text = PageStorageProblem();
    std::string out(text);
    free(text);
    return out;
}

void WebPage::KeepScreenOn(bool on) { PageKeepScreenOn(on ? 1 : 0); }
bool WebPage::ScreenKeptOn() { return PageScreenKeptOn() != 0; }
void WebPage::SetSharp(bool sharp) { PageSetSharp(sharp ? 1 : 0); }
bool WebPage::SharpMatters() { return PageSharpMatters() != 0; }
// Only notes the wish, so it can be called before the loop runs; RunFrame applies it. Values below
// 1 become 1.
void WebPage::SetFrameInterval(int displayFrames) { WantedInterval() = displayFrames < 1 ? 1 : displayFrames; }
int WebPage::StorageState() { return PageStorageState(); }
int WebPage::InstallState() { return PageInstallState(); }
std::string WebPage::InstallHowTo() { return Taken(PageInstallHowTo()); }
void WebPage::Install() { PageInstall(); }
bool WebPage::UpdateReady() { return PageUpdateReady() != 0; }
void WebPage::RestartForUpdate() { PageRestartForUpdate(); }

std::string WebPage::Download(const std::string& name, const std::string& text) {
    return Taken(PageDownload(name.c_str(), text.c_str(), int(text.size())));
}

void WebPage::PickFile(size_t maxBytes, std::function<void(const std::string&, const std::string&)> done) {
    // Stored before the page is asked, so the handler is in place however soon the answer comes.
    FileFn() = std::move(done);
    PagePickFile(double(maxBytes));
}
