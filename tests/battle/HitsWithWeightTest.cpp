// Hits with weight: a heavy hit on the hero and a boss's explosion shake the camera for a moment
// and leave it where it stood (not while paused, not at all when the player turned it off); the
// damage numbers are big and fan out over the boss instead of piling on its HP bar.
#include "BattleFixture.h"
#include "battle/Boss.h"
#include "content/battle/CameraShake.h"
#include "content/battle/Effects.h"
#include "platform/SpriteRenderer.h"

namespace battletest {
namespace {

using HitsWithWeight = BattleFixture;

Vector3 CameraAt() { return Camera::main->gameObject->localPosition; }

// The camera's greatest distance from where it stood over the next frames.
float Shook(BattleFixture& f, int frames) {
    const Vector3 rest = CameraAt();
    float most = 0;
    for (int i = 0; i < frames; ++i) {
        f.Frames(1);
        most = std::max(most, Vector3::Distance(CameraAt(), rest));
    }
    return most;
}

// A battle with its bosses on: the last boss standing once they came.
Boss* OpenWithABoss(BattleFixture& f) {
    Battle b;
    b.bosses = true;
    f.Open(b);
    f.Frames(2);
    Boss* boss = nullptr;
    for (const auto& o : f.engine.objects())
        if (!o->removed() && o->GetComponent<Boss>()) boss = o->GetComponent<Boss>();
    return boss;
}

TEST_F(HitsWithWeight, HeavyHitsShakeTheCameraForAMomentAndLeaveItWhereItStood) {
    struct Case {
        const char* what;
        int damage;  // of the hero's 1000
        bool shakeOn, paused, shakes;
    } cases[] = {
        {"a heavy hit", 120, true, false, true},
        {"a light hit", 30, true, false, false},
        {"a heavy hit, shaking turned off", 120, false, false, false},
        {"a heavy hit while paused: still until the game goes on", 120, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        GameManager::SetScreenShake(c.shakeOn);
        Frames(2);
        const Vector3 rest = CameraAt();
        if (c.paused) Time::timeScale = 0;
        player().UpdateHP(c.damage);
        EXPECT_EQ(Shook(*this, 12) > 0.01f, c.shakes);
        Time::timeScale = 1;
        Seconds(content::CameraShake::kSeconds + 0.1);
        EXPECT_EQ(CameraAt(), rest) << "the camera is back where it stood";
    }
}

TEST_F(HitsWithWeight, ABossExplodingShakesTheCamera) {
    Boss* boss = OpenWithABoss(*this);
    ASSERT_NE(boss, nullptr);
    boss->ShowDamageTake(boss->HPLive);
    EXPECT_GT(Shook(*this, 12), 0.03f);
}

// Numbers used to rise from one spot on the boss's HP bar, each on the last.
TEST_F(HitsWithWeight, QuickHitsShowBigNumbersSpreadOverTheBossClearOfItsHPBar) {
    Boss* boss = OpenWithABoss(*this);
    ASSERT_NE(boss, nullptr);
    boss->isRun = false;
    for (int hit = 0; hit < 5; ++hit) {
        boss->ShowDamageTake(7);
        Frames(3);
    }
    std::vector<Vector3> at;
    for (Object* n : engine.FindAll("DamageTakeText"))
        if (!n->removed()) {
            const auto* text = n->GetChild(0)->GetComponent<WorldText>();
            EXPECT_GE(text->fontSize, 56) << "big enough to read at a glance";
            at.push_back(n->position());
        }
    ASSERT_EQ(at.size(), 5u);
    for (size_t i = 0; i < at.size(); ++i)
        for (size_t j = i + 1; j < at.size(); ++j)
            EXPECT_GT(Vector3::Distance(at[i], at[j]), 0.25f) << "numbers " << i << " and " << j << " pile up";
    const Vector3 bar = boss->gameObject->Find("HPBar")->position();
    for (const Vector3& p : at) EXPECT_GT(std::abs(p.y - bar.y), 0.2f) << "a number starts on the HP bar";
}

}  // namespace
}  // namespace battletest
