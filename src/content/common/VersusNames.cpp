/*
 * Turns the sprite names of the two figures into catalogue indices and writes the matching names
 * under them on each Update. IdOf extracts the number, At turns an index outside the list into an
 * empty name, and the lists are read from JSON on first use and then kept.
 */
#include "content/common/VersusNames.h"

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Application.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Strings.h"

namespace content {

int VersusNames::IdOf(const std::string& sprite, const std::string& prefix) {
    if (sprite.rfind(prefix, 0) != 0) return -1;
    size_t i = prefix.size(), digits = 0;
    int id = 0;
    // Stopping at four digits keeps id at 9999 or less. With prefix "boss_", "boss_12" gives 12,
    // while "boss_x" has no digit and gives -1.
    while (i < sprite.size() && std::isdigit(static_cast<unsigned char>(sprite[i])) && digits < 4) {
        id = id * 10 + (sprite[i++] - '0');
        ++digits;
    }
    return digits ? id : -1;
}

namespace {

// The names of a catalogue's records, in order: only what the loading screen shows.
std::vector<std::string> NamesIn(const std::string& file, const char* list, const char* field) {
    std::vector<std::string> out;
    std::ifstream in(Application::dataPath + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    // Parses without exceptions: a missing or malformed file gives a discarded value, which fails
    // the is_object test below.
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!doc.is_object() || !doc.contains(list) || !doc[list].is_array()) {
        Log::Error("loading screen: no names in " + file);
        return out;
    }
    // A record without a usable name still adds an empty string, so positions keep matching the
    // ids.
    for (const auto& rec : doc[list])
        out.push_back(rec.is_object() && rec.contains(field) && rec[field].is_string() ? rec[field].get<std::string>()
                                                                                       : std::string());
    return out;
}

std::string At(const std::vector<std::string>& names, int id) {
    return id >= 0 && static_cast<size_t>(id) < names.size() ? names[static_cast<size_t>(id)] : std::string();
}

}  // namespace

const std::vector<std::string>& VersusNames::BossNames() {
    // Read once per run; a failed read is kept as well, as an empty list.
    static const std::vector<std::string> names = NamesIn("bosses.json", "Boss", "NameBoss");
    return names;
}

const std::vector<std::string>& VersusNames::HeroNames() {
    static const std::vector<std::string> names = NamesIn("heroes.json", "heroes", "NameHero");
    return names;
}

void VersusNames::Update() {
    auto shown = [this](const std::string& name) { return texts ? texts->Data(name) : name; };
    if (hero && heroName) heroName->text = shown(At(HeroNames(), IdOf(hero->sprite, "hero_")));
    if (enemy && enemyName) enemyName->text = shown(At(BossNames(), IdOf(enemy->sprite, "boss_")));
}

}  // namespace content
