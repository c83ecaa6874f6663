#include "content/battle/Effects.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "battle/Battle.h"
#include "battle/DestroyMySeft.h"
#include "content/battle/Fighters.h"
#include "platform/Component.h"
#include "content/common/TemplateLibrary.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"

namespace content {
namespace {

std::shared_ptr<AnimatorController> GrowAndFade(float seconds, float from, float to) {
    auto c = std::make_shared<AnimatorController>();
    AnimState& s = c->AddState("burst", seconds);
    s.show = [from, to](Object& self, float t) {
        const float k = from + (to - from) * t;
        self.localScale = Vector3(k, k, 1);
        if (auto* r = self.GetComponent<SpriteRenderer>()) r->color.a = 1.0f - t * t;
    };
    return c;
}

struct ExplosionLook {
    const char* sprite;
    Vector2 size;
    float seconds;
};
// Indexed by Explosion: a hit, a laser or beam hit (and two shots cancelling), a death.
constexpr ExplosionLook kExplosions[3] = {
    {"spark_white", {0.64f, 0.64f}, 0.45f},
    {"explosion_big", {1.4f, 1.4f}, 0.6f},
    {"explosion_die", {2.4f, 2.4f}, 0.9f},
};

// A hit's sparks take the colour of whoever struck: a burst on the hero is the boss's (danger
// pink), any other is the fighting hero's shot landing (its ki's colour). The battle they burst
// in is the nearest one among their ancestors (the explosions stand under it).
class SparkColour : public Component {
public:
    void Start() override {
        auto* r = gameObject->GetComponent<SpriteRenderer>();
        const Battle* battle = nullptr;
        for (Object* o = gameObject->parent(); o && !battle; o = o->parent()) battle = o->GetComponent<Battle>();
        if (!r || !battle || battle->idHero < 0) return;
        const Vector3 centre = battle->PossitionTavroLive, at = gameObject->position();
        const bool onHero = std::abs(at.x - centre.x) < 0.9f && std::abs(at.y - centre.y) < 0.9f;
        const Color c = onHero ? Color::Hex(0xFF4FA3) : HeroKiColour(battle->idHero);
        r->color = Color(c.r, c.g, c.b, r->color.a);
    }
};

}  // namespace

Object* MakeBurst(const std::string& name, const std::string& sprite, Vector2 size, float seconds, float from, float to,
                  Color tint) {
    Object* root = CreateObject(name);
    auto* r = root->AddComponent<SpriteRenderer>(sprite, size, 40);
    r->color = tint;
    root->AddComponent<Animator>(GrowAndFade(seconds, from, to));
    root->AddComponent<DestroyMySeft>()->TimeDestroy = seconds;
    return root;
}

// Where each of a boss's numbers stands while they show: a new one takes the next spot of a
// fan over the boss's HP bar, never lower, so quick hits spread out instead of piling on one
// spot (and on the bar).
class SpreadNumbers : public Component {
public:
    void Start() override {
        size_t shown = 0;
        if (Object* boss = gameObject->parent())
            for (Object* sibling : boss->children())
                shown += sibling != gameObject && !sibling->removed() && sibling->name == gameObject->name;
        static constexpr Vector3 kFan[] = {{0, 0, 0},        {-0.45f, 0.22f, 0}, {0.42f, 0.12f, 0},
                                           {-0.25f, 0.5f, 0}, {0.25f, 0.45f, 0}, {-0.65f, 0.02f, 0}};
        gameObject->localPosition = gameObject->localPosition + kFan[shown % std::size(kFan)];
    }
};

Object* MakeDamageNumber() {
    static const auto rise = [] {
        auto c = std::make_shared<AnimatorController>();
        // It pops large, settles, rises and fades out over its last half.
        c->AddState("rise", kNumberSeconds).show = [](Object& self, float t) {
            Object* text = self.GetChild(0);
            if (!text) return;
            text->localPosition = Vector3(-0.1f * t, 0.45f * t, 0);
            const float pop = t < 0.15f ? 1.0f + 0.5f * (t / 0.15f) : std::max(1.0f, 1.5f - 0.5f * (t - 0.15f) / 0.15f);
            text->localScale = Vector3(pop, pop, 1);
            if (auto* label = text->GetComponent<WorldText>()) label->color.a = t < 0.55f ? 1.0f : 1.0f - (t - 0.55f) / 0.45f;
        };
        return c;
    }();
    Object* root = CreateObject("DamageTakeText");
    root->AddComponent<SpreadNumbers>();
    root->AddComponent<Animator>(rise);
    root->AddComponent<DestroyMySeft>()->TimeDestroy = kNumberSeconds;
    auto* text = CreateObject("Text", root)->AddComponent<WorldText>("0", kNumberSize);
    text->color = Color::Hex(0xFFD23F);
    return root;
}

Template ExplosionTemplate(int kind) {
    const ExplosionLook look = kExplosions[kind];
    const std::string name = "explosion_" + std::to_string(kind);
    return Template{name, [look, name, kind] {
                        Object* burst = MakeBurst(name, look.sprite, look.size, look.seconds);
                        if (kind == 0) burst->AddComponent<SparkColour>();
                        return burst;
                    }};
}

void RegisterEffectTemplates() {
    for (int kind = 0; kind < 3; ++kind) {
        Template t = ExplosionTemplate(kind);
        TemplateLibrary::Register(t.name, t.build, "DestroyMySeft");
    }
    TemplateLibrary::Register("damage_number", MakeDamageNumber, "DestroyMySeft");
}

}  // namespace content
