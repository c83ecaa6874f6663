#pragma once
// The pose frames of every fighter: which sprite each hero and boss shows while idle, casting,
// hit and knocked out. The table is the data; one builder turns any row into the fighter's
// animator states, so no fighter has animation code of its own.
#include <functional>
#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/Template.h"

class AnimatorController;
class Animator;
class Component;
class Object;
class SpriteRenderer;

namespace content {

struct PoseFrames {
    std::string idle;    // floating, guard up
    std::string cast;    // the skill leaving the hand
    std::string charge;  // gathering ki (beam wind-up, transformation); the cast frame if none
    std::string hit;     // recoiling from a hit
    std::string ko;      // knocked out
};

// Hero id -> its row (ids wrap over the seven drawn heroes).
const PoseFrames& HeroPoses(int idHero);

// The roster's preview figure of a hero, in the framing of hero_K_figure.
struct FigureFrames {
    std::string stance, cast, charge;
};
const FigureFrames& RosterPoses(int idHero);
// A boss figure sprite ("boss_3") -> its row; a sprite outside the table shows itself in every pose.
PoseFrames BossPoses(const std::string& sprite);

// Shows a pose: swaps the body's frame and sets its tweened offset and scale.
void ShowPose(SpriteRenderer* body, const std::string& frame, Vector3 offset, float scale);

// The knock-out fall: a fighter's last frame left where it fell, sinking and fading, then removed.
// Built when the fighter's object is removed and down() says it was beaten, not merely cleared away.
class KnockOut;
void AddKnockOut(Object* root, SpriteRenderer* body, std::string frame, std::function<bool()> down);

// The state and its length the knock-out plays.
struct KnockOutTiming {
    static constexpr float length = 0.9f;
};

}  // namespace content
