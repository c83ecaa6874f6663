/*
 * Builds the pickups, their effects and the upgrade aura as objects made in code. Each template
 * pairs a name with a function that creates a fresh object when called. Speed and lifetime come
 * from the loaded catalogue, while names, tags and sprites come from kPickups. The controllers of
 * the looping animations are built once and shared by all objects that use them.
 */
#include "content/battle/Pickups.h"

#include <cmath>
#include <memory>
#include <string>

#include "battle/Item.h"
#include "content/battle/Effects.h"
#include "content/battle/PickupCatalogue.h"
#include "content/battle/Layers.h"
#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"

namespace content {
namespace {

struct PickupLook {
    const char* name;
    const char* tag;
    const char* sprite;
};
// In ItemS order.
constexpr PickupLook kPickups[5] = {
    {"ItemCoin", "Coin", "item_coin"}, {"ItemHP", "HP", "item_hp"},       {"ItemKI", "KI", "item_ki"},
    {"ItemHPKI", "HP&KI", "item_hpki"}, {"ItemShield", "Shield", "item_shield"},
};

// Pickups bob as they drift so they read as something to catch.
std::shared_ptr<const AnimatorController> Bob() {
    static const auto bob = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddState("bob", 1.0f, true).show = [](Object& self, float t) {
            // Moves the first child and not the root, so the bob does not overwrite the root's
            // drift. At t = 0.25 the art is 0.08 above its centre.
            if (Object* art = self.GetChild(0)) art->localPosition = Vector3(0, 0.08f * std::sin(6.2831853f * t), 0);
        };
        return c;
    }();
    return bob;
}

// A pickup's lifetime is set for the 16:9 view, entering at x = 5.2; on a wider view it enters
// further right and lives on for the extra way, so it still drifts across the hero's side.
class CrossTheView : public Component {
public:
    // Reads the position at Start, so the pickup must already stand at its entry point by then.
    void Start() override {
        auto* item = gameObject->GetComponent<Item>();
        const float extra = gameObject->position().x - kEntry16x9;
        // Entering at x = 6.1 with speed 0.9 adds 0.9 / 0.9 = 1 second. The speed test avoids a
        // division by zero for a pickup that stands still, which the catalogue's range allows.
        if (item && extra > 0 && item->movementSpeed > 0) item->timeLife += extra / item->movementSpeed;
    }
    static constexpr float kEntry16x9 = 5.2f;
};

Object* MakePickup(const PickupLook& look) {
    Object* root = CreateObject(look.name);
    root->tag = look.tag;
    // Must stay the first child of the root, since Bob animates child 0.
    CreateObject("Art", root)->AddComponent<SpriteRenderer>(look.sprite, Vector2(0.5f, 0.5f), 20);
    Collider2D::Circle(root, 0.28f)->layer = kLayerPickup;
    auto* item = root->AddComponent<Item>();
    // Read when the pickup is built, not when its template is made.
    item->movementSpeed = Pickups().movementSpeed;
    item->timeLife = Pickups().timeLife;
    root->AddComponent<CrossTheView>();
    root->AddComponent<Animator>(Bob());
    return root;
}

// Scales the animated object itself by at most 0.08 around 1, replacing any scale it had.
std::shared_ptr<const AnimatorController> Pulse() {
    static const auto pulse = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddState("pulse", 0.5f, true).show = [](Object& self, float t) {
            const float k = 1.0f + 0.08f * std::sin(6.2831853f * t);
            self.localScale = Vector3(k, k, 1);
        };
        return c;
    }();
    return pulse;
}

}  // namespace

std::vector<Template> PickupTemplates() {
    std::vector<Template> out;
    // The look is captured by value, so the function can outlive the loop variable.
    for (const PickupLook& look : kPickups) out.push_back(Template{look.name, [look] { return MakePickup(look); }});
    return out;
}

std::vector<Template> PickupMix() {
    std::vector<Template> out;
    for (ItemS kind : Pickups().Item) {
        // Indexed by the enum's value, so the table must follow ItemS order. A list of Coin, Coin,
        // HP gives three templates, two of them coins.
        const PickupLook& look = kPickups[static_cast<int>(kind)];
        out.push_back(Template{look.name, [look] { return MakePickup(look); }});
    }
    return out;
}

// Four effects for five kinds: Shield, the last kind, has none, and the order of the others
// matches ItemS.
std::vector<Template> PickupEffectTemplates() {
    return {
        Template{"EffectCoin", [] { return MakeBurst("EffectCoin", "icon_coin", {0.5f, 0.5f}, 0.6f, 0.8f, 1.6f); }},
        Template{"EffectHP", [] { return MakeBurst("EffectHP", "fx_heal", {1.2f, 1.2f}, 0.8f, 0.7f, 1.2f); }},
        Template{"EffectKI",
                 [] { return MakeBurst("EffectKI", "fx_aura", {1.2f, 1.2f}, 0.8f, 1.3f, 0.7f, Color::Hex(0x4FD3FF)); }},
        Template{"EffectHPKI",
                 [] { return MakeBurst("EffectHPKI", "fx_heal", {1.3f, 1.3f}, 0.8f, 0.7f, 1.3f, Color::Hex(0x9FF0FF)); }},
    };
}

Template HealTemplate() {
    return Template{"Heal", [] { return MakeBurst("Heal", "fx_heal", {1.4f, 1.4f}, 1.0f, 0.8f, 1.3f); }};
}

Object* MakeUpgradeEffect(Object* parent) {
    Object* upgrade = CreateObject("Upgrade", parent);
    upgrade->AddComponent<SpriteRenderer>("fx_upgrade", Vector2(2.0f, 2.0f), 8);
    upgrade->AddComponent<Animator>(Pulse());
    // Built hidden; whoever holds the returned object switches it on.
    upgrade->SetActive(false);
    return upgrade;
}

}  // namespace content
