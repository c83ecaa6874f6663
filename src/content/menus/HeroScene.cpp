// The hero roster (scene 3).
// Sections: catalogue · preview figures and their skill animations · portraits · figures and
// skills panels · the builder.
#include <cmath>
#include <map>
#include <memory>

#include "content/SceneRegistry.h"
#include "content/common/PoseFrames.h"
#include "content/common/HeroCatalogueLoader.h"
#include "content/common/Services.h"
#include "content/menus/MenuKit.h"
#include "content/ui/UiKit.h"
#include "menus/HeroManager.h"
#include "menus/HeroShop.h"
#include "menus/HeroUI.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

// --- catalogue ---

const InformationHero* Catalogue() {
    if (const InformationHero* loaded = content::HeroCatalogue()) return loaded;
    std::string error;
    auto catalogue = content::LoadHeroCatalogue(Application::dataPath + "/heroes.json", error);
    if (!catalogue) {
        Log::Error("hero roster: no hero catalogue: " + error);
        static const InformationHero kEmpty;
        return &kEmpty;
    }
    content::SetHeroCatalogue(std::move(*catalogue));
    return content::HeroCatalogue();
}

std::string HeroSprite(size_t hero, const char* what) { return "hero_" + std::to_string(hero) + "_" + what; }

// --- preview figures and their skill animations ---

constexpr float kPi = 3.14159265f;
enum PreviewPart { kAura = 0, kBody = 1, kShot = 2 };

Object* Part(Object& self, PreviewPart part) { return self.GetChild(static_cast<size_t>(part)); }

void Pose(Object& self, const std::string& frame, Vector3 body, bool aura, float auraScale, const std::string& shot, float shotX) {
    Object* figure = Part(self, kBody);
    figure->localPosition = body;
    figure->GetComponent<Image>()->sprite = frame;
    Object* glow = Part(self, kAura);
    glow->SetActive(aura);
    glow->localScale = {auraScale, auraScale, 1};
    Object* bolt = Part(self, kShot);
    bolt->SetActive(!shot.empty());
    if (!shot.empty()) {
        bolt->GetComponent<Image>()->sprite = shot;
        bolt->localPosition = {shotX, -20, 0};
    }
}

// One controller per hero, from its row of the roster frames: the shots play the cast frame, the
// power-up the charge frame.
std::shared_ptr<const AnimatorController> PreviewController(size_t hero) {
    static std::map<size_t, std::shared_ptr<const AnimatorController>> built;
    auto& slot = built[hero];
    if (slot) return slot;
    const content::FigureFrames f = content::RosterPoses(static_cast<int>(hero));
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", 1.6f, true).show = [f](Object& self, float t) {
        Pose(self, f.stance, {0, -10 * std::sin(2 * kPi * t), 0}, false, 1, "", 0);
    };
    c->AddState("Skill1", 0.8f, false, "Idle").show = [f](Object& self, float t) {
        Pose(self, f.cast, {36 * std::sin(kPi * t), 0, 0}, false, 1, "shot_hero_blue", 160 + 520 * t);
    };
    c->AddState("Skill2", 0.9f, false, "Idle").show = [f](Object& self, float t) {
        Pose(self, f.cast, {24 * std::sin(2 * kPi * t), 0, 0}, false, 1, "shot_double", 160 + 520 * t);
    };
    c->AddState("Skill3", 1.2f, false, "Idle").show = [f](Object& self, float t) {
        Pose(self, f.charge, {6 * std::sin(40 * t), 0, 0}, true, 0.7f + 0.7f * std::sin(kPi * t), "", 0);
    };
    for (const char* skill : {"Skill1", "Skill2", "Skill3"}) c->OnTrigger("", skill, skill);
    slot = c;
    return slot;
}

Object* PreviewFigure(Object* canvas, size_t hero) {
    Object* root = ui::Node(canvas, "Tavro" + std::to_string(hero), {{0, 0}, {560, 560}, {760, 470}});
    ui::MakeImage(root, "Aura", "fx_aura", {{0.5f, 0.5f}, {560, 560}})->raycastTarget = false;
    ui::MakeImage(root, "Body", HeroSprite(hero, "figure"), {{0.5f, 0.5f}, {520, 520}})->raycastTarget = false;
    ui::MakeImage(root, "Shot", "shot_hero_blue", {{0.5f, 0.5f}, {144, 72}})->raycastTarget = false;
    auto* animator = root->AddComponent<Animator>(PreviewController(hero));
    root->AddComponent<HeroShop>()->Ani = animator;
    root->SetActive(false);  // the roster shows the hero on display only
    return root;
}

