#pragma once
#include "platform/Math.h"

// The game's palette: every screen draws from these so they read as one game.
namespace palette {
constexpr Color NightSky = Color::Hex(0x10162F);
constexpr Color Dusk = Color::Hex(0x2B2D6E);
constexpr Color Horizon = Color::Hex(0xF08A4B);
constexpr Color Ground = Color::Hex(0x3A2E4D);
constexpr Color Outline = Color::Hex(0x1A1026);
constexpr Color KiBlue = Color::Hex(0x4FD3FF);
constexpr Color KiGold = Color::Hex(0xFFD23F);
constexpr Color EnergyPink = Color::Hex(0xFF4FA3);
constexpr Color HealGreen = Color::Hex(0x5CF08A);
constexpr Color DangerRed = Color::Hex(0xFF3B3B);
constexpr Color Panel = Color::Hex(0x1E2447, 0.92f);
constexpr Color Text = Color::Hex(0xFFFFFF);
constexpr Color Shade = Color(0, 0, 0, 0.6f);  // behind modal panels
}  // namespace palette

// Canvas drawing orders, back to front. The house ad banner (the ad service's own, at 50) sits
// between a screen's content and its dimmed panels, so a panel or the loading screen covers it.
namespace layer {
constexpr int Screen = 0;     // a menu screen's content
constexpr int Battle = 10;    // the battle's HUD
constexpr int Panels = 60;    // dimmed panels and popups over a screen
constexpr int Focus = 80;     // the ring around the control the keys or a game controller chose
constexpr int Loading = 90;   // the loading screen
constexpr int Banners = 100;  // the scene's message banners
}  // namespace layer

// The four sizes every text takes (canvas pixels; a later text-size setting scales these). Small
// is the floor: 28 px of the game's faces is a 20 px cap height, a phone's 11-point minimum.
namespace fontsize {
constexpr int Title = 64;
constexpr int Button = 44;
constexpr int Label = 34;
constexpr int Small = 28;  // captions; body text is Label
}  // namespace fontsize
