// Hero fighters, in sections: animations; effects and markers; the template.
#include "content/battle/Fighters.h"

#include <cmath>
#include <string>

#include "battle/GameUI.h"
#include "battle/Tavro.h"
#include "content/battle/HitFlash.h"
#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"

namespace content {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kCentreY = 1.0f;  // the figure's centre above the root

// --- animations ---

Object* BodyOf(Object& self) { return self.Find("Body"); }

// The figure floats gently; skills push it forward a little; the transformation shakes it.
void Idle(Object& self, float t) {
    if (Object* b = BodyOf(self)) b->localPosition = Vector3(0, kCentreY + 0.04f * std::sin(2 * kPi * t), 0);
}

void Lunge(Object& self, float t) {
    if (Object* b = BodyOf(self)) b->localPosition = Vector3(0.12f * std::sin(kPi * t), kCentreY, 0);
}

void Gong(Object& self, float t) {
    if (Object* b = BodyOf(self)) {
        b->localPosition = Vector3(0.03f * std::sin(40 * t), kCentreY, 0);
        const float k = 1.0f + 0.12f * t;
        b->localScale = Vector3(k, k, 1);
    }
}

template <void (Tavro::*Op)()>
void Call(Object& self) {
    if (auto* t = self.GetComponent<Tavro>()) (t->*Op)();
}

std::shared_ptr<AnimatorController> BuildAnimations() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("idle", 1.2f, true).show = Idle;
    c->AddState("skill_0", 0.3f, false, "idle").show = Lunge;
    c->AddState("skill_1", 0.45f, false, "idle").show = Lunge;
    c->AddState("skill_2", 1.0f, false, "idle").show = Lunge;
    c->AddState("skill_3", 1.1f, false, "idle").show = Lunge;
    c->AddState("skill_4", 0.6f, false, "idle").show = Lunge;
    c->AddState("gong", 1.5f, true).show = Gong;
    c->Event("skill_0", 0.12f, Call<&Tavro::CastSkill_0>);
    c->Event("skill_1", 0.12f, Call<&Tavro::CastSkill_1>);
    c->Event("skill_2", 0.3f, Call<&Tavro::CastSkill_2>);
    c->Event("skill_2", 1.0f, Call<&Tavro::CloseAbsoft>);
    c->Event("skill_3", 0.35f, Call<&Tavro::CastSkill_3>);
    c->Event("skill_3", 1.1f, Call<&Tavro::CloseAbsoft>);
    c->Event("skill_4", 0.35f, Call<&Tavro::CastSkill_4>);
    for (const char* trigger : {"skill_0", "skill_1", "skill_2", "skill_3", "skill_4", "gong", "idle"})
        c->OnTrigger("", trigger, trigger);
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

void Wire(Tavro& t, Object* root) {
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
    t.Absorb = Effect(root, "Absorb", "fx_absorb", centre, 1.7f, 9, Color(1, 1, 1, 0.9f));
    t.AttackVelt = Effect(root, "AttackVelt", "fx_aura", hand, 0.7f, 13, Color::Hex(0x4FD3FF));
    t.AttackHandleRight = Effect(root, "AttackHandleRight", "fx_aura", hand, 0.45f, 13, Color::Hex(0xFFD23F));
    t.AttackHandleLeft = Effect(root, "AttackHandleLeft", "fx_aura", Vector3(0.2f, kCentreY + 0.02f, 0), 0.4f, 9,
                                Color::Hex(0xFFD23F));
}

}  // namespace

std::shared_ptr<const AnimatorController> FighterAnimations() {
    static const std::shared_ptr<const AnimatorController> animations = BuildAnimations();
    return animations;
}

// --- the template ---

Template FighterTemplate(int idHero) {
    const std::string name = "fighter_" + std::to_string(idHero);
    return Template{name, [name, idHero] {
                        Object* root = CreateObject(name);
                        root->tag = "Player";
                        Object* body = CreateObject("Body", root);
                        body->localPosition = Vector3(0, kCentreY, 0);
                        auto* figure = body->AddComponent<SpriteRenderer>(
                            "hero_" + std::to_string(idHero % 7) + "_fight", Vector2(1.28f, 1.28f), 10);
                        auto* flash = root->AddComponent<HitFlash>();
                        flash->body = figure;
                        flash->health = [] { return GameUI::instance ? GameUI::instance->HPLive : 0; };
                        Collider2D::Box(root, Vector2(0.55f, 1.0f), Vector2(0, kCentreY));
                        auto* tavro = root->AddComponent<Tavro>();
                        tavro->idHero = idHero;
                        tavro->Ani = root->AddComponent<Animator>(FighterAnimations());
                        Wire(*tavro, root);
                        return root;
                    }};
}

}  // namespace content
