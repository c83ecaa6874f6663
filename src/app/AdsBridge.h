#pragma once
// The app's view of the local ad network: its mode from --ads, and what the automation
// driver asks of it. Builds (and answers "not available") when the ad service is absent.
#include <optional>
#include <string>
#include <vector>

class Strings;

class AdsBridge {
public:
    struct Status {
        std::optional<std::string> showing;  // the full-screen ad on screen, if any
        std::optional<std::string> held;     // the one held back until the fingers are still
        std::vector<std::string> loaded;     // formats with an ad ready to show
    };
    static bool Available();
    static bool SetMode(const std::string& mode, std::string* error);  // fill | nofill | failopen
    // Headless runs repeat exactly: no load latency, and every due report made before a frame.
    static void UseInstantReports();
    static void Settle();
    static std::optional<Status> State(std::string* error);
    static bool CloseShown(std::string* error);  // as the ad's close button does
    static void UseTexts(const Strings* texts);  // the words of the house adverts
};
