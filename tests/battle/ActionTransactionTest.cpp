// The battle's payments are whole actions: a victory's coins and its unlocked level, and a
// revive's price, are written inside one transaction, so a stop in between leaves neither.
#include "BattleFixture.h"

namespace battletest {
namespace {

// Forwards to the fixture's store and notes, for each write, whether a transaction was open.
struct TransactionProbe : KeyValueStore {
    explicit TransactionProbe(KeyValueStore& s) : inner(s) {}
    KeyValueStore& inner;
    int depth = 0, commits = 0, inside = 0, outside = 0;
    void Note() { ++(depth > 0 ? inside : outside); }
    bool HasKey(const std::string& k) const override { return inner.HasKey(k); }
    int32_t GetInt(const std::string& k, int32_t f) const override { return inner.GetInt(k, f); }
    float GetFloat(const std::string& k, float f) const override { return inner.GetFloat(k, f); }
    void SetInt(const std::string& k, int32_t v) override { Note(), inner.SetInt(k, v); }
    void SetFloat(const std::string& k, float v) override { Note(), inner.SetFloat(k, v); }
    void DeleteKey(const std::string& k) override { Note(), inner.DeleteKey(k); }
    void DeleteAll() override { Note(), inner.DeleteAll(); }
    void Begin() override { ++depth; }
    void Commit() override { commits += --depth == 0; }
};

// Fault pinned: a victory wrote its reward, its bonus and the next level as three commits.
TEST_F(BattleFixture, AVictoryAndARevivePayInsideOneTransactionEach) {
    struct Case {
        const char* what;
        std::function<void(BattleFixture&)> act;
        int minWrites;
    };
    const Case cases[] = {
        {"victory with its unlock", [](BattleFixture& f) { f.ui().Victoria(); }, 3},
        {"revive's price", [](BattleFixture& f) { f.ui().GameOver(); f.ui().UseGemButton(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        GameManager::Coin(), GameManager::Gem(), GameManager::LevelUnlock();  // defaults in place
        TransactionProbe probe(store);
        Prefs::Use(&probe);
        c.act(*this);
        Prefs::Use(&store);
        EXPECT_GE(probe.inside, c.minWrites);
        EXPECT_EQ(probe.outside, 0);
        EXPECT_EQ(probe.commits, 1);
        EXPECT_EQ(probe.depth, 0);
    }
}

}  // namespace
}  // namespace battletest
