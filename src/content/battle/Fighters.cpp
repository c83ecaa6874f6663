// Hero fighters, in sections: animations; effects and markers; the template.
#include "content/battle/Fighters.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "battle/Battle.h"
#include "battle/PlayerController.h"
#include "battle/Tavro.h"
#include "content/battle/GroundShadow.h"
#include "content/battle/HitFlash.h"
#include "content/battle/Layers.h"
#include "content/common/PoseFrames.h"
#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"

namespace content {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kCentreY = 1.0f;  // the figure's centre above the root

// --- animations ---

SpriteRenderer* BodyOf(Object& self) {
    Object* b = self.Find("Body");
    return b ? b->GetComponent<SpriteRenderer>() : nullptr;
}

template <void (Tavro::*Op)()>
void Call(Object& self) {
    if (auto* t = self.GetComponent<Tavro>()) (t->*Op)();
}

// One skill: the charge frame until the release, the cast frame from it; the body lunges.
void Skill(AnimatorController& c, const char* name, float length, float release, const PoseFrames& f) {
    AnimState& s = c.AddState(name, length, false, "idle");
    s.show = [f, length, release](Object& self, float t) {
        const bool released = t * length >= release - 1e-4f;
        const float push = 0.12f * std::sin(kPi * t);
        // A small squash as the shot leaves.
        const float squash = released ? 1.0f + 0.05f * std::sin(kPi * std::min(1.0f, (t * length - release) / 0.2f)) : 1.0f;
        ShowPose(BodyOf(self), released ? f.cast : f.charge, Vector3(push, kCentreY, 0), squash);
    };
}

std::shared_ptr<AnimatorController> BuildAnimations(const PoseFrames& f) {
    using T = FighterTiming;
    auto c = std::make_shared<AnimatorController>();
    // The figure floats gently.
    c->AddState("idle", 1.2f, true).show = [f](Object& self, float t) {
        ShowPose(BodyOf(self), f.idle, Vector3(0, kCentreY + 0.04f * std::sin(2 * kPi * t), 0), 1);
    };
    // Skills 0 and 1 are quick: the arm is out from the first frame.
    Skill(*c, "skill_0", T::skill0Length, 0, f);
    Skill(*c, "skill_1", T::skill1Length, 0, f);
    Skill(*c, "skill_2", T::skill2Length, T::skill2Release, f);
    Skill(*c, "skill_3", T::skill3Length, T::skill3Release, f);
    Skill(*c, "skill_4", T::skill4Length, T::skill4Release, f);
    // The transformation gathers: charge frame, shaking and growing.
    c->AddState("gong", 1.5f, true).show = [f](Object& self, float t) {
        ShowPose(BodyOf(self), f.charge, Vector3(0.03f * std::sin(40 * t), kCentreY, 0), 1.0f + 0.12f * t);
    };
    // Knocked back a little, squashed, then straight back to idle.
    c->AddState("hit", T::hitLength, false, "idle").show = [f](Object& self, float t) {
        const float k = std::sin(kPi * t);
        ShowPose(BodyOf(self), f.hit, Vector3(-0.1f * k, kCentreY, 0), 1.0f - 0.04f * k);
    };
    c->Event("skill_0", T::skill0Release, Call<&Tavro::CastSkill_0>);
    c->Event("skill_1", T::skill1Release, Call<&Tavro::CastSkill_1>);
    c->Event("skill_2", T::skill2Release, Call<&Tavro::CastSkill_2>);
    c->Event("skill_2", T::skill2Length, Call<&Tavro::CloseAbsoft>);
    c->Event("skill_3", T::skill3Release, Call<&Tavro::CastSkill_3>);
    c->Event("skill_3", T::skill3Length, Call<&Tavro::CloseAbsoft>);
    c->Event("skill_4", T::skill4Release, Call<&Tavro::CastSkill_4>);
    for (const char* trigger : {"skill_0", "skill_1", "skill_2", "skill_3", "skill_4", "gong", "idle"})
        c->OnTrigger("", trigger, trigger);
    c->OnTrigger("idle", "hit", "hit");
    return c;
}

// --- effects and markers ---

Object* Marker(Object* root, const char* name, Vector3 at) {
    Object* m = CreateObject(name, root);
    m->localPosition = at;
    return m;
}

Object* Effect(Object* root, const char* name, const char* sprite, Vector3 at, float size, int order, Color tint) {
    Object* e = CreateObject(name, root);
    e->localPosition = at;
    auto* r = e->AddComponent<SpriteRenderer>(sprite, Vector2(size, size), order);
    r->color = tint;
    e->SetActive(false);
    return e;
}

void Wire(Tavro& t, Object* root, Color ki) {
    const Vector3 hand(0.45f, kCentreY + 0.08f, 0);
    t.PossitionSkill_0 = Marker(root, "PossitionSkill_0", hand);
    t.PossitionSkill_1_0 = Marker(root, "PossitionSkill_1_0", hand + Vector3(0, 0.12f, 0));
    t.PossitionSkill_1_1 = Marker(root, "PossitionSkill_1_1", hand + Vector3(0, -0.12f, 0));
    t.PossitionSkill_2 = Marker(root, "PossitionSkill_2", hand);
    t.PossitionSkill_3 = Marker(root, "PossitionSkill_3", hand);
    t.PossitionSkill_4 = Marker(root, "PossitionSkill_4", hand + Vector3(0.3f, 0, 0));
    const Vector3 centre(0, kCentreY, 0);
    t.Shield = Effect(root, "Shield", "fx_shield", centre, 1.45f, 12, Color(1, 1, 1, 0.8f));
    // Drawing in ki: the rings swirl behind the body, so the hero stays clear in front of them.
    // Every glow of the hero's own ki is in its own colour.
    t.Absorb = Effect(root, "Absorb", "absorb_white", centre, 1.7f, 9, Color(ki.r, ki.g, ki.b, 0.9f));
    t.AttackVelt = Effect(root, "AttackVelt", "fx_aura", hand, 0.7f, 13, ki);
    t.AttackHandleRight = Effect(root, "AttackHandleRight", "fx_aura", hand, 0.45f, 13, ki);
    // The flame of a gathering skill burns around the whole body, behind it.
    t.AttackHandleLeft = Effect(root, "AttackHandleLeft", "fx_aura", centre, 1.5f, 9, Color(ki.r, ki.g, ki.b, 0.75f));
}

}  // namespace

