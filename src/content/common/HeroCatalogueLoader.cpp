// Hero catalogue loader. Sections: checks of one value, one skill, one hero, the file.
#include "content/common/HeroCatalogueLoader.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/common/TemplateLibrary.h"
#include "platform/JsonLimits.h"
#include "platform/SpriteCatalog.h"

namespace content {
namespace {

using nlohmann::json;

std::string Quote(const json& v) { return JsonLimits::Quote(v); }

// Bounds on what a hero may be: far above the shipped heroes, low enough that HP and KI refills,
// damage sums and prices stay inside int32 wherever the game adds them up.
constexpr int32_t kMaxFigure = 10'000'000;     // HP, KI, Power
constexpr int32_t kMaxPrice = 1'000'000'000;   // coins
constexpr int32_t kMaxEvolution = 1000;
constexpr size_t kMaxName = 64;
constexpr size_t kMaxSkills = 16;
constexpr float kMaxSpeed = 1000;

// The first fault found; every check stops at the first one.
struct Checker {
    std::string file;
    std::string error;

    bool Fail(const std::string& path, const std::string& expected) {
        error = file + ": " + path + ": expected " + expected;
        return false;
    }

    const json* Field(const json& object, const std::string& path, const char* key, const char* expected) {
        auto it = object.find(key);
        if (it == object.end()) {
            Fail(path + "." + key, std::string(expected) + ", but the field is missing");
            return nullptr;
        }
        return &*it;
    }

    bool String(const json& object, const std::string& path, const char* key, std::string& out) {
        const json* v = Field(object, path, key, "a string");
        if (!v) return false;
        if (!v->is_string()) return Fail(path + "." + key, "a string, found " + Quote(*v));
        if (v->get_ref<const std::string&>().size() > kMaxName)
            return Fail(path + "." + key, "a string of at most " + std::to_string(kMaxName) + " characters, found " + Quote(*v));
        out = v->get<std::string>();
        return true;
    }

    bool Int(const json& object, const std::string& path, const char* key, int32_t minimum, int32_t maximum,
             int32_t& out) {
        const std::string expected =
            "an integer of at least " + std::to_string(minimum) + " and at most " + std::to_string(maximum);
        const json* v = Field(object, path, key, expected.c_str());
        if (!v) return false;
        if (!v->is_number_integer()) return Fail(path + "." + key, expected + ", found " + Quote(*v));
        const int64_t value = v->is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(v->get<uint64_t>(), INT64_MAX))
                                                      : v->get<int64_t>();
        if (value < minimum || value > maximum) return Fail(path + "." + key, expected + ", found " + Quote(*v));
        out = static_cast<int32_t>(value);
        return true;
    }

    bool PositiveFloat(const json& object, const std::string& path, const char* key, float& out) {
        const json* v = Field(object, path, key, "a positive number");
        if (!v) return false;
        if (!v->is_number()) return Fail(path + "." + key, "a positive number, found " + Quote(*v));
        const double value = v->get<double>();
        if (!(value > 0) || !(value <= kMaxSpeed))
            return Fail(path + "." + key, "a positive number up to " + std::to_string(int(kMaxSpeed)) + ", found " + Quote(*v));
        out = static_cast<float>(value);
        return true;
    }

    bool Sprite(const json& object, const std::string& path, const char* key, std::string& out) {
        if (!String(object, path, key, out)) return false;
        if (!SpriteCatalog::Has(out)) return Fail(path + "." + key, "a sprite name, found unknown sprite \"" + out + "\"");
        return true;
    }

