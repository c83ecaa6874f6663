#pragma once
// A window taller than wide: the game stops under a "Turn your device" card and goes on as it
// was when the window turns back. Checked once a frame, before the engine's step.
class Strings;

class PortraitCard {
public:
    const Strings* texts = nullptr;  // the card's words; none: the English table
    void Apply();  // shows or removes the card as the screen's shape asks
    bool shown() const { return shown_; }

private:
    void Show();
    void Hide();

    bool shown_ = false;
    float keptTimeScale_ = 1;  // what the game last asked for while the card stood
};
