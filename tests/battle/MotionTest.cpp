// Reduced motion in battle: the drifting ground strip stands still while the player asks for
// it, and drifts again from the next frame once the setting is off.
#include "BattleFixture.h"

namespace battletest {
namespace {

using Motion = BattleFixture;

TEST_F(Motion, TheGroundStripStandsStillWhileMotionIsReduced) {
    Open();
    auto x = [&] { return Find("Background_1")->position().x; };
    struct Case {
        bool reduced;
        bool moves;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}, Case{false, true}}) {
        settings.SetReducedMotion(c.reduced);
        const float before = x();
        Frames(10);
        EXPECT_EQ(x() != before, c.moves) << "reduced " << c.reduced;
    }
}

}  // namespace
}  // namespace battletest
