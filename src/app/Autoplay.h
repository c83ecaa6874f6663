#pragma once
// The autoplay bot: plays as a new player would, only through the real input path (pointer
// taps at the centres of objects found by name). It passes the splash, confirms popups, opens
// the level map, taps the newest level, fights, and takes the next level from the victory
// panel. When its coins cover the next hero of the roster it opens the roster from a result
// panel, buys that hero and makes it active. Missing objects are waited for; it prints one
// line per scene change, battle result, purchase and advert, and when the home screen is first
// usable.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

class Object;

class Autoplay {
public:
    explicit Autoplay(std::function<void(const std::string&)> print) : print_(std::move(print)) {}
    void BeforeFrame();  // queues this frame's input; call before each engine step

    int battlesWon() const { return victories_; }
    int battlesLost() const { return defeats_; }

    static constexpr int kActEvery = 12;    // frames between two decisions, so the screen can answer
    static constexpr int kLookFrames = 60;  // how long a new screen or a result is looked at

private:
    void SceneChanged(int scene);
    void WatchScreen(int scene);
    void Act(int scene);
    void Home();
    void LevelMap();
    void Roster();
    void Battle();
    void LearnPrices();
    int NextHero() const;  // the lowest locked hero id, -1 when all are bought
    bool CanBuyHero() const;
    void Fight();
    void SampleFight();
    // ", hp N%, fight S s, ki short K%, taken T%, beans B" of this battle
    std::string FightSummary() const;
    void Move();
    bool ConfirmPopups();
    bool TapShown(const std::string& name);
    bool TapObject(const Object* o);
    void Tap(Vector2 at);
    float LaneScore(float lane, bool needKi, bool needHp) const;
    static float FillOf(const std::string& name);

    std::function<void(const std::string&)> print_;
    std::optional<Vector2> pendingUp_;
    int scene_ = -2;
    uint64_t camera_ = 0;
    int64_t frames_ = 0, sceneFrames_ = 0;
    int64_t lastBean_ = -100000, lastTransform_ = -100000;
    int64_t resultAt_ = 0;
    int64_t calmUntil_ = 0;
    int nextSkill_ = 4;
    int revivePrice_ = 1;
    double fightStart_ = 0;                      // game time the battle scene came in
    int fightSamples_ = 0, kiShortSamples_ = 0;  // decisions taken in the fight, and with KI too low
    float hpSeen_ = 1, hpTaken_ = 0;             // the HP bar last seen, and all it fell by
    int beansEaten_ = 0;
    float lane_ = -0.5f;  // the world y the hero is sent to
    bool resultReported_ = false;
    bool stuckReported_ = false;
    bool moveTurn_ = false;
    bool homeUsable_ = false;
    uint64_t adSeen_ = 0;  // the advert overlay last seen
    int victories_ = 0, defeats_ = 0;
    std::vector<int> prices_;  // by hero id, learned from the catalogue the scenes hold
    std::vector<std::string> names_;
    int heroesOwned_ = 1;
};
