#pragma once
#include <string>

// Process-level services: quitting, and where the catalogues and assets live.
class Application {
public:
    static void Quit() { quitRequested_ = true; }
    static bool QuitRequested() { return quitRequested_; }
    static void ResetQuit() { quitRequested_ = false; }
    static inline std::string dataPath = "data";      // folder holding data/ catalogues
    static inline std::string assetsPath = "assets";  // folder holding sprites
    static inline bool hasKeyboard = true;            // a desktop; a touch-only device clears it
private:
    static inline bool quitRequested_ = false;
};
