// The hero roster: display, purchase, activation, skills and captions.
#include "MenuFixture.h"
#include "menus/HeroManager.h"
#include "platform/Animator.h"

namespace menutest {
namespace {

// Drives the hero screen by tapping objects by name, then compares what it shows with what the
// profile holds. Most tests first set coins or unlocked heroes through GameManager, since the
// screen is expected to reflect them once Open has loaded it. Later taps build on the state left
// by earlier ones, so their order within a test matters. heroes() reaches the screen's own script
// and is used after Open.
struct HeroRosterTest : MenuTest {
    HeroManager* heroes() const { return HeroManager::instance; }
    bool ButtonShown() const { return Get("MutiButton")->activeSelf(); }
    std::string Caption() const { return Text("MutiButton/Text"); }
    // Keeps the stored order, so a comparison checks each hero's position in the list as well as
    // its presence.
    std::vector<int> UnlockList() const {
        std::vector<int> ids;
        for (int i = 0; i < GameManager::NumberHeroUnlock(); ++i) ids.push_back(GameManager::GetHeroUnlock(i));
        return ids;
    }
};

TEST_F(HeroRosterTest, AFreshProfileOpensOnTheActiveHeroWithTheButtonHidden) {
    // A stopped clock beforehand makes the next check meaningful: opening the screen has to set
    // the scale back to 1.
    Time::timeScale = 0;
    Open(kHeroScene);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(heroes()->idHeroSelect, 0);
    EXPECT_FALSE(ButtonShown());
    EXPECT_TRUE(Shown("Tavro0"));
    EXPECT_FALSE(Shown("Tavro1"));
    // A Nock object is active while its hero is still locked; hero 0 is owned from the start, hero
    // 1 is not.
    EXPECT_FALSE(Get("Nock0")->activeSelf());
    EXPECT_TRUE(Get("Nock1")->activeSelf());
    EXPECT_EQ(Text("HPText"), "HP: 1000");
    EXPECT_EQ(Text("PriceText"), "Price: 0");
    EXPECT_EQ(Text("CoinText"), "200");
    // The ids run past the seven heroes on display. HasKey is checked apart from the value,
    // because a missing key could otherwise pass for a stored 0.
    for (int id = 0; id <= 20; ++id) {  // every id is asked on the visit
        EXPECT_TRUE(store.HasKey("UnlockHero" + std::to_string(id))) << id;
        EXPECT_EQ(Int("UnlockHero" + std::to_string(id)), id == 0 ? 1 : 0) << id;
    }
    EXPECT_TRUE(Shown("InforHero"));
    EXPECT_FALSE(Shown("SkillHero"));
}

TEST_F(HeroRosterTest, BuyingAtExactlyThePriceUnlocksAndOneCoinShortRefuses) {
    struct Case {
        int coins;
        bool bought;
    };
    // Both rounds share one profile, so the refusal has to come first: once hero 1 is bought, the
    // caption would no longer be BUY 500. With 499 coins nothing is taken; with 500 the balance
    // ends at exactly 0.
    for (Case c : {Case{499, false}, Case{500, true}}) {
        SCOPED_TRACE(c.coins);
        GameManager::SetCoin(c.coins);
        Open(kHeroScene);
        Tap("ChangeHero_1");  // price 500
        EXPECT_EQ(Caption(), "BUY 500");
        EXPECT_EQ(Sprite("MutiButton"), "button_gold");
        Tap("MutiButton");
        EXPECT_EQ(GameManager::Coin(), c.bought ? 0 : c.coins);
        EXPECT_EQ(Text("CoinText"), std::to_string(c.bought ? 0 : c.coins));
        EXPECT_EQ(GameManager::CheckUnlockHero(1), c.bought);
        EXPECT_EQ(Get("Nock1")->activeSelf(), !c.bought);
        EXPECT_EQ(Caption(), c.bought ? "MAKE ACTIVE" : "BUY 500");
        EXPECT_EQ(Banner(), c.bought ? "" : "You are not enough coin");
        EXPECT_EQ(GameManager::HeroActive(), 0);  // buying does not activate
        // Without this wait the refusal from the first round could still be on screen when the
        // second expects an empty banner.
        run.RunSeconds(1.6);  // the banner has gone
    }
    EXPECT_EQ(UnlockList(), (std::vector<int>{0, 1}));
}

// Pins BUY tapped twice in 28 ms: the hero was bought once (good) and made active by the second
// tap, unasked. A button that changed meaning under the finger takes no tap for 0.3 s; the
// purchase is a moment that says the hero can now be made active.
TEST_F(HeroRosterTest, BuyingIsAMomentAndASecondQuickTapDoesNotMakeTheHeroActive) {
    GameManager::SetCoin(5000);
    Open(kHeroScene);
    Tap("ChangeHero_1");
    Tap("MutiButton");
    ASSERT_TRUE(GameManager::CheckUnlockHero(1));
    EXPECT_TRUE(Shown("BoughtText"));
    EXPECT_NE(Text("BoughtText").find("MAKE ACTIVE"), std::string::npos) << Text("BoughtText");
    EXPECT_TRUE(Shown("BoughtBurst"));
    EXPECT_EQ(Count(Sounds(), "Success"), 1);
    Tap("MutiButton");  // two frames after the first: a double tap
    EXPECT_EQ(GameManager::HeroActive(), 0) << "the second tap of a double tap made the hero active";
    EXPECT_EQ(Caption(), "MAKE ACTIVE");
    // Time passes here on top of the frames used by the ignored tap, so the next tap falls after
    // the 0.3 s pause and counts as a deliberate one.
    run.RunSeconds(0.3);
    Tap("MutiButton");
    EXPECT_EQ(GameManager::HeroActive(), 1);
    EXPECT_FALSE(Shown("BoughtText")) << "made active, the line has said its piece";
}

TEST_F(HeroRosterTest, TheMomentEndsByItselfOrWithAnotherHeroOnDisplay) {
    GameManager::SetCoin(5000);
    Open(kHeroScene);
    Tap("ChangeHero_1");
    Tap("MutiButton");
    // 1.2 s lies past the burst's one second but within the life of the text, which shows that the
    // two end separately.
    run.RunSeconds(1.2);
    EXPECT_FALSE(Shown("BoughtBurst")) << "the burst lasts a second";
    EXPECT_TRUE(Shown("BoughtText"));
    // Comes on top of the 1.2 s already run, so the text is past its end whatever value the
    // constant has.
    run.RunSeconds(HeroManager::kBoughtSeconds);
    EXPECT_FALSE(Shown("BoughtText"));
    Tap("ChangeHero_2");
    Tap("MutiButton");
    EXPECT_TRUE(Shown("BoughtText"));
    // No time is run after the purchase, so only the change of hero can have removed the text, not
    // its timer.
    Tap("ChangeHero_0");
    EXPECT_FALSE(Shown("BoughtText"));
}

TEST_F(HeroRosterTest, ABoughtHeroTakesItsPlaceInTheUnlockedList) {
    // Makes the list 0, 5 before the purchase. Hero 3 must then go between them; simply appending
    // it would give 0, 5, 3 and fail the comparison below.
    GameManager::UpdateHeroUnlock(5);
    GameManager::SetCoin(5000);
    Open(kHeroScene);
    EXPECT_FALSE(Get("Nock5")->activeSelf());
    Tap("ChangeHero_3");
    Tap("MutiButton");
    EXPECT_EQ(UnlockList(), (std::vector<int>{0, 3, 5}));
    EXPECT_EQ(GameManager::Coin(), 5000 - 1500);
    Open(kHeroScene);  // the purchase holds on the next visit
    EXPECT_FALSE(Get("Nock3")->activeSelf());
}

// The button depends on the hero on display: hidden for the active one, MAKE ACTIVE for another
// owned one, BUY for a locked one. Hero 2 is unlocked beforehand, so tapping the button activates
// it without a purchase.
TEST_F(HeroRosterTest, ActivatingHidesTheButtonAndItFollowsTheHeroOnDisplay) {
    GameManager::UpdateHeroUnlock(2);
    Open(kHeroScene);
    Tap("ChangeHero_2");
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(Caption(), "MAKE ACTIVE");
    EXPECT_EQ(Sprite("MutiButton"), "button_green");
    EXPECT_TRUE(Shown("Tavro2"));
    EXPECT_FALSE(Shown("Tavro0"));
    Tap("MutiButton");
    EXPECT_EQ(GameManager::HeroActive(), 2);
    EXPECT_FALSE(ButtonShown());
    Tap("ChangeHero_0");
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(Caption(), "MAKE ACTIVE");
    Tap("ChangeHero_4");
    // Matches only the start of the caption, so the test does not depend on this hero's price.
    EXPECT_EQ(Caption().rfind("BUY ", 0), 0u) << Caption();
    Tap("ChangeHero_2");
    EXPECT_FALSE(ButtonShown());
}

TEST_F(HeroRosterTest, SkillIconsNamesAndEvolutionCaptions) {
    Open(kHeroScene);
    // Levels count from 1 while the labels count from 0: label 0 reads Level 1 and label 6 reads
    // Level 7.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Text("EvolutionFigureText" + std::to_string(i)), "Evolution: Level " + std::to_string(i + 1));
    Tap("ChangeButton");
    EXPECT_TRUE(Shown("SkillHero"));
    EXPECT_FALSE(Shown("InforHero"));
    EXPECT_EQ(Sprite("ChangeButton"), "button_gold");
    const char* hero0[] = {"Brav-Tor", "Double Brav-Tor", "Star Lance", "Veltrano", "Oribo"};
    for (int s = 0; s < 5; ++s) EXPECT_EQ(Text("NameSkill" + std::to_string(s)), hero0[s]);
    Tap("ChangeHero_1");  // three skills
    EXPECT_EQ(Text("NameSkill0"), "Gale Fist");
    EXPECT_EQ(Text("NameSkill2"), "Star Lance");
    EXPECT_EQ(Text("NameSkill4"), "Oribo");  // named whatever the hero has
    // Hero 1 has three skills, so slots 0 to 2 show its own icons and slots 3 and 4 show the lock,
    // even though slot 4 still carries a name.
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(Sprite("IconSkill" + std::to_string(s)), s < 3 ? "hero_1_skill_" + std::to_string(s) : "icon_lock") << s;
    Tap("ChangeButton");
    EXPECT_TRUE(Shown("InforHero"));
    EXPECT_EQ(Sprite("ChangeButton"), "button_blue");
}

// The roster used to name no hero, mark no active one, keep no frame on the chosen portrait,
// and its portraits and INFO/SKILLS made no click.
TEST_F(HeroRosterTest, NamesTheHeroesMarksTheActiveOneAndFramesTheChosenPortrait) {
    GameManager::UpdateHeroUnlock(2);
    Open(kHeroScene);
    for (int i = 0; i < 7; ++i) {
        const std::string& name = heroes()->InforHero->Hero[size_t(i)].NameHero;
        // Needed because an empty name would equal an empty label and let the next check pass.
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(Text("HeroName" + std::to_string(i)), name);
        EXPECT_EQ(Text("DisplayName" + std::to_string(i)), name);
    }
    // Looks at all seven objects with the prefix, so a frame or mark left behind on a previous
    // hero fails as well as a missing one.
    auto shownOnly = [&](const std::string& prefix, int which) {
        for (int i = 0; i < 7; ++i) EXPECT_EQ(Shown(prefix + std::to_string(i)), i == which) << prefix << i;
    };
    shownOnly("SelectFrame", 0);
    shownOnly("ActiveMark", 0);
    shownOnly("DisplayName", 0);
    EXPECT_TRUE(Shown("ActiveText"));
    EXPECT_EQ(Text("ActiveText"), "ACTIVE HERO");

    // Each row starts from the state the row before it left. Tapping hero 2 moves the frame but
    // leaves the mark on 0; the button then moves the mark to 2 and gives way to the label. Heroes
    // 5 and 0 bring the button back, and returning to 2 hides it again.
    struct Step {
        const char* tap;
        int frame, mark;
        bool button;  // the make-active / buy button rather than the ACTIVE HERO label
    } steps[] = {{"ChangeHero_2", 2, 0, true},  {"MutiButton", 2, 2, false}, {"ChangeHero_5", 5, 2, true},
                 {"ChangeHero_0", 0, 2, true},  {"ChangeHero_2", 2, 2, false}};
    for (const Step& st : steps) {
        SCOPED_TRACE(st.tap);
        // Reading the sounds also clears them, so the count below covers this step's tap alone.
        Sounds();
        Tap(st.tap);
        EXPECT_EQ(Count(Sounds(), "ClickButton"), 1);
        shownOnly("SelectFrame", st.frame);
        shownOnly("DisplayName", st.frame);
        shownOnly("ActiveMark", st.mark);
        EXPECT_EQ(ButtonShown(), st.button);
        EXPECT_EQ(Shown("ActiveText"), !st.button);
    }
    Sounds();
    Tap("ChangeHero_2");  // the hero already on display: still a click
    Tap("ChangeButton");
    EXPECT_EQ(Count(Sounds(), "ClickButton"), 2);
}

TEST_F(HeroRosterTest, ThePreviewPlaysASkillEveryThreeSeconds) {
    Open(kHeroScene);
    auto* animator = Script<Animator>("Tavro0");
    // 2.8 s is just short of the three seconds and the further 0.3 s brings it to 3.1 s, so the
    // skill has to start between the two checks.
    run.RunSeconds(2.8);
    EXPECT_EQ(animator->state(), "Idle");
    run.RunSeconds(0.3);
    // Only the prefix is compared, because the preview picks its skill at random.
    EXPECT_EQ(animator->state().rfind("Skill", 0), 0u) << animator->state();
}

// The preview is the hero's own figure, and a skill swaps it for its cast or charge frame.
TEST_F(HeroRosterTest, ThePreviewSkillsShowTheHerosOwnPoseFrames) {
    Open(kHeroScene);
    // Hero 4 is locked on this fresh profile; the preview shows a hero whether or not it is owned.
    heroes()->ChangeHero(4);
    auto* animator = Script<Animator>("Tavro4");
    // Looks the image up again at each call, so every check reads the sprite of that moment.
    const auto body = [this] { return Get("Tavro4/Body")->GetComponent<Image>()->sprite; };
    run.RunFrames(2);
    EXPECT_EQ(body(), "hero_4_figure");
    const struct {
        const char* trigger;
        const char* frame;
    } cases[] = {{"Skill1", "hero_4_figure_cast"}, {"Skill2", "hero_4_figure_cast"}, {"Skill3", "hero_4_figure_charge"}};
    for (const auto& c : cases) {
        // The preview's own random skill may be playing: start each case from the idle stance.
        run.RunUntil([animator] { return animator->state() == "Idle"; }, 200);
        EXPECT_EQ(body(), "hero_4_figure") << c.trigger;
        animator->SetTrigger(c.trigger);
        // Gives the trigger time to change the state and the new pose time to reach the image.
        run.RunFrames(2);
        EXPECT_EQ(body(), c.frame) << c.trigger;
    }
}

TEST_F(HeroRosterTest, BackAndShopButtonsFollowTheRecordedScenes) {
    // Set by hand because the test opens the hero screen directly; this is the scene its back
    // button should lead to.
    GameManager::LastSceneHero = kBattleScene;
    Open(kHeroScene);
    Tap("OpenShop_1");
    ASSERT_TRUE(ReachScene(kShopScene));
    EXPECT_EQ(GameManager::LastSceneShop, kHeroScene);
    EXPECT_TRUE(Shown("StypeShop1"));
    // Both screens name their button BackButton, so this tap leaves the shop and the next one
    // leaves the hero screen. The trip to the shop must not overwrite LastSceneHero, or the last
    // tap would not reach the battle scene.
    Tap("BackButton");
    ASSERT_TRUE(ReachScene(kHeroScene));
    Tap("BackButton");
    EXPECT_TRUE(ReachScene(kBattleScene));
}

}  // namespace
}  // namespace menutest
