#pragma once
// The battle field's backdrop: a far picture chosen at random and the scrolling ground strip.
//
// The strip's three pieces are kStripWidth apart and move kStripStep per frame; both are
// multiples of 1/32, exact in float, so a piece lands exactly on LastPossition and re-enters
// exactly one strip length behind the last piece: no gap ever opens between pieces.
class Object;
class Settings;

namespace content {

inline constexpr float kStripWidth = 9.625f;    // a hair wider than the 16:9 view
inline constexpr float kStripStep = -0.03125f;  // world units per frame, leftwards

Object* BuildBattleBackground(Object* parent, const Settings* settings = nullptr);

}  // namespace content
