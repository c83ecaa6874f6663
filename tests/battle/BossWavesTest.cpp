// The spawner: wave styles, the next boss or wave in the frame of a death, victory timing, the
// aim point, and a stored level outside the catalogue.
#include "BossFixture.h"

namespace bosstest {
namespace {

using BossWaves = BossFixture;

// Kills a boss outright, the way a hit of its whole HP does.
void Kill(Boss* b) { b->ShowDamageTake(b->HPLive); }

TEST_F(BossWaves, NoneWaveSendsItsBossesOneAtATimeInTheFrameOfEachDeathAtTheEntry) {
    levels.BossLevel.push_back(Level({Wave(StypeBoss::None, {Entry(0, 10, 100), Entry(0, 20, 200), Entry(0, 30, 300)}),
                                      Wave(StypeBoss::None, {Entry(0, 1, 1)})}));
    Fight();
    EXPECT_EQ(OnlyBoss()->HP, 100);
    for (int hp : {200, 300}) {
        run.RunFrames(5);
        Kill(OnlyBoss());
        Boss* next = OnlyBoss();  // before any further frame
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->HP, hp);
        EXPECT_EQ(next->gameObject->position(), kEntry - Vector3(0, 1, 0)) << "enters at the marker, one unit lower";
        EXPECT_EQ(spawner->CouterWaweCreate, 0);
    }
    Kill(OnlyBoss());
    EXPECT_EQ(spawner->CouterWaweCreate, 1);
    EXPECT_EQ(OnlyBoss()->HP, 1);
}

TEST_F(BossWaves, AllWaveEntersTogetherAndOnlyTheLastDeathStartsTheNextWaveWithCountersAtZero) {
    levels.BossLevel.push_back(Level({Wave(StypeBoss::All, {Entry(0, 1, 10), Entry(0, 1, 20), Entry(0, 1, 30)}),
                                      Wave(StypeBoss::All, {Entry(0, 7, 70), Entry(0, 8, 80)})}));
    Fight();
    auto first = LiveBosses();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0]->HP, 10);  // entry order
    EXPECT_EQ(first[2]->HP, 30);
    Kill(first[0]);
    Kill(first[1]);
    EXPECT_EQ(LiveBosses().size(), 1u) << "nothing enters at the first two deaths";
    EXPECT_EQ(spawner->CouterWaweCreate, 0);
    Kill(first[2]);
    auto second = LiveBosses();  // same frame
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0]->Power, 7);
    EXPECT_EQ(spawner->CouterWaweCreate, 1);
    EXPECT_EQ(spawner->CouterBossCreate, 2);
    EXPECT_EQ(spawner->CouterBossDie, 0);
    EXPECT_EQ(spawner->totalBoss, 2);
    EXPECT_EQ(spawner->totalWawe, 2);
}

// Victory: the music at once, the panel and the stop 1.5 s of game time later; a pause in
// between delays it by as long as it lasts.
TEST_F(BossWaves, VictoryComesOneAndAHalfGameSecondsAfterTheLastDeathThenTheGameStops) {
    struct Case { int pauseFrames; };
    for (Case c : {Case{0}, Case{45}}) {
        SCOPED_TRACE(c.pauseFrames);
        levels.BossLevel = {Level({Wave(StypeBoss::None, {Entry(0, 1, 5)})})};
        if (spawner) Destroy(spawner->gameObject);
        win->SetActive(false);
        Time::timeScale = 1;
        audio->SourceMusic = int(AudioMusic::Game);
        Fight();
        Kill(OnlyBoss());
        EXPECT_EQ(Played().back(), "Victoria");
        if (c.pauseFrames) {
            run.RunFrames(30);
            Time::timeScale = 0;
            run.RunFrames(c.pauseFrames);
            Time::timeScale = 1;
            run.RunFrames(58);
        } else {
            run.RunFrames(88);
        }
        EXPECT_FALSE(win->activeSelf());
        EXPECT_EQ(Time::timeScale, 1);
        run.RunFrames(2);
        EXPECT_TRUE(win->activeSelf());
        EXPECT_EQ(Time::timeScale, 0);
    }
}

TEST_F(BossWaves, AimPointFollowsTheMovingBossAndKeepsItsLastValueAfterItsDeath) {
    levels.BossLevel.push_back(Level({Wave(StypeBoss::None, {Entry(0, 1, 5), Entry(0, 1, 5)})}));
    MakeSpawner();
    EXPECT_EQ(spawner->GetPossitionBoss(), Vector3()) << "before any boss has moved";
    run.RunFrames(1);
    run.RunFrames(10);
    Boss* b = OnlyBoss();
    Vector3 last = b->HitCentre();
    EXPECT_EQ(spawner->GetPossitionBoss(), last);
    b->isRun = false;  // the next boss must not move either, so nothing writes the aim point
    Kill(b);
    OnlyBoss()->isRun = false;
    run.RunFrames(5);
    EXPECT_EQ(spawner->GetPossitionBoss(), last);
}

// An old or edited profile may hold a level the catalogue lacks.
TEST_F(BossWaves, StoredLevelOutsideTheCatalogueIsBroughtIntoRangeBeforeTheBattle) {
    struct Case { int stored, fought; };
    for (int hp : {11, 22, 33}) levels.BossLevel.push_back(Level({Wave(StypeBoss::None, {Entry(0, 1, hp)})}));
    for (Case c : {Case{75, 2}, Case{3, 2}, Case{-4, 0}, Case{1, 1}}) {
        SCOPED_TRACE(c.stored);
        if (spawner) Destroy(spawner->gameObject);
        for (Boss* b : LiveBosses()) Destroy(b->gameObject);
        Fight(c.stored);
        EXPECT_EQ(GameManager::LevelSelect(), c.fought);
        EXPECT_EQ(OnlyBoss()->HP, 11 * (c.fought + 1));
    }
}

// Regression: the waves were looked up through LevelSelect at every death, so a result panel's
// "next level" written while the old scene still ran sent a late death into another level's
// waves, past their end.
TEST_F(BossWaves, LevelSelectWrittenDuringTheBattleLeavesTheWavesFought) {
    levels.BossLevel.push_back(Level({Wave(StypeBoss::None, {Entry(0, 1, 5)}), Wave(StypeBoss::None, {Entry(0, 1, 6)}),
                                      Wave(StypeBoss::None, {Entry(0, 1, 7)})}));
    levels.BossLevel.push_back(Level({Wave(StypeBoss::None, {Entry(0, 1, 50)})}));
    Fight(0);
    Kill(OnlyBoss());
    GameManager::SetLevelSelect(1);
    Kill(OnlyBoss());
    EXPECT_EQ(spawner->CouterWaweCreate, 2);
    EXPECT_EQ(OnlyBoss()->HP, 7);
}

TEST(BossLevelRange, ClampKeepsTheIndexInsideTheCatalogue) {
    EXPECT_EQ(BossController::ClampLevel(60, 60), 59);
    EXPECT_EQ(BossController::ClampLevel(59, 60), 59);
    EXPECT_EQ(BossController::ClampLevel(0, 60), 0);
    EXPECT_EQ(BossController::ClampLevel(-1, 60), 0);
}

}  // namespace
}  // namespace bosstest
