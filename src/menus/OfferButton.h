#pragma once
// A video offer's button (free gift or shop): while the offer cools down it is drawn disabled
// (the grey face, a dimmed caption) and shows the time left in place of its caption, without the
// video badge; a press still says how long is left. Ready, it is as authored.
#include <string>

#include "platform/Graphic.h"
#include "platform/Object.h"

class OfferButton {
public:
    Label* caption = nullptr;
    Object* badge = nullptr;  // the video icon
    Image* face = nullptr;
    std::string ready;        // the caption while the offer can be taken

    void Show(int secondsLeft) const;
    static std::string TimeLeft(int seconds);  // "19:59", "0:05", "1:00:00"
    static constexpr const char* kCoolingFace = "button_grey";
    mutable std::string readyFace;  // the authored face, kept while the grey one shows (Show sets it)
};
