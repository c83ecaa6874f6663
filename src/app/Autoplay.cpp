#include "app/Autoplay.h"
// Sections: frame, scenes, home and level map, hero roster, battle (results, fighting, moving),
// taps.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "ads/local/LocalAdOverlay.h"
#include "app/ObjectLocator.h"
#include "battle/PlayerController.h"
#include "content/SceneRegistry.h"
#include "menus/HeroManager.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/KeyValueStore.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "profile/GameManager.h"
#include "profile/InformationHero.h"
#include "profile/Profile.h"

namespace {
const char* SceneName(int scene) {
    static const char* names[] = {"splash", "home", "shop", "hero roster", "level map", "battle"};
    return scene >= 0 && scene < 6 ? names[scene] : "unknown";
}

int Pref(const char* key) { return GameManager::HasProfile() ? GameManager::profile().RawInt(key) : 0; }

const std::set<std::string> kThreatTags{"SkillSingleBoss", "SkillTargetBoss", "SkillLaserBoss"};
const std::set<std::string> kPickupTags{"HP", "KI", "HP&KI", "Coin", "Shield"};
constexpr float kHeroX = -3.0f;
constexpr float kLowestLane = -2.0f, kHighestLane = 0.1f;  // of the fighter's root, below the HUD
constexpr float kFigureCentre = 1.0f;  // the figure and its hit box stand one unit above the root
constexpr float kCatch = 0.6f;         // a pickup this near the figure's centre is caught
// A player minds the shots about to arrive (about a second away) and goes for a pickup once
// it is near.
constexpr float kThreatAhead = 5.0f, kPickupAhead = 3.0f;
}  // namespace

// ---------------------------------------------------------------- frame

void Autoplay::BeforeFrame() {
    ++frames_;
    ++sceneFrames_;
    if (pendingUp_) {  // a tap is a press in one frame and a release in the next
        Input::QueuePointer(PointerAction::Up, *pendingUp_);
        pendingUp_.reset();
        return;
    }
    // A replay or the next level rebuilds the same scene number: its camera is new.
    int scene = Engine::Get().scenes().current();
    uint64_t camera = Camera::main && Camera::main->gameObject ? Camera::main->gameObject->id() : 0;
    if (scene != scene_ || camera != camera_) {
        camera_ = camera;
        SceneChanged(scene);
    }
    WatchScreen(scene);
    if (sceneFrames_ % kActEvery == 0) Act(scene);
}

// What a player sees come and go: every full-screen advert, and the first moment the home
// screen can be used (no advert, no loading bar over it).
void Autoplay::WatchScreen(int scene) {
    Object* ad = ObjectLocator::FirstShown("AdOverlay");
    const uint64_t adId = ad ? ad->id() : 0;
    if (adId && adId != adSeen_) {
        const auto* overlay = ad->GetComponent<LocalAdOverlay>();
        print_("autoplay: frame " + std::to_string(Time::frameCount) + ": advert shown (" +
               (overlay ? overlay->format() : std::string("?")) + ") on scene " + std::to_string(scene));
    }
    adSeen_ = adId;
    if (!homeUsable_ && scene == kHomeScene && !adId && !ObjectLocator::FirstShown("Load")) {
        homeUsable_ = true;
        print_("autoplay: frame " + std::to_string(Time::frameCount) + ": home screen usable");
    }
}

void Autoplay::SceneChanged(int scene) {
    scene_ = scene;
    sceneFrames_ = 0;
    stuckReported_ = false;
    print_("autoplay: frame " + std::to_string(Time::frameCount) + ": scene " + std::to_string(scene) + " (" +
           SceneName(scene) + ")" +
           (scene == kBattleScene ? ", level " + std::to_string(Pref("LevelSelect") + 1) : ""));
    if (scene == kBattleScene || scene == kHomeScene) heroesOwned_ = std::max(1, Pref("NumberHeroUnlock"));
    if (scene == kBattleScene) {
        resultReported_ = false;
        revivePrice_ = 1;
        lane_ = -0.5f;
        fightStart_ = Time::time;
        fightSamples_ = kiShortSamples_ = beansEaten_ = 0;
        hpSeen_ = 1;
        hpTaken_ = 0;
    }
}

// ---------------------------------------------------------------- scenes

