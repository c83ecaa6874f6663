/*
 * Draws an offer's button as cooling or ready from the seconds left, zero or less meaning ready.
 */
#include "menus/OfferButton.h"

namespace {
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
}  // namespace

std::string OfferButton::TimeLeft(int seconds) {
    if (seconds < 0) seconds = 0;
    // 3725 seconds split into 1, 2 and 5 and read "1:02:05"; 65 seconds read "1:05".
    const int h = seconds / 3600, m = seconds % 3600 / 60, s = seconds % 60;
    if (h > 0) return std::to_string(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
    return std::to_string(m) + ":" + TwoDigits(s);
}

void OfferButton::Show(int secondsLeft) const {
    const bool cooling = secondsLeft > 0;
    if (caption) caption->text = cooling ? TimeLeft(secondsLeft) : ready;
    if (badge) badge->SetActive(!cooling);
    if (caption) caption->color = cooling ? Color(0.82f, 0.84f, 0.9f) : Color::White();
    if (!face) return;
    // The authored face is taken once, before grey first replaces it; the comparison keeps grey
    // from being stored as the ready face.
    if (readyFace.empty() && face->sprite != kCoolingFace) readyFace = face->sprite;
    face->sprite = cooling || readyFace.empty() ? kCoolingFace : readyFace;
    face->color = Color::White();
}
