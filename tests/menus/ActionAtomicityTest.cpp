// One player action is one transaction: the game is stopped before each K-th write inside an
// action, for every K, and the profile file then holds the state from just before the action
// or from just after it, never a mix, with the unlocked-hero list agreeing with its flags.
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <map>

#include "MenuFixture.h"
#include "menus/FreeManager.h"
#include "menus/HeroManager.h"
#include "menus/RewardDaily.h"
#include "menus/ShopManager.h"
#include "menus/SpinManager.h"
#include "platform/SqliteStore.h"

namespace menutest {
namespace {

namespace fs = std::filesystem;
using FileValues = std::map<std::string, double>;

// Forwards to the real profile file; at the K-th write of an armed action the game "dies":
// that write and all after it never reach the file.
struct DyingStore : KeyValueStore {
    explicit DyingStore(SqliteStore& s) : inner(s) {}
    SqliteStore& inner;
    bool armed = false, dead = false;
    int killAt = INT_MAX, writes = 0;

    bool Alive() {
        if (dead) return false;
        if (armed && ++writes == killAt) {
            inner.Abandon();
            dead = true;
        }
        return !dead;
    }
    bool HasKey(const std::string& k) const override { return inner.HasKey(k); }
    int32_t GetInt(const std::string& k, int32_t f) const override { return inner.GetInt(k, f); }
    float GetFloat(const std::string& k, float f) const override { return inner.GetFloat(k, f); }
    void SetInt(const std::string& k, int32_t v) override { if (Alive()) inner.SetInt(k, v); }
    void SetFloat(const std::string& k, float v) override { if (Alive()) inner.SetFloat(k, v); }
    void DeleteKey(const std::string& k) override { if (Alive()) inner.DeleteKey(k); }
    void DeleteAll() override { if (Alive()) inner.DeleteAll(); }
    void Begin() override { inner.Begin(); }
    void Commit() override { inner.Commit(); }
};

FileValues ReadFile(const std::string& path) {
    FileValues v;
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            v[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_double(st, 1);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return v;
}

std::string Show(const FileValues& v) {
    std::string s;
    for (const auto& [k, x] : v) s += k + "=" + std::to_string(x) + " ";
    return s;
}

// The unlocked-hero list and the per-hero flags tell the same story.
std::string HeroListBroken(const FileValues& v) {
    auto at = [&](const std::string& k, double d) { return v.count(k) ? v.at(k) : d; };
    const int n = int(at("NumberHeroUnlock", 1));
    std::set<int> listed;
    for (int i = 0; i < n; ++i) {
        const int id = int(at("IdHeroUnlock" + std::to_string(i), 0));
        if (!listed.insert(id).second) return "hero " + std::to_string(id) + " listed twice";
    }
    for (int id = 0; id < 7; ++id) {
        const bool flag = at("UnlockHero" + std::to_string(id), id == 0 ? 1 : 0) == 1;
        if (flag != (listed.count(id) == 1)) return "hero " + std::to_string(id) + " flag disagrees with the list";
    }
    return "";
}

template <class T>
T* Find(Engine& engine) {
    for (const auto& o : engine.objects())
        if (!o->removed())
            if (T* t = o->GetComponent<T>()) return t;
    throw std::runtime_error("no such script in the scene");
}

// A rewarded video that completes only when the test says so.
std::function<void()> heldVideo;
void HoldVideo(MenuTest& t) {
    t.videos = [](std::function<void()> complete, std::function<void()>) { heldVideo = complete; };
}

struct Action {
    const char* name;
    std::function<void(MenuTest&)> prepare;  // writes of its own are not part of the action
    std::function<void(MenuTest&)> act;
};

std::vector<Action> Actions() {
    return {
        {"daily claim", [](MenuTest& t) { t.Open(kHomeScene); },
         [](MenuTest& t) { Find<RewardDaily>(t.engine)->ButtonComfirm(); }},
        {"hero purchase with its unlock list",
         [](MenuTest& t) {
             t.ClaimedToday();
             GameManager::UpdateHeroUnlock(4);  // a list of 0, 4: the new id must move down
             GameManager::SetCoin(5000);
             t.Open(kHeroScene);
             t.Tap("ChangeHero_2");
         },
         [](MenuTest& t) { Find<HeroManager>(t.engine)->MutiButton(); }},
        {"free gift video done",
         [](MenuTest& t) {
             t.ClaimedToday();
             t.Open(kHomeScene);
             t.VideosComplete();
         },
         [](MenuTest& t) { Find<FreeManager>(t.engine)->FreeButton(1); }},
        {"free gift payment",
         [](MenuTest& t) {
             t.ClaimedToday();
             t.Open(kHomeScene);
             t.VideosComplete();
             Find<FreeManager>(t.engine)->FreeButton(2);
         },
         [](MenuTest& t) { Find<FreeManager>(t.engine)->ConfirmButton(); }},
        {"gift paid without its popup",
         [](MenuTest& t) {
             t.ClaimedToday();
             t.Open(kHomeScene);
             HoldVideo(t);
             Find<FreeManager>(t.engine)->FreeButton(0);
             t.Open(kLevelScene);  // the video completes after its screen has gone
         },
         [](MenuTest&) { heldVideo(); }},
        {"shop video done",
         [](MenuTest& t) {
             t.Open(kShopScene);
             t.VideosComplete();
         },
         [](MenuTest& t) { Find<ShopManager>(t.engine)->VideoButton(0); }},
        {"shop payment",
         [](MenuTest& t) {
             t.Open(kShopScene);
             t.VideosComplete();
             Find<ShopManager>(t.engine)->VideoButton(1);
         },
         [](MenuTest& t) { Find<ShopManager>(t.engine)->ConfirmVideoButton(); }},
        {"shop offer paid without its popup",
         [](MenuTest& t) {
             t.Open(kShopScene);
             HoldVideo(t);
             Find<ShopManager>(t.engine)->VideoButton(2);
             t.Open(kLevelScene);
         },
         [](MenuTest&) { heldVideo(); }},
        {"spin throw using the last turn",
         [](MenuTest& t) {
             t.ClaimedToday();
             t.Open(kHomeScene);
             Find<SpinManager>(t.engine)->MouseDownPlay();
         },
         [](MenuTest& t) { Find<SpinManager>(t.engine)->MouseUpPlay(); }},
        {"spin payout of extra turns",
         [](MenuTest& t) {
             t.ClaimedToday();
             t.Open(kHomeScene);
             SpinManager* spin = Find<SpinManager>(t.engine);
             spin->MouseDownPlay();
             spin->MouseUpPlay();  // turns used up: the video turn is on offer
             t.run.RunUntil([&] { return t.Shown("SpinObject/Reward"); }, 1200);
             for (int g = 0; g < SpinManager::kSegments; ++g)
                 if (spin->idReward[size_t(g)] == 3) spin->idGift = g;
         },
         [](MenuTest& t) { Find<SpinManager>(t.engine)->ConfirmButton(); }},
    };
}

struct ActionAtomicityTest : MenuTest {
    std::string dir;
    ActionAtomicityTest() {
        char tmpl[] = "/tmp/kiclash-action-XXXXXX";
        dir = mkdtemp(tmpl);
    }
    ~ActionAtomicityTest() override {
        profile.Use(store);
        fs::remove_all(dir);
    }

    // One run of the action on a fresh profile; the file before and after, and the writes made.
    struct Run {
        FileValues before, after;
        int writes = 0;
    };
    Run Once(const Action& a, int killAt, int round) {
        const std::string path = dir + "/p" + std::to_string(round) + ".db";
        std::string error;
        auto file = SqliteStore::Open(path, &error);
        EXPECT_TRUE(file) << error;
        DyingStore dying(*file);
        profile.Use(dying);
        Random::Seed(7);
        Clock::Set({2026, 3, 5, 10, 0, 0});
        a.prepare(*this);
        Run r;
        r.before = ReadFile(path);
        dying.killAt = killAt;
        dying.armed = true;
        a.act(*this);
        dying.armed = false;
        r.writes = dying.writes;
        engine.scenes().LoadScene(kLevelScene);  // off the action's screen before the store goes
        run.RunFrames(2);
        profile.Use(store);
        videos = nullptr;
        file.reset();
        r.after = ReadFile(path);
        return r;
    }
};

// Fault pinned: a daily claim stopped after its coin write paid again at the next start, and
// a purchase stopped inside kept the coins with the hero unlocked, or left the list [0,2,2].
TEST_F(ActionAtomicityTest, AnActionStoppedBeforeAnyOfItsWritesLeavesNoPartOfIt) {
    int round = 0;
    for (const Action& a : Actions()) {
        SCOPED_TRACE(a.name);
        const Run whole = Once(a, INT_MAX, round++);
        ASSERT_GE(whole.writes, 1);
        ASSERT_NE(whole.before, whole.after) << "the action changed nothing";
        EXPECT_EQ(HeroListBroken(whole.after), "");
        for (int k = 1; k <= whole.writes; ++k) {
            SCOPED_TRACE("stopped before write " + std::to_string(k) + " of " + std::to_string(whole.writes));
            const Run cut = Once(a, k, round++);
            EXPECT_EQ(cut.before, whole.before) << "the runs repeat";
            EXPECT_TRUE(cut.after == cut.before || cut.after == whole.after)
                << "neither before nor after the action:\n  got    " << Show(cut.after) << "\n  before "
                << Show(cut.before) << "\n  after  " << Show(whole.after);
            EXPECT_EQ(HeroListBroken(cut.after), "");
            for (const char* key : {"Coin", "Gem", "Bean"}) EXPECT_GE(cut.after.count(key) ? cut.after.at(key) : 0, 0) << key;
        }
    }
}

}  // namespace
}  // namespace menutest
