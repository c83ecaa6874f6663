// Sections: loaded content | check | the scene's boss side
#include "content/battle/boss/BossSide.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "battle/BossController.h"
#include "content/battle/Projectiles.h"
#include "content/battle/boss/BossCatalogueLoader.h"
#include "content/battle/boss/BossTemplates.h"
#include "content/battle/boss/LevelCatalogueLoader.h"
#include "content/common/TemplateLibrary.h"
#include "platform/Application.h"
#include "content/battle/ViewEdge.h"
#include "platform/Engine.h"

namespace content {

namespace {

// --- loaded content ---

// Loaded once and kept for the whole run: every battle's spawner points at these catalogues.
struct BossContent {
    bool loaded = false;
    std::string error;
    BossCatalogue bosses;
    InformationBossLevel levels;
    std::vector<Template> bossTemplates;
    Template damageNumber;
};

BossContent& Content() {
    static BossContent content;
    return content;
}

bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return bool(in) || in.eof();
}

std::string Load(BossContent& c) {
    RegisterProjectileTemplates();
    const std::string bossFile = Application::dataPath + "/bosses.json";
    const std::string levelFile = Application::dataPath + "/levels.json";
    std::string text;
    if (!ReadText(bossFile, text)) return bossFile + ": cannot be read";
    if (std::string e = LoadBossCatalogue(text, bossFile, c.bosses); !e.empty()) return e;
    if (!ReadText(levelFile, text)) return levelFile + ": cannot be read";
    int templates = int(c.bosses.templates.size());
    if (std::string e = LoadLevelCatalogue(text, levelFile, templates, kLevelsOnMap, c.levels); !e.empty()) return e;
    const Template* number = TemplateLibrary::Find("damage_number");
    if (!number) return "battle content: the damage-number template \"damage_number\" is not registered";
    c.damageNumber = *number;
    c.bossTemplates = MakeBossTemplates(c.bosses.templates);
    return "";
}

// --- the scene's boss side ---

// Bosses enter just off the right edge and roam in x 2..4.2 and, so that the biggest one stays
// clear of the HUD strip, y -1.5..0.8. The markers stand one unit above the point a boss heads
// for (the spawner lowers them by one). The battle's field moves them clear of the HUD for the
// window's shape; these are where they start.
constexpr Vector3 kEntry{5.6f, 0.6f, 0};
constexpr Vector3 kRoaming[] = {{2.4f, 1.8f, 0}, {3.9f, 1.7f, 0}, {3.2f, 1.0f, 0},  {2.2f, 0.4f, 0},
                                {4.1f, 0.6f, 0}, {2.8f, -0.3f, 0}, {3.8f, -0.5f, 0}};

Object* Marker(Object* parent, const std::string& name, Vector3 at) {
    Object* o = CreateObject(name, parent);
    o->SetPosition(at);
    return o;
}

}  // namespace

// --- check ---

std::string CheckBossContent() {
    BossContent& c = Content();
    if (!c.loaded) {
        c.loaded = true;
        c.error = Load(c);
    }
    return c.error;
}

float BiggestBossOfLevel(int level) {
    if (!CheckBossContent().empty()) return 0;
    const BossContent& c = Content();
    const auto& levels = c.levels.BossLevel;
    if (levels.empty()) return 0;
    level = std::clamp(level, 0, int(levels.size()) - 1);
    float biggest = 0;
    for (const auto& w : levels[size_t(level)].NumberWawe)
        for (const auto& e : w.Wave.BossWave)
            if (e.IdBoss >= 0 && size_t(e.IdBoss) < c.bosses.templates.size())
                biggest = std::max(biggest, c.bosses.templates[size_t(e.IdBoss)].sizePx / 200.0f);
    return biggest;
}

BossController* BuildBossSide(Object* battleRoot, Battle& battle, std::string* error) {
    std::string fault = CheckBossContent();
    if (error) *error = fault;
    if (!fault.empty()) return nullptr;
    const BossContent& c = Content();
    Engine::BuildScope scope;  // Awake once every field is wired
    Object* root = CreateObject("BossController", battleRoot);
    auto* spawner = root->AddComponent<BossController>();
    spawner->battle = &battle;
    // Authored on the 16:9 view; the markers follow the view's width.
    spawner->CreatePossision = Marker(root, "CreatePossision", kEntry);
    KeepAtViewEdge(spawner->CreatePossision, ViewEdge::Mode::BeyondRight, kEntry.x - ViewEdge::kHalfWidth16x9);
    // The battle's FieldArea moves the roaming points with the view and clear of the HUD.
    for (size_t i = 0; i < std::size(kRoaming); ++i)
        spawner->Possition.push_back(Marker(root, "Possition_" + std::to_string(i), kRoaming[i]));
    spawner->Boss = c.bossTemplates;
    spawner->DamageTakeText = c.damageNumber;
    spawner->InforLeveBoss = &c.levels;
    spawner->InforBoss = &c.bosses.info;
    return spawner;
}

}  // namespace content
