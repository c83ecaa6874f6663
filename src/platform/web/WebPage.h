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
};
