// Sections: animator | figure parts | one template | all templates
#include "content/battle/boss/BossTemplates.h"

#include <cmath>
#include <memory>
#include <string>

#include "battle/Boss.h"
#include "content/battle/GroundShadow.h"
#include "content/battle/HitFlash.h"
#include "content/battle/Layers.h"
#include "content/common/PoseFrames.h"
#include "content/battle/boss/HpBarView.h"
#include "content/common/TemplateLibrary.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/SpriteRenderer.h"

namespace content {

namespace {

// BiggestBossOfLevel divides sizePx by the same 200; the two must agree, or the size it reports
// differs from the size drawn here.
constexpr float kPixelsPerUnit = 200;
constexpr float kTwoPi = 6.2831853f;
constexpr float kBarWidth = 0.8f, kBarHeight = 0.08f;
// Base of the boss's drawing order: shadow 19, body 20, glows 21, bar track 22 and bar fill 23.
constexpr int kFigureOrder = 20;

// --- animator ---

template <void (Boss::*Op)()>
void Call(Object& self) {
    // The method is a template argument, so each use is a plain function without captures that can
    // serve as an animator event. An object without a Boss is passed over.
    if (auto* boss = self.GetComponent<Boss>()) (boss->*Op)();
}

// Relies on BuildBoss creating "Figure" before the other children of the root.
SpriteRenderer* FigureOf(Object& self) {
    Object* figure = self.GetChild(0);  // the root itself is moved by the Boss script
    return figure ? figure->GetComponent<SpriteRenderer>() : nullptr;
}

// Built from the boss's row of the pose table: the frame of each state, and the tweens that
// give it weight (the idle bob, the lean into a shot, the laser's shudder, the recoil).
std::shared_ptr<AnimatorController> MakeController(const PoseFrames& f) {
    using T = BossAnimTiming;
    // The t given to the show functions is the share of the state played, 0 to 1, hence the
    // products with the state's length below. Half a sine wave, sin(kPi * t), is zero at both
    // ends, so those moves start and finish at rest.
    constexpr float kPi = 3.1415926f;
    auto c = std::make_shared<AnimatorController>();
    c->entry = "Idle";
    c->AddState("Idle", 1.2f, true).show = [f](Object& self, float t) {
        ShowPose(FigureOf(self), f.idle, {0, 0.06f * std::sin(kTwoPi * t), 0}, 1);
    };
    // The cast frame holds until 0.3 + 0.25 = 0.55 s of the 0.7 s. The shots leave at 0.3 s, t =
    // 0.43, when the lean is about -0.117, close to its peak of -0.12.
    c->AddState("Skill_0", T::doubleShotLength, false, "Idle").show = [f](Object& self, float t) {
        ShowPose(FigureOf(self), t * T::doubleShotLength < T::doubleShotFire + 0.25f ? f.cast : f.idle,
                 {-0.12f * std::sin(kPi * t), 0, 0}, 1);
    };
    // Firing at 0.3 s of 0.6 s puts the shot at t = 0.5, exactly at the deepest lean of -0.18. The
    // cast frame lasts until 0.45 s.
    c->AddState("Skill_1", T::singleShotLength, false, "Idle").show = [f](Object& self, float t) {
        ShowPose(FigureOf(self), t * T::singleShotLength < T::singleShotFire + 0.15f ? f.cast : f.idle,
                 {-0.18f * std::sin(kPi * t), 0, 0}, 1);
    };
    // The charge frame gives way to the cast frame at 0.45 s, the moment the laser event fires.
    // Six whole shudder cycles fit in the state, so the figure ends where it began.
    c->AddState("Skill_2", T::laserLength, false, "Idle").show = [f](Object& self, float t) {
        ShowPose(FigureOf(self), t * T::laserLength < T::laserFire ? f.charge : f.cast,
                 {0.04f * std::sin(kTwoPi * 6 * t), 0, 0}, 1 + 0.06f * std::sin(kPi * t));
    };
    c->AddState("Hit", T::hitLength, false, "Idle").show = [f](Object& self, float t) {
        const float k = std::sin(kPi * t);
        ShowPose(FigureOf(self), f.hit, {0.12f * k, 0, 0}, 1 - 0.04f * k);
    };
    c->OnTrigger("", "Skill_0", "Skill_0").OnTrigger("", "Skill_1", "Skill_1").OnTrigger("", "Skill_2", "Skill_2");
    // The recoil is tied to Idle, so that a hit does not replace a running skill state and lose
    // its cast event.
    c->OnTrigger("Idle", "Hit", "Hit");
    // States count from 0 and the Boss methods from 1: Skill_0 fires CastSkill_1, Skill_1 fires
    // CastSkill_2 and Skill_2 fires CastSkill3.
    c->Event("Skill_0", T::doubleShotFire, Call<&Boss::CastSkill_1>);
    c->Event("Skill_1", T::singleShotFire, Call<&Boss::CastSkill_2>);
    c->Event("Skill_2", T::laserFire, Call<&Boss::CastSkill3>);
    // Has to come before the state ends: 1.6 s against a length of 1.7 s.
    c->Event("Skill_2", T::laserDone, Call<&Boss::SkillDone>);
    return c;
}

// --- figure parts ---

Object* Marker(Object* parent, const char* name, Vector3 local) {
    Object* o = CreateObject(name, parent);
    // Local to the parent, so a marker travels along when the Boss script moves the root.
    o->localPosition = local;
    return o;
}

Object* Glow(Object* parent, const char* name, Vector3 local) {
    Object* o = Marker(parent, name, local);
    o->AddComponent<SpriteRenderer>("ball_boss", Vector2{0.34f, 0.34f}, kFigureOrder + 1);
    // Starts hidden; the object is handed to Boss as one of its attack handles.
    o->SetActive(false);
    return o;
}

Image* HPBar(Object* root, float top) {
    Object* bar = Marker(root, "HPBar", {0, top + 0.12f, 0});
    Object* track = Marker(bar, "HPBarTrack", {});
    // Slightly larger than the fill, leaving a rim of 0.02 at the sides and 0.015 above and below.
    track->AddComponent<SpriteRenderer>("bar_track", Vector2{kBarWidth + 0.04f, kBarHeight + 0.03f}, kFigureOrder + 2);
    Object* fillObj = Marker(bar, "ContentHP", {});
    // This Image holds the fill value and is what the function returns for Boss; the
    // SpriteRenderer beside it does the drawing, with HpBarView carrying the value across each
    // update.
    auto* image = fillObj->AddComponent<Image>("bar_boss_hp");
    image->fill = Image::Fill::Horizontal;
    image->raycastTarget = false;
    auto* view = fillObj->AddComponent<HpBarView>();
    view->fill = image;
    view->sprite = fillObj->AddComponent<SpriteRenderer>("bar_boss_hp", Vector2{kBarWidth, kBarHeight}, kFigureOrder + 3);
    view->width = kBarWidth;
    return image;
}

// --- one template ---

Object* BuildBoss(const BossLook& look, const std::shared_ptr<const AnimatorController>& controller) {
    // A 256 px look gives 1.28 units. A muzzle at (28, 100) then lies at x = (28 - 128) / 256 *
    // 1.28 = -0.5 and y = (128 - 100) / 256 * 1.28 = 0.14.
    const float size = look.sizePx / kPixelsPerUnit;
    // The muzzle in the view box (256, y down, pivot at the centre) as a local offset in units.
    const Vector3 muzzle{(look.muzzle.x - 128) / 256 * size, (128 - look.muzzle.y) / 256 * size, 0};
    // The double shot's two muzzles sit this far above and below the single one, 0.24 apart
    // whatever the boss's size.
    const Vector3 pair{0, 0.12f, 0};

    Object* root = CreateObject(look.name);
    root->tag = "Boss";
    Object* figure = Marker(root, "Figure", {});
    auto* body = figure->AddComponent<SpriteRenderer>(look.sprite, Vector2{size, size}, kFigureOrder);

    auto* boss = root->AddComponent<Boss>();
    auto* flash = root->AddComponent<HitFlash>();
    flash->body = body;
    // Captures the component, not its HP, so each call reads the current value. The pointer is
    // good as long as the Boss on this same root exists.
    flash->health = [boss] { return boss->HPLive; };
    AddKnockOut(root, body, BossPoses(look.sprite).ko, [boss] { return !boss->isLive; });
    boss->idBoss = look.idBoss;
    // Damage numbers pop above the HP bar, off the lane the shots fly along.
    boss->PossitionDamageTake = Marker(root, "PossitionDamageTake", {0, size * 0.5f + 0.35f, 0});
    boss->PossitionSkill_0_0 = Marker(root, "PossitionSkill_0_0", muzzle + pair);
    boss->PossitionSkill_0_1 = Marker(root, "PossitionSkill_0_1", muzzle - pair);
    boss->PossitionSkill_1 = Marker(root, "PossitionSkill_1", muzzle);
    boss->AttackHandleLeft = Glow(root, "AttackHandleLeft", muzzle + pair);
    boss->AttackHandleRight = Glow(root, "AttackHandleRight", muzzle - pair);
    // For a size of 1.28 this passes 0.60, which puts the bar at 0.72, with the damage numbers
    // above it at 0.99.
    boss->ContentHP = HPBar(root, size * 0.5f - 0.04f);  // just over the top of the drawn box: over every figure, never on it
    boss->Ani = root->AddComponent<Animator>(controller);
    flash->animator = boss->Ani;
    // These two names must match the state and the trigger set up in MakeController.
    flash->idleState = "Idle";
    flash->hitTrigger = "Hit";
    // The body, not the empty corners of the view box.
    Collider2D::Box(root, Vector2{size * 0.55f, size * 0.75f})->layer = kLayerBoss;
    AddGroundShadow(root, -0.46f * size, 0.7f * size, kFigureOrder - 1);
    return root;
}

}  // namespace

// --- all templates ---

std::vector<Template> MakeBossTemplates(const std::vector<BossLook>& looks) {
    // The result keeps the order of looks without gaps, because the level catalogue's IdBoss is an
    // index into it.
    std::vector<Template> out;
    for (const BossLook& look : looks) {
        // One controller serves every boss built from this look, so it is const and its functions
        // take the object to pose as an argument.
        std::shared_ptr<const AnimatorController> controller = MakeController(BossPoses(look.sprite));
        // Copies the look and shares ownership of the controller, since the function can run long
        // after this loop and its reference are gone.
        auto build = [look, controller]() { return BuildBoss(look, controller); };
        TemplateLibrary::Register(look.name, build, "Boss");
        out.push_back(Template{look.name, build});
    }
    return out;
}

}  // namespace content