void Autoplay::Act(int scene) {
    if (sceneFrames_ < kLookFrames) return;              // a new screen is looked at before it is touched
    if (ObjectLocator::FirstShown("AdOverlay")) {  // a house ad: wait for its close button
        calmUntil_ = frames_ + 2 * kLookFrames;     // then look at what it covered
        TapShown("AdClose");
        return;
    }
    if (frames_ < calmUntil_) return;
    if (ObjectLocator::FirstShown("Load")) return;       // a loading bar is running
    if (ConfirmPopups()) return;
    switch (scene) {
        case kSplashScene: break;  // it lets the home screen in by itself
        case kHomeScene: Home(); break;
        case kLevelScene: LevelMap(); break;
        case kHeroScene: Roster(); break;
        case kBattleScene: Battle(); break;
        default: TapShown("BackButton"); break;
    }
    if (scene != kBattleScene && sceneFrames_ > 60 * 60 && !stuckReported_) {
        stuckReported_ = true;
        print_("autoplay: still on scene " + std::to_string(scene) + " after 60 s, waiting for its buttons");
    }
}

bool Autoplay::ConfirmPopups() {
    for (const char* name : {"ButtonComfirm", "ConfirmButton", "ConfirmVideoButton", "ConfirmRewardX2"})
        if (TapShown(name)) return true;
    return false;
}

// ---------------------------------------------------------------- home and level map

void Autoplay::Home() {
    if (ObjectLocator::FirstShown("DetailRewardDaily")) {
        if (Object* back = ObjectLocator::ShownWithin("DetailRewardDaily", "BackButton")) TapObject(back);
        return;
    }
    if (ObjectLocator::FirstShown("Setting") && TapShown("ClsoeSetting")) return;
    if (ObjectLocator::FirstShown("Exit") && TapShown("CloseExit")) return;
    TapShown("PlayButton");
}

void Autoplay::LevelMap() {
    // The marker sits on the newest unlocked node; the node is its parent. Past the last level
    // the marker stays where the map put it, so the last node is taken by name.
    Object* marker = ObjectLocator::FirstShown("Musty");
    if (marker && marker->parent() && marker->parent()->name.rfind("LoadLevel_", 0) == 0 && Pref("LevelUnlock") <= 60) {
        TapObject(marker->parent());
        return;
    }
    if (TapShown("LoadLevel_" + std::to_string(std::clamp(Pref("LevelUnlock"), 1, 60) - 1))) return;
    if (Object* map = ObjectLocator::FirstShown("ManagerLevel")) {
        int newest = std::max(0, Pref("LevelUnlock") - 1);
        if (Object* node = map->GetChild(size_t(std::min<int>(newest, int(map->childCount()) - 1)))) TapObject(node);
    }
}

// ---------------------------------------------------------------- hero roster

void Autoplay::LearnPrices() {
    const InformationHero* catalogue = nullptr;
    if (HeroManager::instance) catalogue = HeroManager::instance->InforHero;
    if (!catalogue)
        if (Object* side = ObjectLocator::FirstShown("PlayerController"))
            if (auto* player = side->GetComponent<PlayerController>()) catalogue = player->InforHero;
    if (!catalogue || !prices_.empty()) return;
    for (const auto& hero : catalogue->Hero) {
        prices_.push_back(hero.Price);
        names_.push_back(hero.NameHero);
    }
}

int Autoplay::NextHero() const {
    for (size_t id = 1; id < prices_.size(); ++id)
        if (Pref(("UnlockHero" + std::to_string(id)).c_str()) != 1) return int(id);
    return -1;
}

bool Autoplay::CanBuyHero() const {
    int next = NextHero();
    return next > 0 && Pref("Coin") >= prices_[size_t(next)];
}

// Buys the next hero when the coins cover it and fights with the newest hero owned.
void Autoplay::Roster() {
    LearnPrices();
    HeroManager* roster = HeroManager::instance;
    if (!roster) return;
    if (int owned = Pref("NumberHeroUnlock"); owned > heroesOwned_) {
        heroesOwned_ = owned;
        int id = Pref(("IdHeroUnlock" + std::to_string(owned - 1)).c_str());
        std::string name = size_t(id) < names_.size() ? names_[size_t(id)] : "?";
        print_("autoplay: frame " + std::to_string(Time::frameCount) + ": bought hero " + std::to_string(id) + " (" +
               name + "), coins " + std::to_string(Pref("Coin")));
    }
    int want = CanBuyHero() ? NextHero() : Pref(("IdHeroUnlock" + std::to_string(heroesOwned_ - 1)).c_str());
    if (want == Pref("HeroActive")) {
        TapShown("PlayButton");  // on to the level map
        return;
    }
    if (roster->idHeroSelect != want) {
        TapShown("ChangeHero_" + std::to_string(want));
        return;
    }
    TapShown("MutiButton");  // "Buy", then "Active"
}

