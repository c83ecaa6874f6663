/*
 * Turns the text of the boss catalogue into checked records, giving up at the first fault and
 * returning its text. LoadBossCatalogue walks the records first and the templates second, because
 * a template's idBoss is checked against the number of records. A record's skill names are
 * resolved to registered templates while reading, so the projectile templates must be in
 * TemplateLibrary before the load. One reader is passed down through the helpers, whose false
 * result travels straight back up to the caller.
 */
#include "content/battle/boss/BossCatalogueLoader.h"

#include "content/common/TemplateLibrary.h"
#include "platform/JsonReader.h"
#include "platform/SpriteCatalog.h"

namespace content {

using nlohmann::json;

namespace {

constexpr float kMaxSeconds = 600;
constexpr float kMinSpeed = 0.001f;  // world units a frame: at 0 a boss never leaves its entry point off the screen
constexpr float kMaxSpeed = 10;      // beyond the whole screen
constexpr size_t kMaxName = 64;
constexpr size_t kMaxRecords = 1000;

// Position in the array decides what a name may be: entries 0 and 1 must carry the single-shot
// script, entry 2 the laser. A boss may have fewer skills but cannot skip a slot, so a laser needs
// two single shots before it.
bool ReadSkills(JsonReader& r, const json& rec, const std::string& path, BossInfor& out) {
    const json* skills = r.Array(rec, path, "Skill", 1, JsonReader::kUnbounded, "skill template names");
    if (!skills) return false;
    std::string at = JsonReader::Member(path, "Skill");
    // Checked here rather than through Array's upper limit, so that the message can state the
    // whole range of one to three.
    if (skills->size() > 3) return r.Fail(at, "one to three skill templates, found " + std::to_string(skills->size()));
    for (size_t s = 0; s < skills->size(); ++s) {
        const json& name = (*skills)[s];
        std::string slot = JsonReader::Index(at, s);
        std::string want = std::string("the name of a template carrying ") + BossSkillScript(s);
        if (!name.is_string()) return r.Fail(slot, want + ", found " + JsonReader::Quote(name));
        const TemplateEntry* entry = TemplateLibrary::Entry(name.get<std::string>());
        if (!entry) return r.Fail(slot, want + ", found " + JsonReader::Quote(name) + ", which is no template");
        // The name may well exist and still be wrong for its slot; the message names the script
        // that was found, to tell this from an unknown name.
        if (entry->script != BossSkillScript(s))
            return r.Fail(slot, want + ", found " + JsonReader::Quote(name) + " carrying " +
                                    (entry->script.empty() ? std::string("no script") : entry->script));
        out.Skill.push_back(entry->tmpl);
    }
    return true;
}

bool ReadRecord(JsonReader& r, const json& rec, const std::string& path, BossInfor& out) {
    // The chain stops at the first failing field, leaving the later ones at their defaults, so a
    // record that returns false must not be used.
    return r.IsObject(rec, path) && r.String(rec, path, "NameBoss", 1, kMaxName, out.NameBoss) &&
           r.Float(rec, path, "SpeedMove", kMinSpeed, kMaxSpeed, out.SpeedMove) &&
           r.Float(rec, path, "TimeMove", 0.05f, kMaxSeconds, out.TimeMove) &&
           r.Float(rec, path, "TimeSkill", 0.05f, kMaxSeconds, out.TimeSkill) && ReadSkills(r, rec, path, out);
}

bool ReadMuzzle(JsonReader& r, const json& rec, const std::string& path, Vector2& out) {
    std::string at = JsonReader::Member(path, "muzzle");
    auto it = rec.find("muzzle");
    const char* want = "two numbers [x, y] inside the 256 x 256 view box";
    if (it == rec.end()) return r.Fail(at, std::string(want) + ", found nothing");
    // Type and size are tested before the elements are touched; indexing a missing element or
    // converting a non-number would not be valid.
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return r.Fail(at, std::string(want) + ", found " + JsonReader::Quote(*it));
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    // Both borders belong to the box: 0 and 256 pass, 256.5 does not.
    if (out.x < 0 || out.x > 256 || out.y < 0 || out.y > 256)
        return r.Fail(at, std::string(want) + ", found " + JsonReader::Quote(*it));
    return true;
}

bool ReadTemplate(JsonReader& r, const json& rec, const std::string& path, int32_t records, BossLook& out) {
    if (!r.IsObject(rec, path) || !r.String(rec, path, "name", 1, kMaxName, out.name)) return false;
    // With no records the upper bound below would be -1, a range that no index fits, so this case
    // gets its own message.
    if (records == 0) return r.Fail(JsonReader::Member(path, "idBoss"), "an index into Boss, which is empty");
    // With 5 records idBoss may be 0 to 4.
    if (!r.Int(rec, path, "idBoss", 0, records - 1, out.idBoss) || !r.String(rec, path, "sprite", 1, kMaxName, out.sprite))
        return false;
    if (!SpriteCatalog::Has(out.sprite))
        return r.Fail(JsonReader::Member(path, "sprite"), "a sprite name, found unknown sprite \"" + out.sprite + "\"");
    return r.Float(rec, path, "size", 32, 2048, out.sizePx) && ReadMuzzle(r, rec, path, out.muzzle);
}

}  // namespace

const char* BossSkillScript(size_t slot) { return slot < 2 ? "SkillSingleBoss" : "SkillLaserBoss"; }

std::string LoadBossCatalogue(const std::string& text, const std::string& file, BossCatalogue& out) {
    // Clears what an earlier load left. After a failure out can still hold the entries read before
    // the fault, so callers must go by the returned text.
    out = {};
    JsonReader r(file);
    json doc;
    if (!r.Parse(text, doc)) return r.error();
    if (!r.IsObject(doc, "$")) return r.error();
    // Points into doc and is used again for the template check, so doc must stay alive and
    // unchanged until the end.
    const json* records = r.Array(doc, "$", "Boss", 1, kMaxRecords, "boss records");
    if (!records) return r.error();
    for (size_t i = 0; i < records->size(); ++i) {
        BossInfor rec;
        if (!ReadRecord(r, (*records)[i], JsonReader::Index("$.Boss", i), rec)) return r.error();
        out.info.Boss.push_back(std::move(rec));
    }
    const json* templates = r.Array(doc, "$", "BossTemplates", 1, kMaxRecords, "boss templates");
    if (!templates) return r.error();
    for (size_t i = 0; i < templates->size(); ++i) {
        BossLook look;
        // The cast cannot overflow, as the record count is limited to kMaxRecords.
        if (!ReadTemplate(r, (*templates)[i], JsonReader::Index("$.BossTemplates", i), int32_t(records->size()), look))
            return r.error();
        out.templates.push_back(std::move(look));
    }
    return "";
}

}  // namespace content
