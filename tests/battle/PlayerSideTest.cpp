// The player's side through the real scene: the pad, finding the hero, transformations, death,
// the defeat panel and revives, and the bean button while the player cannot act.
#include "BattleFixture.h"
#include "platform/RectTransform.h"
#include "battle/Movement.h"
#include "platform/Camera.h"
#include "platform/Graphic.h"
#include "platform/Input.h"

#include <algorithm>
#include <optional>

namespace battletest {
namespace {

using PlayerSide = BattleFixture;

// Canvas pixels of a world point (the camera sits at the origin, 200 px a unit).
PointerEvent At(float wx, float wy) {
    PointerEvent e;
    e.x = 960 + 200 * wx;
    e.y = 540 - 200 * wy;
    return e;
}

TEST_F(PlayerSide, PadNeverSendsTheHeroRightOfXOne) {
    Open();
    auto* pad = Find("Movement")->GetComponent<Movement>();
    enum Kind { Press, Drag, Release };
    struct Case {
        Kind kind;
        float x, y;
        bool moves;
        float targetX;
    } cases[] = {
        {Press, 0.5f, 0.5f, true, 0.5f},  {Press, 1.0f, 0.5f, false, 0}, {Press, 3.0f, 0.5f, false, 0},
        {Drag, 1.0f, 0.5f, true, 1.0f},   {Drag, 3.0f, 1.5f, true, 1.0f}, {Drag, -4.0f, 2.5f, true, -4.0f},
        {Release, 0.99f, 0, true, 0.99f}, {Release, 1.0f, 0, false, 0},
    };
    const Vector3 sentinel(-2, -2, 0);
    for (const Case& c : cases) {
        hero()->target = sentinel;
        const PointerEvent e = At(c.x, c.y);
        if (c.kind == Press) pad->OnPointerDown(e);
        if (c.kind == Drag) pad->OnDrag(e);
        if (c.kind == Release) pad->OnPointerUp(e);
        const Vector3 expected = c.moves ? Vector3(c.targetX, c.y - 1, 0) : sentinel;
        EXPECT_EQ(hero()->target, expected) << "kind " << c.kind << " at x " << c.x;
    }
}

TEST_F(PlayerSide, PadAnswersThroughTheRealInputPath) {
    Open();
    Input::QueuePointer(PointerAction::Down, {560, 640});  // world (-2, -0.5)
    Frames(1);
    EXPECT_EQ(hero()->target, Vector3(-2, -1.5f, 0));
    Input::QueuePointer(PointerAction::Move, {1760, 640});  // world x 4: slides along x = 1
    Frames(1);
    EXPECT_EQ(hero()->target, Vector3(1, -1.5f, 0));
    Input::QueuePointer(PointerAction::Up, {1760, 640});  // released on the bosses' side: ignored
    Frames(1);
    EXPECT_EQ(hero()->target, Vector3(1, -1.5f, 0));
}

TEST_F(PlayerSide, TheActiveHeroIsFoundInTheUnlockedListOrTheFirstFights) {
    struct Case {
        std::vector<int> unlocked;
        int active, hero, order;
    } cases[] = {{{0, 2, 5}, 2, 2, 1}, {{0, 2, 5}, 5, 5, 2}, {{0, 2, 5}, 3, 0, 0}, {{1, 4}, 6, 1, 0}};
    for (const Case& c : cases) {
        Open({c.unlocked, c.active});
        EXPECT_EQ(hero()->idHero, c.hero) << "active " << c.active;
        EXPECT_EQ(player().OrderHeroActive, c.order);
    }
}

TEST_F(PlayerSide, HeroWalksInFromTheCreatePositionToTheStartPosition) {
    Open();
    EXPECT_LT(hero()->gameObject->position().x, -5.0f);
    Seconds(4);
    EXPECT_EQ(hero()->gameObject->position(), Vector3(-3, -1.5f, 0));
    EXPECT_EQ(player().GetPossitionHero(), Vector3(-3, -0.5f, 0));
    EXPECT_EQ(ui().NameText->text, "Kaito");
    EXPECT_EQ(battle().HPLive, 1000);
}

TEST_F(PlayerSide, TransformationsClimbTheListAndStopAtItsEnd) {
    Open({{0, 2, 5}, 2});
    Seconds(4);
    const Vector3 spot = hero()->gameObject->position();
    Press("ZorvanButton");
    EXPECT_TRUE(player().ZorvanUpgrade);
    EXPECT_FALSE(player().isLive);
    EXPECT_TRUE(Shown("Upgrade"));
    EXPECT_TRUE(hero()->checkShield);
    // While transforming the pad and the skills do nothing.
    player().ControlMovement(Vector3(0, 0, 0));
    EXPECT_EQ(hero()->target, spot);
    const int ki = battle().KILive;
    Press("CastSkill_0");
    EXPECT_EQ(battle().KILive, ki);
    Press("ZorvanButton");  // already transforming
    EXPECT_EQ(Played("UpgradeHero"), 1);

    Seconds(1.4);
    EXPECT_EQ(hero()->idHero, 2);
    Seconds(0.2);
    ASSERT_TRUE(hero());
    EXPECT_EQ(hero()->idHero, 5);
    EXPECT_EQ(hero()->gameObject->position(), spot);
    EXPECT_TRUE(player().isLive);
    EXPECT_FALSE(player().ZorvanUpgrade);
    EXPECT_FALSE(Shown("Upgrade"));
    EXPECT_EQ(battle().HP, 4300);
    EXPECT_EQ(battle().HPLive, 4300);
    EXPECT_TRUE(hero()->checkShield);
    Seconds(4.9);
    EXPECT_FALSE(hero()->checkShield);

    Tavro* last = hero();
    Press("ZorvanButton");  // hero 5 is the last of the list
    EXPECT_FALSE(player().ZorvanUpgrade);
    Seconds(2);
    EXPECT_EQ(hero(), last);
    EXPECT_EQ(Played("UpgradeHero"), 1);
    EXPECT_EQ(GameManager::HeroActive(), 2);
}

TEST_F(PlayerSide, TheHighestUnlockedHeroCannotTransform) {
    Open({{0, 2, 5}, 5});
    Press("ZorvanButton");
    EXPECT_FALSE(player().ZorvanUpgrade);
    EXPECT_TRUE(player().isLive);
}

// Kills the hero and waits for the defeat panel.
void Die(BattleFixture& f) {
    f.player().UpdateHP(f.battle().HPLive);  // exactly to 0
    f.Seconds(1.6);
}

TEST_F(PlayerSide, DefeatPanelOpensAfterOneAndAHalfSecondsOfGameTimeAndStopsTheGame) {
    Open();
    Seconds(1);
    player().UpdateHP(battle().HPLive);
    EXPECT_FALSE(player().isLive);
    EXPECT_FALSE(hero());
    EXPECT_EQ(Played("Die"), 1);
    EXPECT_EQ(LiveCount("explosion_2"), 1u);
    Seconds(1.4);
    EXPECT_FALSE(Shown("Lose"));
    EXPECT_EQ(Time::timeScale, 1);
    Seconds(0.2);
    EXPECT_TRUE(Shown("Lose"));
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_EQ(ui().GemUseText->text, "-1");
}

TEST_F(PlayerSide, RevivesCostOneTwoThreeGemsAndBringTheHeroBackShielded) {
    Open();
    struct Case {
        int gemsBefore, price;
    } cases[] = {{15, 1}, {14, 2}, {3, 3}};
    for (const Case& c : cases) {
        GameManager::SetGem(c.gemsBefore);
        Die(*this);
        EXPECT_EQ(ui().GemUseText->text, "-" + std::to_string(c.price));
        Press("UseGemButton");
        EXPECT_EQ(GameManager::Gem(), c.gemsBefore - c.price);
        EXPECT_EQ(ui().GemText->text, std::to_string(c.gemsBefore - c.price));
        EXPECT_EQ(Time::timeScale, 1);
        EXPECT_FALSE(Shown("Lose"));
        ASSERT_TRUE(hero());
        EXPECT_TRUE(hero()->checkShield);
        EXPECT_EQ(hero()->target, Vector3(-3, -1.5f, 0));
        Frames(2);
        EXPECT_EQ(battle().HPLive, 1000);
    }
    Die(*this);  // no gems left for the fourth
    EXPECT_EQ(ui().GemUseText->text, "-4");
    Press("UseGemButton");
    EXPECT_TRUE(Shown("Lose"));
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_FALSE(hero());
}

TEST_F(PlayerSide, ARevivalAfterTransformationsBringsBackTheHeroThatDied) {
    Open({{0, 2, 5}, 2});
    Press("ZorvanButton");
    Seconds(1.6);
    Die(*this);
    Press("UseGemButton");
    ASSERT_TRUE(hero());
    EXPECT_EQ(hero()->idHero, 5);
    EXPECT_LT(hero()->gameObject->position().x, -5.0f);
    Seconds(4);
    EXPECT_EQ(hero()->gameObject->position(), Vector3(-3, -1.5f, 0));
}

// A death while transforming used to leave ZorvanUpgrade set and the aura shown, so no later
// transformation was ever allowed.
TEST_F(PlayerSide, ADeathDuringATransformationCancelsIt) {
    Open({{0, 1}, 0});
    Press("ZorvanButton");
    Seconds(0.5);
    player().UpdateHP(battle().HPLive + 10);
    EXPECT_FALSE(player().ZorvanUpgrade);
    EXPECT_FALSE(Shown("Upgrade"));
    Seconds(1.6);
    EXPECT_TRUE(Shown("Lose"));
    Press("UseGemButton");
    ASSERT_TRUE(hero());
    EXPECT_EQ(hero()->idHero, 0);
    Frames(2);
    Press("ZorvanButton");
    EXPECT_TRUE(player().ZorvanUpgrade);
    Seconds(1.6);
    EXPECT_EQ(hero()->idHero, 1);
}

// The bean used to be spent while the hero was dead or transforming, for a refill that was lost.
TEST_F(PlayerSide, TheBeanButtonSpendsNoBeanWhileThePlayerCannotAct) {
    Open({{0, 1}, 0});
    const int beans = GameManager::Bean();
    Die(*this);
    Press("UseBeanButton");
    EXPECT_EQ(GameManager::Bean(), beans);
    Press("UseGemButton");
    Frames(2);
    Press("ZorvanButton");
    Press("UseBeanButton");
    EXPECT_EQ(GameManager::Bean(), beans);
    EXPECT_EQ(Played("ClickButton"), 4);  // the two bean presses still click
    Seconds(1.6);
    player().UpdateHP(500);
    Press("UseBeanButton");
    EXPECT_EQ(GameManager::Bean(), beans - 1);
    EXPECT_EQ(ui().BeanText->text, std::to_string(beans - 1));
    EXPECT_EQ(LiveCount("Heal"), 1u);
}

// Pins the hero leaving the screen: holding Up took it off the top of the view, where it kept
// fighting. Whatever moves it (keys held, the pad's target, anything that sets it), the whole
// figure stays inside what the camera shows, also when the view is larger, and goes as far as
// that allows (less the HUD, which has a test of its own).
TEST_F(PlayerSide, TheHeroStaysInsideTheVisibleBattleArea) {
    struct Case {
        const char* what;
        std::optional<Key> key;
        Vector3 target;  // when no key: a target set directly
        float view;      // the camera's half height
    } cases[] = {
        {"Up held", Key::Up, {}, 2.7f},
        {"Down held", Key::Down, {}, 2.7f},
        {"Left held", Key::Left, {}, 2.7f},
        {"Up held in a larger view", Key::Up, {}, 3.6f},
        {"a target far above and left", std::nullopt, {-20, 20, 0}, 2.7f},
        {"a target far below", std::nullopt, {0, -20, 0}, 3.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        Camera::main->orthographicSize = c.view;
        Seconds(2);  // walked in
        if (c.key) Input::QueueKey(*c.key, true);
        else player().ControlMovement(c.target);
        Seconds(6);
        if (c.key) Input::QueueKey(*c.key, false);
        Frames(1);
        const Vector3 lo = Camera::main->ScreenToWorldPoint({0, float(Screen::height), 0});
        const Vector3 hi = Camera::main->ScreenToWorldPoint({float(Screen::width), 0, 0});
        const Vector3 p = hero()->gameObject->position();
        const float half = hero()->BodySize.x / 2, centre = hero()->BodyCentreY;
        EXPECT_GE(p.x - half, lo.x - 1e-3f);
        EXPECT_LE(p.x + half, hi.x + 1e-3f);
        EXPECT_GE(p.y + centre - half, lo.y - 1e-3f);
        EXPECT_LE(p.y + centre + half, hi.y + 1e-3f);
        // It got to the edge it was sent to: the limit is the view, or the HUD standing in the
        // hero's column at the top or the bottom, not something short of them.
        float top = hi.y, bottom = lo.y;
        for (const ::Battle::HudBox& h : battle().hudBoxes) {
            if (p.x + half <= h.left || p.x - half >= h.right) continue;
            if (h.bottom > 0) top = std::min(top, h.bottom);
            else if (h.top < 0) bottom = std::max(bottom, h.top);
        }
        const float gap = std::min({p.x - half - lo.x, hi.x - p.x - half, p.y + centre - half - bottom, top - p.y - centre - half});
        EXPECT_LT(gap, 0.05f);
    }
}

// Pins the hero under the HUD: held up it went behind the HP and KI panel with only its legs
// showing and its beams starting from behind it. At every shape, held toward each corner of its
// side, its figure stays clear of every widget drawn on the HUD's canvas.
TEST_F(PlayerSide, TheHerosFigureNeverGoesUnderTheHud) {
    struct Direction {
        const char* what;
        std::vector<Key> keys;
    } directions[] = {{"up", {Key::Up}}, {"up and left", {Key::Up, Key::Left}}, {"down and left", {Key::Down, Key::Left}},
                      {"down", {Key::Down}}, {"up and right", {Key::Up, Key::Right}}};
    for (int width : {1440, 1920, 2340, 2520}) {
        Screen::SetWindow(width, 1080);
        for (const Direction& d : directions) {
            SCOPED_TRACE(std::to_string(width) + " wide, held " + d.what);
            Open();
            Seconds(2);  // walked in
            for (Key k : d.keys) Input::QueueKey(k, true);
            Seconds(4);
            for (Key k : d.keys) Input::QueueKey(k, false);
            Frames(1);
            const Vector3 p = hero()->gameObject->position();
            const float half = hero()->BodySize.x / 2, centre = hero()->BodyCentreY;
            const float figure[4] = {p.x - half, p.y + centre - half, p.x + half, p.y + centre + half};
            Object* canvas = Find("Canvas");
            ASSERT_NE(canvas, nullptr);
            for (Object* w : canvas->children()) {
                if (!w->activeInHierarchy() || (!w->GetComponent<Image>() && !w->GetComponent<Label>())) continue;
                if (w->name == "Movement" || w->name == "PadRing" || w->name == "PadKnob" || w->name == "KeyHelp") continue;
                const Rect r = RectTransform::ScreenRectOf(w);
                const Vector3 a = Camera::main->ScreenToWorldPoint({r.x, r.y + r.h, 0});
                const Vector3 b = Camera::main->ScreenToWorldPoint({r.x + r.w, r.y, 0});
                const float across = std::min(figure[2], b.x) - std::max(figure[0], a.x);
                const float up = std::min(figure[3], b.y) - std::max(figure[1], a.y);
                EXPECT_FALSE(across > 0.01f && up > 0.01f) << "the figure is under " << w->name;
            }
        }
    }
    Screen::Reset();
}

}  // namespace
}  // namespace battletest