// ---------------------------------------------------------------- battle

void Autoplay::Battle() {
    const int level = Pref("LevelSelect") + 1;
    if (ObjectLocator::FirstShown("Win")) {
        if (!resultReported_) {
            resultReported_ = true;
            resultAt_ = frames_;
            ++victories_;
            print_("autoplay: frame " + std::to_string(Time::frameCount) + ": victory on level " +
                   std::to_string(level) + ", coins " + std::to_string(Pref("Coin")) + FightSummary());
        }
        if (frames_ - resultAt_ < kLookFrames * 2) return;  // the reward is read first
        LearnPrices();
        if (CanBuyHero()) {
            if (Object* roster = ObjectLocator::ShownWithin("Win", "UpgradeHeroButton")) {
                TapObject(roster);
                return;
            }
        }
        if (Object* next = ObjectLocator::ShownWithin("Win", "NextButton"))
            TapObject(next);
        else if (!TapShown("NextButton"))
            TapShown("ReplayButton");
        return;
    }
    if (ObjectLocator::FirstShown("Lose")) {
        bool canRevive = Pref("Gem") >= revivePrice_;
        if (!resultReported_) {
            resultReported_ = true;
            ++defeats_;
            print_(
                "autoplay: frame " + std::to_string(Time::frameCount) + ": defeat on level " + std::to_string(level) +
                FightSummary() +
                (canRevive ? ", reviving for " + std::to_string(revivePrice_) + (revivePrice_ == 1 ? " gem" : " gems")
                           : ", replaying"));
        }
        LearnPrices();
        if (!canRevive && CanBuyHero()) {
            if (Object* roster = ObjectLocator::ShownWithin("Lose", "UpgradeHeroButton")) {
                TapObject(roster);
                return;
            }
        }
        if (canRevive && TapShown("UseGemButton")) {
            ++revivePrice_;
            resultReported_ = false;
        } else if (!TapShown("ReplayButton")) {
            TapShown("HomeButton");
        }
        return;
    }
    if (Time::timeScale == 0) {
        TapShown("UnPauseButton");  // paused (or the result panel is on its way)
        return;
    }
    SampleFight();
    Fight();
}

// The cheapest skill costs the hero's full KI over (15 + hero id) and must stay below the KI left.
void Autoplay::SampleFight() {
    const float ki = FillOf("ContentKI");
    if (ki < 0) return;
    ++fightSamples_;
    if (ki * float(15 + Pref("HeroActive")) <= 1.0f) ++kiShortSamples_;
    // Health lost, in fighters' full bars, whatever beans and pickups gave back.
    const float hp = FillOf("ContentHP");
    if (hp >= 0) {
        hpTaken_ += std::max(0.0f, hpSeen_ - hp);
        hpSeen_ = hp;
    }
}

std::string Autoplay::FightSummary() const {
    const float hp = std::max(0.0f, FillOf("ContentHP"));
    const int shortPct = fightSamples_ ? int(std::lround(100.0 * kiShortSamples_ / fightSamples_)) : 0;
    char text[128];
    std::snprintf(text, sizeof text, ", hp %d%%, fight %.1f s, ki short %d%%, taken %d%%, beans %d",
                  int(std::lround(hp * 100)), Time::time - fightStart_, shortPct, int(std::lround(hpTaken_ * 100)),
                  beansEaten_);
    return text;
}

void Autoplay::Fight() {
    float hp = FillOf("ContentHP");
    if (hp >= 0 && hp < 0.35f && frames_ - lastBean_ > 180 && Pref("Bean") > 0 && TapShown("UseBeanButton")) {
        lastBean_ = frames_;
        ++beansEaten_;
        return;
    }
    if (frames_ - lastTransform_ > 60 * 20 && sceneFrames_ > 60 * 8) {
        lastTransform_ = frames_;  // free, and refused unless a next hero is unlocked
        if (TapShown("ZorvanButton")) return;
    }
    moveTurn_ = !moveTurn_;
    if (moveTurn_) {
        Move();
        return;
    }
    // Casting costs KI; a cast the KI does not cover is refused, so try the strongest first.
    for (int tries = 0; tries < 5; ++tries) {
        int skill = nextSkill_;
        nextSkill_ = nextSkill_ == 0 ? 4 : nextSkill_ - 1;
        if (TapShown("CastSkill_" + std::to_string(skill))) return;
    }
}