// --- portraits ---

void BuildPortraits(Object* canvas, HeroManager* heroes, const InformationHero& catalogue) {
    const size_t count = catalogue.Hero.size();
    // The row and its captions stay above the ad banner along the bottom centre.
    for (size_t i = 0; i < count; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * 230.0f;
        const int id = static_cast<int>(i);
        // A portrait clicks like every other button, even on the hero already on display.
        Button* portrait = ui::MakeButton(canvas, "ChangeHero_" + std::to_string(i), "panel", "",
                                          {{0.5f, 1}, {136, 136}, {x, -220}}, [heroes, id] {
                                              heroes->services.PlayClick();
                                              heroes->ChangeHero(id);
                                          });
        const std::string face = catalogue.Hero[i].Icon.empty() ? HeroSprite(i, "portrait") : catalogue.Hero[i].Icon;
        ui::MakeImage(portrait->gameObject, "Portrait", face, {{0.5f, 0.5f}, {116, 116}})->raycastTarget = false;
        Object* lock = ui::Node(portrait->gameObject, "Nock" + std::to_string(i), {{0.5f, 0.5f}, {136, 136}});
        lock->AddComponent<Image>("", Color(0.05f, 0.05f, 0.12f, 0.65f))->raycastTarget = false;
        ui::MakeImage(lock, "Lock", "icon_lock", {{0.5f, 0.5f}, {64, 64}})->raycastTarget = false;
        heroes->Nock.push_back(lock);
        // The name on a band along the portrait's foot, over the lock so a locked hero is named too.
        Object* band = ui::Node(portrait->gameObject, "NameBand" + std::to_string(i), {{0.5f, 1}, {132, 36}, {0, -20}});
        band->AddComponent<Image>("", Color(0.06f, 0.04f, 0.15f, 0.75f))->raycastTarget = false;
        ui::MakeLabel(band, "HeroName" + std::to_string(i), catalogue.Hero[i].NameHero, {{0.5f, 0.5f}, {132, 36}}, 24);
        Image* frame = ui::MakeImage(portrait->gameObject, "SelectFrame" + std::to_string(i), "portrait_frame",
                                     {{0.5f, 0.5f}, {164, 164}});
        frame->raycastTarget = false;
        frame->gameObject->SetActive(false);
        heroes->SelectFrame.push_back(frame->gameObject);
        Image* mark = ui::MakeImage(portrait->gameObject, "ActiveMark" + std::to_string(i), "icon_check",
                                    {{1, 0}, {52, 52}, {-6, 6}});
        mark->raycastTarget = false;
        mark->gameObject->SetActive(false);
        heroes->ActiveMark.push_back(mark->gameObject);
        heroes->EvolutionFigureText.push_back(
            ui::MakeLabel(canvas, "EvolutionFigureText" + std::to_string(i), "", {{0.5f, 1}, {200, 36}, {x, -130}}, fontsize::Small));
    }
}

// --- figures and skills panels ---

void BuildFigures(Object* canvas, HeroManager* heroes, HeroUI* labels) {
    Object* info = ui::Panel(canvas, "InforHero", {{0, 0}, {600, 420}, {1500, 470}});
    Label** rows[] = {&heroes->HPText, &heroes->KIText, &heroes->PowerText, &heroes->EvolutionText, &heroes->PriceText};
    const char* names[] = {"HPText", "KIText", "PowerText", "EvolutionText", "PriceText"};
    for (size_t r = 0; r < 5; ++r)
        *rows[r] = ui::MakeLabel(info, names[r], "", {{0, 0}, {520, 56}, {300, 70.0f + 70.0f * r}}, fontsize::Label,
                                 Label::Align::Left);
    labels->InforHero = info;

    Object* skills = ui::Panel(canvas, "SkillHero", {{0, 0}, {600, 420}, {1500, 470}});
    for (size_t s = 0; s < 5; ++s) {
        const float y = 58.0f + 76.0f * s;
        labels->IconSkill.push_back(ui::MakeImage(skills, "IconSkill" + std::to_string(s), "icon_lock", {{0, 0}, {64, 64}, {70, y}}));
        labels->NameSkill.push_back(
            ui::MakeLabel(skills, "NameSkill" + std::to_string(s), "", {{0, 0}, {440, 56}, {350, y}}, fontsize::Label, Label::Align::Left));
    }
    skills->SetActive(false);
    labels->SkillHero = skills;
    labels->LockSkillSpr = "icon_lock";

    labels->InforHeroSpr = "button_blue";
    labels->SkillHeroSpr = "button_gold";
    Button* change = ui::MakeButton(canvas, "ChangeButton", "button_blue", "INFO / SKILLS", {{0, 0}, {340, 96}, {1500, 205}},
                                    [labels] {
                                        labels->services.PlayClick();
                                        labels->ChangeButton();
                                    },
                                    fontsize::Small + 4);
    labels->ChangeButtonImage = change->gameObject->GetComponent<Image>();

    heroes->BuySprite = "button_gold";
    heroes->ActiveSprite = "button_green";
    Button* multi = ui::MakeButton(canvas, "MutiButton", "button_gold", "BUY", {{0, 0}, {340, 104}, {1500, 735}},
                                   [heroes] { heroes->MutiButton(); });
    heroes->ActiveText = ui::MakeLabel(canvas, "ActiveText", "ACTIVE HERO", {{0, 0}, {340, 104}, {1500, 735}}, fontsize::Button)
                             ->gameObject;
    heroes->ActiveText->SetActive(false);
    heroes->MutiButtonObject = multi->gameObject;
    heroes->MutiButtonImage = multi->gameObject->GetComponent<Image>();
    heroes->MutiButtonText = multi->gameObject->GetChild(0)->GetComponent<Label>();
}

