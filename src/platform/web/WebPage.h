#pragma once
// The page around the game in the browser build: the frame loop handed back to the browser each
// frame, the profile folder's copy in IndexedDB, the page's visibility, and notices on the page.
// The page's own half is page.js. Built only for the browser.
#include <functional>
#include <string>

class WebPage {
public:
    // Calls `frame` once per browser frame; never returns (the browser owns the loop).
    static void RunFrames(std::function<void()> frame);

    // Copies the profile folder to IndexedDB now. Saves overlap never: one asked for while another
    // is in flight runs after it. A failed save is shown on the page and reported to OnSaveFailed.
    static void SaveStorage();
    static void OnSaveFailed(std::function<void(const std::string& why)> handler);

    // Called with true when the page is hidden (app switch, screen off, tab change), false when
    // it shows again.
    static void OnVisibility(std::function<void(bool hidden)> handler);

    // A line of text over the game until tapped away.
    static void Notice(const std::string& text);

    // False on a touch device without a mouse or trackpad (a phone, a tablet): no keys to show.
    static bool HasKeyboard();

    // Why the stored profile could not be read at start-up (storage refused, private window);
    // empty when it was.
    static std::string StorageProblem();

    // --- the phone app's page hooks (phone.js) ---
    // The browser's back (Android's back gesture) arrives as the Back key; the page keeps an
    // entry of its own in the history so back never leaves it.
    static void KeepScreenOn(bool on);  // a screen wake lock, where the browser has one
    static bool ScreenKeptOn();         // the browser holds the lock now
    static void SetSharp(bool sharp);   // every pixel of the screen, else at most 2 a point
    static bool SharpMatters();         // the screen has more than 2 pixels a point
    static void SetFrameInterval(int displayFrames);  // 1: every display frame; 2: every other
    static int StorageState();          // 0 kept for good, 1 may be cleared, 2 not kept at all
    static int InstallState();          // 0 nothing, 1 the browser offers it, 2 a how-to, 3 installed
    static std::string InstallHowTo();
    static void Install();
    static bool UpdateReady();          // the service worker holds a new version whole
    static void RestartForUpdate();     // saves, then runs the new version's files
    static std::string Download(const std::string& name, const std::string& text);  // where it went
    // The player picks a file; done gets its text, or why not. A file over maxBytes is refused unread.
    static void PickFile(size_t maxBytes, std::function<void(const std::string& text, const std::string& error)> done);
};
