// The hero's aimed skills aim at the centre of the boss's hit box. They aimed one unit above the
// boss's origin, which is its centre: from the boss's own height they flew over the smallest
// boss's box. And the beam fell short of a boss at the far roaming points.
#include "BattleFixture.h"
#include "battle/Boss.h"
#include "battle/BossController.h"

namespace battletest {
namespace {

using Aim = BattleFixture;

Boss* OnlyBoss(Engine& engine) {
    for (const auto& o : engine.objects())
        if (!o->removed())
            if (auto* b = o->GetComponent<Boss>()) return b;
    return nullptr;
}

TEST_F(Aim, AimedSkillsCastFromTheBosssOwnHeightHitTheSmallestBoss) {
    for (int skill : {2, 3, 4}) {
        SCOPED_TRACE(skill);
        Battle b;
        b.bosses = true;
        Open(b);  // level 1: the smallest boss, alone
        Boss* boss = OnlyBoss(engine);
        ASSERT_NE(boss, nullptr);
        ASSERT_TRUE(run.RunUntil([&] { return Vector3::Distance(boss->gameObject->position(), boss->target) < 0.06f; },
                                 60 * 10));
        boss->isRun = false;  // it stays, and so does the aim point it wrote last
        boss->TimeSkill = 1000;  // and holds its fire
        EXPECT_EQ(battle().PossitionBoss, boss->HitCentre());
        // The hero level with it: its figure's centre (one unit over its root) at the boss's centre.
        const float y = boss->HitCentre().y;
        hero()->target = Vector3(-3, y - 1, 0);
        ASSERT_TRUE(run.RunUntil([&] { return std::abs(battle().PossitionTavroLive.y - y) < 0.01f; }, 60 * 3));
        const int before = boss->HPLive;
        Press("CastSkill_" + std::to_string(skill));
        Seconds(2.5);
        EXPECT_LT(boss->HPLive, before) << "the skill missed the boss at " << boss->HitCentre().x << ", " << y;
    }
}

}  // namespace
}  // namespace battletest