    bool Object(const json& v, const std::string& path) {
        if (!v.is_object()) return Fail(path, "an object, found " + Quote(v));
        return true;
    }
};

bool ReadSkill(Checker& c, const json& v, const std::string& path, size_t slot, InforSkill& skill) {
    if (!c.Object(v, path)) return false;
    if (!c.String(v, path, "Name", skill.Name)) return false;
    if (!c.Sprite(v, path, "IconShow", skill.IconShow)) return false;
    if (!c.Sprite(v, path, "IconUse", skill.IconUse)) return false;
    std::string name;
    if (!c.String(v, path, "Skill", name)) return false;
    const TemplateEntry* entry = TemplateLibrary::Entry(name);
    const std::string script = SkillScriptOfSlot(slot);
    if (!entry) {
        const std::string what = script.empty() ? "a template name" : "a template carrying " + script;
        return c.Fail(path + ".Skill", what + ", found unknown template \"" + name + "\"");
    }
    // The fighter writes this script's Damage right after creating the shot.
    if (!script.empty() && entry->script != script)
        return c.Fail(path + ".Skill", "a template carrying " + script + " for skill " + std::to_string(slot) +
                                           ", found \"" + name + "\" carrying " +
                                           (entry->script.empty() ? std::string("no script") : entry->script));
    skill.Skill = &entry->tmpl;
    return true;
}

bool ReadHero(Checker& c, const json& v, const std::string& path, HeroInfor& hero) {
    if (!c.Object(v, path)) return false;
    if (!c.String(v, path, "NameHero", hero.NameHero)) return false;
    if (!c.Int(v, path, "HP", 1, kMaxFigure, hero.HP)) return false;
    if (!c.Int(v, path, "KI", 0, kMaxFigure, hero.KI)) return false;
    if (!c.Int(v, path, "Power", 0, kMaxFigure, hero.Power)) return false;
    if (!c.Int(v, path, "Evolutionl", 0, kMaxEvolution, hero.Evolutionl)) return false;
    if (!c.Int(v, path, "Price", 0, kMaxPrice, hero.Price)) return false;
    if (!c.PositiveFloat(v, path, "Speed", hero.Speed)) return false;
    if (!c.Sprite(v, path, "Icon", hero.Icon)) return false;
    const json* skills = c.Field(v, path, "inforSkill", "an array of skills");
    if (!skills) return false;
    if (!skills->is_array() || skills->size() > kMaxSkills)
        return c.Fail(path + ".inforSkill", "an array of skills (at most " + std::to_string(kMaxSkills) + "), found " + Quote(*skills));
    hero.inforSkill.resize(skills->size());
    for (size_t k = 0; k < skills->size(); ++k)
        if (!ReadSkill(c, (*skills)[k], path + ".inforSkill[" + std::to_string(k) + "]", k, hero.inforSkill[k]))
            return false;
    return true;
}

}  // namespace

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
    Checker c{fileName, {}};
    json root;
    if (std::string where = JsonLimits::TooDeep(text); !where.empty()) {
        error = fileName + ": " + where + ": expected arrays and objects nested at most " +
                std::to_string(JsonLimits::kMaxDepth) + " deep";
        return std::nullopt;
    }
    if (std::string why = JsonLimits::Parse(text, root); !why.empty()) {
        error = fileName + ": not valid JSON: " + JsonLimits::Cap(why);
        return std::nullopt;
    }
    InformationHero catalogue;
    if (!c.Object(root, "$")) {
        error = c.error;
        return std::nullopt;
    }
    const json* heroes = c.Field(root, "$", "heroes", "an array of heroes");
    if (heroes && !heroes->is_array()) c.Fail("$.heroes", "an array of heroes, found " + Quote(*heroes));
    else if (heroes && heroes->empty()) c.Fail("$.heroes", "at least one hero (hero 0 is every player's first)");
    else if (heroes && heroes->size() > 1000) c.Fail("$.heroes", "at most 1000 heroes, found " + Quote(*heroes));
    if (!c.error.empty()) {
        error = c.error;
        return std::nullopt;
    }
    catalogue.Hero.resize(heroes->size());
    for (size_t i = 0; i < heroes->size(); ++i) {
        if (!ReadHero(c, (*heroes)[i], "$.heroes[" + std::to_string(i) + "]", catalogue.Hero[i])) {
            error = c.error;
            return std::nullopt;
        }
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
std::optional<InformationHero>& Loaded() {
    static std::optional<InformationHero> catalogue;
    return catalogue;
}
}  // namespace

const InformationHero* HeroCatalogue() { return Loaded() ? &*Loaded() : nullptr; }
void SetHeroCatalogue(InformationHero catalogue) { Loaded() = std::move(catalogue); }

}  // namespace content