// A purchase's moment over the new hero's figure: a burst of light and the line that says it can
// now be made active (HeroManager shows them).
void BuildPurchaseMoment(Object* body, HeroManager* heroes, Vector2 figure) {
    Image* burst = ui::MakeImage(body, "BoughtBurst", "fx_glow", {{0, 0}, {620, 620}, figure}, Color::Hex(0xFFD23F));
    burst->raycastTarget = false;
    burst->gameObject->SetActive(false);
    heroes->BoughtBurst = burst->gameObject;
    heroes->BoughtText = ui::MakeLabel(body, "BoughtText", "", {{0, 0}, {900, 60}, {figure.x, figure.y + 300}}, fontsize::Label);
    heroes->BoughtText->gameObject->SetActive(false);
}

}  // namespace

// --- the builder ---

void BuildHeroScene(const content::SceneContext& context) {
    const content::SceneServices shared = content::CreateServices();
    CreateObject("Main Camera")->AddComponent<Camera>();
    auto* heroes = CreateObject("HeroManager")->AddComponent<HeroManager>();
    auto* labels = CreateObject("HeroUI")->AddComponent<HeroUI>();
    const InformationHero* catalogue = Catalogue();
    heroes->InforHero = catalogue;
    labels->inforHero = catalogue;

    Object* canvas = ui::Canvas("Canvas");
    ui::Backdrop(canvas, "Background", "home_bg");
    ui::MakeLabel(canvas, "Title", "HEROES", content::menus::HeaderTitle(), fontsize::Title, Label::Align::Left);
    auto strip = content::menus::CurrencyStrip(canvas, content::menus::HeaderStrip(), "CoinText", "GemText", "BeanText",
                                               [labels](int tab) { labels->OpenShop(tab); });
    labels->CoinText = strip.coin;
    labels->GemText = strip.gem;
    labels->BeanText = strip.bean;
    ui::MakeButton(canvas, "BackButton", "button_red", "BACK", content::menus::HeaderBack(), [labels] { labels->BackButton(); });
    // The figure, its panels and the roster row stand together in the middle.
    Object* body = content::menus::CentredBody(canvas, "Body");
    ui::MakeButton(body, "PlayButton", "button_gold", "PLAY", {{0, 0}, {280, 112}, {200, 470}}, [heroes] { heroes->PlayButton(); });

    for (size_t i = 0; i < catalogue->Hero.size(); ++i) {
        // The name of the hero on display, over its figure.
        Label* name = ui::MakeLabel(body, "DisplayName" + std::to_string(i), catalogue->Hero[i].NameHero,
                                    {{0, 0}, {560, 80}, {760, 170}}, fontsize::Title);
        name->gameObject->SetActive(false);
        heroes->DisplayName.push_back(name->gameObject);
    }
    for (size_t i = 0; i < catalogue->Hero.size(); ++i) heroes->Tavro.push_back(PreviewFigure(body, i));
    BuildPortraits(body, heroes, *catalogue);
    BuildFigures(body, heroes, labels);
    BuildPurchaseMoment(body, heroes, {760, 470});
    Object* loading = content::BuildLoadScreen();

    heroes->services = labels->services = content::menus::Services(context, shared, loading);
    heroes->labels = labels;
}
