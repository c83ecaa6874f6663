// Sections: the table | showing a pose | the knock-out fall
#include "content/common/PoseFrames.h"

#include <array>
#include <cmath>

#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"

namespace content {

// --- the table ---

namespace {

// Row n belongs to hero n, and the columns follow the field order of PoseFrames: idle, cast,
// charge, hit, ko. They are matched by position only, so swapping two would compile and show the
// wrong pose.
const std::array<PoseFrames, 7> kHeroes{{
    {"hero_0_fight", "hero_0_cast", "hero_0_charge", "hero_0_hit", "hero_0_ko"},
    {"hero_1_fight", "hero_1_cast", "hero_1_charge", "hero_1_hit", "hero_1_ko"},
    {"hero_2_fight", "hero_2_cast", "hero_2_charge", "hero_2_hit", "hero_2_ko"},
    {"hero_3_fight", "hero_3_cast", "hero_3_charge", "hero_3_hit", "hero_3_ko"},
    {"hero_4_fight", "hero_4_cast", "hero_4_charge", "hero_4_hit", "hero_4_ko"},
    {"hero_5_fight", "hero_5_cast", "hero_5_charge", "hero_5_hit", "hero_5_ko"},
    {"hero_6_fight", "hero_6_cast", "hero_6_charge", "hero_6_hit", "hero_6_ko"},
}};

const std::array<FigureFrames, 7> kRoster{{
    {"hero_0_figure", "hero_0_figure_cast", "hero_0_figure_charge"},
    {"hero_1_figure", "hero_1_figure_cast", "hero_1_figure_charge"},
    {"hero_2_figure", "hero_2_figure_cast", "hero_2_figure_charge"},
    {"hero_3_figure", "hero_3_figure_cast", "hero_3_figure_charge"},
    {"hero_4_figure", "hero_4_figure_cast", "hero_4_figure_charge"},
    {"hero_5_figure", "hero_5_figure_cast", "hero_5_figure_charge"},
    {"hero_6_figure", "hero_6_figure_cast", "hero_6_figure_charge"},
}};

// Bosses wind up and release in one cast frame.
const std::array<PoseFrames, 10> kBosses{{
    {"boss_0", "boss_0_cast", "boss_0_cast", "boss_0_hit", "boss_0_ko"},
    {"boss_1", "boss_1_cast", "boss_1_cast", "boss_1_hit", "boss_1_ko"},
    {"boss_2", "boss_2_cast", "boss_2_cast", "boss_2_hit", "boss_2_ko"},
    {"boss_3", "boss_3_cast", "boss_3_cast", "boss_3_hit", "boss_3_ko"},
    {"boss_4", "boss_4_cast", "boss_4_cast", "boss_4_hit", "boss_4_ko"},
    {"boss_5", "boss_5_cast", "boss_5_cast", "boss_5_hit", "boss_5_ko"},
    {"boss_6", "boss_6_cast", "boss_6_cast", "boss_6_hit", "boss_6_ko"},
    {"boss_7", "boss_7_cast", "boss_7_cast", "boss_7_hit", "boss_7_ko"},
    {"boss_8", "boss_8_cast", "boss_8_cast", "boss_8_hit", "boss_8_ko"},
    {"boss_9", "boss_9_cast", "boss_9_cast", "boss_9_hit", "boss_9_ko"},
}};

}  // namespace

// In C++ the result of % keeps the sign of the left side, hence the second step: id 8 gives row 1,
// and id -1 gives (-1 + 7) % 7 = 6.
const PoseFrames& HeroPoses(int idHero) {
    const int n = static_cast<int>(kHeroes.size());
    return kHeroes[static_cast<size_t>(((idHero % n) + n) % n)];
}

const FigureFrames& RosterPoses(int idHero) {
    const int n = static_cast<int>(kRoster.size());
    return kRoster[static_cast<size_t>(((idHero % n) + n) % n)];
}

// Only the idle name is looked up, so "boss_3_cast" matches no row and is used for every pose
// itself. Returned by value because that fallback row is made on the spot.
PoseFrames BossPoses(const std::string& sprite) {
    for (const PoseFrames& row : kBosses)
        if (row.idle == sprite) return row;
    return PoseFrames{sprite, sprite, sprite, sprite, sprite};
}

// --- showing a pose ---

void ShowPose(SpriteRenderer* body, const std::string& frame, Vector3 offset, float scale) {
    if (!body) return;
    body->sprite = frame;
    // Offset and scale replace the old values, so calls do not add up and a caller must pass both
    // in full each time.
    body->gameObject->localPosition = offset;
    body->gameObject->localScale = Vector3(scale, scale, 1);
}

// --- the knock-out fall ---

namespace {

// The fallen frame sinks half a unit and fades out.
void Fall(Object& self, float t) {
    // Child 0 is the Body made in KnockOut::OnDestroy. The sinking is applied to it and not to the
    // root, which stays where the fighter fell.
    Object* body = self.GetChild(0);
    auto* r = body ? body->GetComponent<SpriteRenderer>() : nullptr;
    if (!r) return;
    // Both follow t squared, slow at first: at t = 0.5 the body is 0.125 down with alpha 0.75, at
    // t = 1 it is 0.5 down and invisible.
    body->localPosition = Vector3(0, -0.5f * t * t, 0);
    r->color.a = 1.0f - t * t;
}

// Built on the first fall and shared by later ones, so it is const once made. The event at the end
// of the state destroys the fallen object, which would otherwise stay in the scene.
std::shared_ptr<const AnimatorController> FallController() {
    static const std::shared_ptr<const AnimatorController> shared = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddState("ko", KnockOutTiming::length, false).show = Fall;
        c->Event("ko", KnockOutTiming::length, [](Object& self) { Destroy(&self); });
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return shared;
}

}  // namespace

class KnockOut : public Component {
public:
    SpriteRenderer* body = nullptr;
    std::string frame;
    std::function<bool()> down;

    void OnDestroy() override {
        // Runs as the fighter goes away, so body and whatever down refers to must still be valid
        // here. The figure is a separate object because the fighter's own is being removed.
        if (!body || !down || !down()) return;
        Object* fallen = CreateObject("KnockOut");
        // The body's world position, not the root's, keeps the offset of the last pose.
        fallen->SetPosition(body->gameObject->position());
        Object* figure = CreateObject("Body", fallen);
        auto* r = figure->AddComponent<SpriteRenderer>(frame, body->size, body->sortingOrder);
        r->flipX = body->flipX;
        fallen->AddComponent<Animator>(FallController());
    }
};

void AddKnockOut(Object* root, SpriteRenderer* body, std::string frame, std::function<bool()> down) {
    auto* k = root->AddComponent<KnockOut>();
    k->body = body;
    k->frame = std::move(frame);
    k->down = std::move(down);
}

}  // namespace content