namespace {

// Where a threat crosses the hero's column: a shot flies level, a laser along its line.
float CrossingHeight(const Object& o) {
    const Vector3 p = o.position();
    if (o.tag != "SkillLaserBoss") return p.y;
    const float a = o.rotation() * 3.14159265f / 180.0f;
    const float c = std::cos(a);
    return std::fabs(c) < 1e-3f ? p.y : p.y + (kHeroX - p.x) * std::sin(a) / c;
}

}  // namespace

// How far a lane keeps the hero's figure from the bosses' shots, with a pull toward pickups;
// a pickup the hero needs (ki for the cheapest skill, or health) pulls as a player would go
// for it.
float Autoplay::LaneScore(float lane, bool needKi, bool needHp) const {
    const float centre = lane + kFigureCentre;
    float nearest = 10, pickup = 0;
    for (const auto& o : Engine::Get().objects()) {
        if (o->removed() || o->tag.empty() || !o->activeInHierarchy()) continue;
        const Vector3 p = o->position();
        const bool laser = o->tag == "SkillLaserBoss";
        if (kThreatTags.count(o->tag) && p.x > kHeroX - 1.0f && (laser || p.x < kHeroX + kThreatAhead))
            nearest = std::min(nearest, std::fabs(CrossingHeight(*o) - centre));
        if (kPickupTags.count(o->tag) && p.x > kHeroX - 0.5f && p.x < kHeroX + kPickupAhead &&
            std::fabs(p.y - centre) < kCatch) {
            const bool kiPickup = o->tag == "KI" || o->tag == "HP&KI", hpPickup = o->tag == "HP" || o->tag == "HP&KI";
            pickup = std::max(pickup, (needKi && kiPickup) || (needHp && hpPickup) ? 1.0f : 0.3f);
        }
    }
    return std::min(nearest, 2.0f) + pickup - 0.1f * std::fabs(lane - lane_);
}

void Autoplay::Move() {
    const Camera* cam = Camera::main;
    if (!cam) return;
    const float ki = FillOf("ContentKI"), hp = FillOf("ContentHP");
    const bool needKi = ki >= 0 && ki * float(15 + Pref("HeroActive")) <= 1.0f;
    const bool needHp = hp >= 0 && hp < 0.5f;
    float best = lane_, bestScore = LaneScore(lane_, needKi, needHp) + 0.2f;  // some stickiness: no jitter
    for (float lane = kLowestLane; lane <= kHighestLane + 1e-3f; lane += 0.2f)
        if (float s = LaneScore(lane, needKi, needHp); s > bestScore) best = lane, bestScore = s;
    lane_ = best;
    // The pad sends the hero one unit below the touched point.
    Vector3 at = cam->WorldToScreenPoint({kHeroX, lane_ + 1.0f, 0});
    Vector2 point{at.x, at.y};
    Object* hit = Engine::Get().events().Pick(point);
    for (const Object* o = hit; o; o = o->parent())
        if (o->GetComponent<Button>()) return;  // never press a button by accident
    Tap(point);
}

float Autoplay::FillOf(const std::string& name) {
    Object* o = ObjectLocator::FirstShown(name);
    Image* image = o ? o->GetComponent<Image>() : nullptr;
    return image ? image->fillAmount : -1.0f;
}

// ---------------------------------------------------------------- taps

bool Autoplay::TapShown(const std::string& name) { return TapObject(ObjectLocator::FirstShown(name)); }

bool Autoplay::TapObject(const Object* o) {
    if (!o || !o->activeInHierarchy()) return false;
    auto rect = ObjectLocator::ScreenRect(o);
    if (!rect) return false;
    if (auto* b = o->GetComponent<Button>(); b && !b->interactable) return false;
    Tap(rect->Center());
    return true;
}

void Autoplay::Tap(Vector2 at) {
    Input::QueuePointer(PointerAction::Down, at);
    pendingUp_ = at;
}
