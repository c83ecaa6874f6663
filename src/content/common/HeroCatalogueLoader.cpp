// Hero catalogue loader. Sections: bounds, one skill, one hero, the file.
#include "content/common/HeroCatalogueLoader.h"

#include <fstream>
#include <sstream>

#include "content/common/TemplateLibrary.h"
#include "platform/JsonReader.h"
#include "platform/SpriteCatalog.h"

namespace content {
namespace {

using nlohmann::json;

// Bounds on what a hero may be: far above the shipped heroes, low enough that HP and KI refills,
// damage sums and prices stay inside int32 wherever the game adds them up. Below: where less
// breaks the fight.
constexpr int32_t kMaxFigure = 10'000'000;     // HP, KI, Power
constexpr int32_t kMinPower = 20;              // the least that gives every skill a damage of 1
constexpr int32_t kMaxPrice = 1'000'000'000;   // coins
constexpr int32_t kMaxEvolution = 1000;
constexpr size_t kMaxName = 64;
constexpr size_t kMaxSkills = 16;
constexpr size_t kMaxHeroes = 1000;
constexpr float kMinSpeed = 0.001f;            // world units a frame: at 0 the hero never moves
constexpr float kMaxSpeed = 1000;

// Reads a sprite name and checks it against SpriteCatalog, so an unknown name fails while loading
// and not when the sprite is drawn. On a fault out may already hold the bad name; the caller then
// drops the whole catalogue.
bool Sprite(JsonReader& r, const json& object, const std::string& path, const char* key, std::string& out) {
    if (!r.String(object, path, key, 1, kMaxName, out)) return false;
    if (!SpriteCatalog::Has(out))
        return r.Fail(JsonReader::Member(path, key), "a sprite name, found unknown sprite \"" + out + "\"");
    return true;
}

// The slot, the skill's index in its hero's list, decides which script the template must carry.
// TemplateLibrary must be filled before this runs, or the names would be reported as unknown.
bool ReadSkill(JsonReader& r, const json& v, const std::string& path, size_t slot, InforSkill& skill) {
    if (!r.IsObject(v, path)) return false;
    if (!r.String(v, path, "Name", 0, kMaxName, skill.Name)) return false;
    if (!Sprite(r, v, path, "IconShow", skill.IconShow)) return false;
    if (!Sprite(r, v, path, "IconUse", skill.IconUse)) return false;
    std::string name;
    if (!r.String(v, path, "Skill", 1, kMaxName, name)) return false;
    const TemplateEntry* entry = TemplateLibrary::Entry(name);
    const std::string script = SkillScriptOfSlot(slot);
    const std::string at = JsonReader::Member(path, "Skill");
    if (!entry) {
        const std::string what = script.empty() ? "a template name" : "a template carrying " + script;
        return r.Fail(at, what + ", found unknown template \"" + name + "\"");
    }
    // The fighter writes this script's Damage right after creating the shot.
    if (!script.empty() && entry->script != script)
        return r.Fail(at, "a template carrying " + script + " for skill " + std::to_string(slot) + ", found \"" + name +
                              "\" carrying " + (entry->script.empty() ? std::string("no script") : entry->script));
    // Keeps the address of the library's own template, so that entry must stay in place for as
    // long as the catalogue is used.
    skill.Skill = &entry->tmpl;
    return true;
}

// Returns false at the first bad field with the fault held in r, leaving hero half filled.
// ParseHeroCatalogue then returns nothing at all, so a partial hero does not get out.
bool ReadHero(JsonReader& r, const json& v, const std::string& path, HeroInfor& hero) {
    if (!r.IsObject(v, path)) return false;
    if (!r.String(v, path, "NameHero", 0, kMaxName, hero.NameHero)) return false;
    if (!r.Int(v, path, "HP", 1, kMaxFigure, hero.HP)) return false;
    if (!r.Int(v, path, "KI", 0, kMaxFigure, hero.KI)) return false;
    if (!r.Int(v, path, "Power", kMinPower, kMaxFigure, hero.Power)) return false;
    if (!r.Int(v, path, "Evolutionl", 0, kMaxEvolution, hero.Evolutionl)) return false;
    if (!r.Int(v, path, "Price", 0, kMaxPrice, hero.Price)) return false;
    if (!r.Float(v, path, "Speed", kMinSpeed, kMaxSpeed, hero.Speed)) return false;
    if (!Sprite(r, v, path, "Icon", hero.Icon)) return false;
    const json* skills = r.Array(v, path, "inforSkill", 0, kMaxSkills, "skills");
    if (!skills) return false;
    // A hero without skills is allowed: it fights with all five skill buttons locked.
    hero.inforSkill.resize(skills->size());
    // k is both the array index and the skill slot: the third entry of hero 2 is reported as
    // $.heroes[2].inforSkill[2] and must carry SkillLaser.
    for (size_t k = 0; k < skills->size(); ++k)
        if (!ReadSkill(r, (*skills)[k], JsonReader::Index(JsonReader::Member(path, "inforSkill"), k), k, hero.inforSkill[k]))
            return false;
    return true;
}

}  // namespace

// Slots 0 and 1 share a case. The empty string from slot 5 on tells ReadSkill to accept any
// template the library knows.
std::string SkillScriptOfSlot(size_t slot) {
    switch (slot) {
        case 0:
        case 1: return "SkillSingleHero";
        case 2: return "SkillLaser";
        case 3: return "SkillTargetHero";
        case 4: return "SkillSingleTargetHero";
        default: return "";
    }
}

std::optional<InformationHero> ParseHeroCatalogue(const std::string& text, const std::string& fileName,
                                                  std::string& error) {
    JsonReader r(fileName);
    json root;
    const json* heroes = nullptr;
    // Each step runs only if the one before it succeeded, so heroes stays null after a parse error
    // or a root that is not an object.
    if (r.Parse(text, root) && r.IsObject(root, "$")) heroes = r.Array(root, "$", "heroes", 0, kMaxHeroes, "heroes");
    if (heroes && heroes->empty()) r.Fail("$.heroes", "at least one hero (hero 0 is every player's first)");
    InformationHero catalogue;
    if (r.ok()) {
        catalogue.Hero.resize(heroes->size());
        // ReadHero's result is not needed: the fault sits in r, and r.ok() ends the loop before
        // the next hero.
        for (size_t i = 0; i < heroes->size() && r.ok(); ++i)
            ReadHero(r, (*heroes)[i], JsonReader::Index("$.heroes", i), catalogue.Hero[i]);
    }
    if (!r.ok()) {
        error = r.error();
        return std::nullopt;
    }
    error.clear();
    return catalogue;
}

std::optional<InformationHero> LoadHeroCatalogue(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the hero catalogue";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseHeroCatalogue(text.str(), path, error);
}

namespace {
// The one catalogue of the process, empty until SetHeroCatalogue. As a local static it is built on
// first use, so the order of static initialisation does not matter.
std::optional<InformationHero>& Loaded() {
    static std::optional<InformationHero> catalogue;
    return catalogue;
}
}  // namespace

// Points into the stored optional. A later SetHeroCatalogue replaces the contents, so references
// to single heroes must not be kept across it.
const InformationHero* HeroCatalogue() { return Loaded() ? &*Loaded() : nullptr; }
void SetHeroCatalogue(InformationHero catalogue) { Loaded() = std::move(catalogue); }

}  // namespace content