Color HeroKiColour(int idHero) {
    // The aura colours of the cast sheet, Kaito to Aurion.
    static constexpr Color kKi[7] = {Color::Hex(0x4FE8D8), Color::Hex(0x5CE07A), Color::Hex(0xFF8A3F), Color::Hex(0xFFC98A),
                                     Color::Hex(0xB58CFF), Color::Hex(0x5CF0D0), Color::Hex(0x8FE8FF)};
    return kKi[static_cast<size_t>(((idHero % 7) + 7) % 7)];
}

std::shared_ptr<const AnimatorController> FighterAnimations(int idHero) {
    // One controller per row of the pose table, built once and shared by every copy of that hero.
    static std::map<const PoseFrames*, std::shared_ptr<const AnimatorController>> built;
    const PoseFrames& frames = HeroPoses(idHero);
    auto& slot = built[&frames];
    if (!slot) slot = BuildAnimations(frames);
    return slot;
}

// --- the template ---

Template FighterTemplate(int idHero) {
    const std::string name = "fighter_" + std::to_string(idHero);
    return Template{name, [name, idHero] {
                        Object* root = CreateObject(name);
                        root->tag = "Player";
                        Object* body = CreateObject("Body", root);
                        body->localPosition = Vector3(0, kCentreY, 0);
                        const PoseFrames& frames = HeroPoses(idHero);
                        auto* figure = body->AddComponent<SpriteRenderer>(frames.idle, Vector2(1.28f, 1.28f), 10);
                        auto* flash = root->AddComponent<HitFlash>();
                        flash->body = figure;
                        AddKnockOut(root, figure, frames.ko, [root] {
                            // Beaten, not transformed away or cleared with the scene.
                            const Tavro* t = root->GetComponent<Tavro>();
                            return t && t->controller && !t->controller->isLive && t->battle && t->battle->HPLive <= 0;
                        });
                        Collider2D::Box(root, Vector2(0.55f, 1.0f), Vector2(0, kCentreY))->layer = kLayerHero;
                        auto* tavro = root->AddComponent<Tavro>();
                        flash->health = [tavro] { return tavro->battle ? tavro->battle->HPLive : 0; };
                        tavro->idHero = idHero;
                        tavro->Ani = root->AddComponent<Animator>(FighterAnimations(idHero));
                        flash->animator = tavro->Ani;
                        flash->idleState = "idle";
                        flash->hitTrigger = "hit";
                        Wire(*tavro, root, HeroKiColour(idHero));
                        AddGroundShadow(root, kCentreY - 0.55f, 0.75f, 8);
                        return root;
                    }};
}

}  // namespace content
