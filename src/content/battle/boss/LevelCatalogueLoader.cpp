/*
 * Builds the level catalogue from JSON by descending from levels to waves to boss entries, each
 * helper filling one object that its caller appends once it has been read completely. The order in
 * the file is kept throughout. The number of boss templates is handed all the way down, so that an
 * entry can only name a template that exists; the boss catalogue therefore has to be loaded first.
 * The first fault ends the load and its text is returned.
 */
#include "content/battle/boss/LevelCatalogueLoader.h"

#include <limits>

#include "platform/JsonReader.h"

namespace content {

using nlohmann::json;

namespace {

constexpr size_t kMaxBossesInWave = 20;
constexpr size_t kMaxWaves = 100;
constexpr size_t kMaxLevels = 10000;
// Even a boss with 1 HP taking a hit of this size stays near -100,000,000, well inside int32.
constexpr int32_t kMaxPower = 100'000'000;
constexpr int32_t kMaxHP = 1'000'000'000;  // a boss: HP minus any hit stays far inside int32

bool ReadStyle(JsonReader& r, const json& wave, const std::string& path, StypeBoss& out) {
    std::string at = JsonReader::Member(path, "stypeboss");
    auto it = wave.find("stypeboss");
    const char* want = "\"None\", \"All\", 0 or 1";
    if (it == wave.end()) return r.Fail(at, std::string(want) + ", found nothing");
    // Comparing JSON values of different kinds yields false instead of throwing, so the text and
    // number forms can be tested side by side. The spelling must match exactly: "all" is refused,
    // and so is true, which does not equal 1.
    if (*it == "None" || *it == 0) out = StypeBoss::None;
    else if (*it == "All" || *it == 1) out = StypeBoss::All;
    else return r.Fail(at, std::string(want) + ", found " + JsonReader::Quote(*it));
    return true;
}

bool ReadEntry(JsonReader& r, const json& e, const std::string& path, int bossTemplates, InforBossWave& out) {
    if (!r.IsObject(e, path)) return false;
    // Without templates the range below would run from 0 to -1, so this case is reported
    // separately.
    if (bossTemplates <= 0) return r.Fail(JsonReader::Member(path, "IdBoss"), "an index into the boss templates, which are none");
    // With 5 templates IdBoss may be 0 to 4. Power may be 0, but HeardPoint starts at 1, so no
    // boss enters without health.
    return r.Int(e, path, "IdBoss", 0, bossTemplates - 1, out.IdBoss) && r.Int(e, path, "Power", 0, kMaxPower, out.Power) &&
           r.Int(e, path, "HeardPoint", 1, kMaxHP, out.HeardPoint);
}

bool ReadWave(JsonReader& r, const json& item, const std::string& path, int bossTemplates, InforWave& out) {
    if (!r.IsObject(item, path)) return false;
    // An array item is a wrapper: the style and the boss list sit one step down, in its "Wave"
    // object, and the fault paths include that step.
    const json* wave = r.Object(item, path, "Wave");
    if (!wave) return false;
    std::string at = JsonReader::Member(path, "Wave");
    if (!ReadStyle(r, *wave, at, out.Wave.stypeboss)) return false;
    const json* bosses = r.Array(*wave, at, "BossWave", 1, kMaxBossesInWave, "boss entries");
    if (!bosses) return false;
    for (size_t i = 0; i < bosses->size(); ++i) {
        InforBossWave entry;
        if (!ReadEntry(r, (*bosses)[i], JsonReader::Index(at + ".BossWave", i), bossTemplates, entry)) return false;
        out.Wave.BossWave.push_back(entry);
    }
    return true;
}

bool ReadLevel(JsonReader& r, const json& level, const std::string& path, int bossTemplates, InforBossLevel& out) {
    if (!r.IsObject(level, path)) return false;
    const json* waves = r.Array(level, path, "NumberWawe", 1, kMaxWaves, "waves");
    if (!waves) return false;
    for (size_t i = 0; i < waves->size(); ++i) {
        InforWave wave;
        if (!ReadWave(r, (*waves)[i], JsonReader::Index(path + ".NumberWawe", i), bossTemplates, wave)) return false;
        // Reached only after the whole wave was read, so a faulty wave is not added in part.
        out.NumberWawe.push_back(std::move(wave));
    }
    return true;
}

}  // namespace

std::string LoadLevelCatalogue(const std::string& text, const std::string& file, int bossTemplates, int levelsOnMap,
                               InformationBossLevel& out) {
    // Drops earlier content. After a fault the levels read so far remain in out, so the returned
    // text decides whether it may be used.
    out = {};
    JsonReader r(file);
    json doc;
    if (!r.Parse(text, doc)) return r.error();
    if (!r.IsObject(doc, "$")) return r.error();
    const json* levels = r.Array(doc, "$", "BossLevel", 1, kMaxLevels, "levels");
    if (!levels) return r.error();
    // Only too few levels are an error; extra ones are loaded as well, up to kMaxLevels. The cast
    // expects levelsOnMap to be zero or more, since a negative count would become huge and fail
    // here.
    if (levels->size() < size_t(levelsOnMap)) {
        r.Fail("$.BossLevel", std::to_string(levelsOnMap) + " levels, one for every level of the map, found " +
                                  std::to_string(levels->size()));
        return r.error();
    }
    for (size_t i = 0; i < levels->size(); ++i) {
        InforBossLevel level;
        if (!ReadLevel(r, (*levels)[i], JsonReader::Index("$.BossLevel", i), bossTemplates, level)) return r.error();
        out.BossLevel.push_back(std::move(level));
    }
    return "";
}

}  // namespace content
