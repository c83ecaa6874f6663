// The hero roster (scene 3).
// Sections: catalogue · preview figures and their skill animations · portraits · figures and
// skills panels · the builder.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "content/SceneRegistry.h"
#include "content/common/PoseFrames.h"
#include "content/common/HeroCatalogueLoader.h"
#include "content/common/Services.h"
#include "content/common/Texts.h"
#include "content/menus/MenuKit.h"
#include "content/ui/Closable.h"
#include "content/ui/UiKit.h"
#include "menus/HeroManager.h"
#include "menus/HeroShop.h"
#include "menus/HeroUI.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Strings.h"
#include "platform/Log.h"

namespace {

// --- catalogue ---

const InformationHero* Catalogue() {
    // A catalogue that is already set is reused. Otherwise heroes.json is loaded and moved into
    // the shared one, and the shared pointer is returned because the local copy ends with this
    // function.
    if (const InformationHero* loaded = content::HeroCatalogue()) return loaded;
    std::string error;
    auto catalogue = content::LoadHeroCatalogue(Application::dataPath + "/heroes.json", error);
    if (!catalogue) {
        Log::Error("hero roster: no hero catalogue: " + error);
        // Static, so the returned pointer stays valid. The scene is then built with no portraits
        // or figures, and since the empty catalogue is not made the shared one, the next build
        // tries the file again.
        static const InformationHero kEmpty;
        return &kEmpty;
    }
    content::SetHeroCatalogue(std::move(*catalogue));
    return content::HeroCatalogue();
}

std::string HeroSprite(size_t hero, const char* what) { return "hero_" + std::to_string(hero) + "_" + what; }

// --- preview figures and their skill animations ---

constexpr float kPi = 3.14159265f;
// The roster's layout on its 1440-wide body: the figure on its pedestal at the left, the
// figures panel and its buttons at the right, the portraits along the foot.
constexpr Vector2 kFigure{400, 430};
// Centre of the right-hand column. Both panels and the change button sit on it, and the buy and
// play buttons stand 170 to either side, at 870 and 1210.
constexpr float kColumnX = 1040;
constexpr float kPortraitStep = 196;
// Child positions under a preview root. They must follow the order in which PreviewFigure creates
// its three images, because Part finds them by index alone.
enum PreviewPart { kAura = 0, kBody = 1, kShot = 2 };

Object* Part(Object& self, PreviewPart part) { return self.GetChild(static_cast<size_t>(part)); }

// Rewrites the body's frame and offset and the visibility of aura and shot on every call, so a
// state cut short leaves nothing showing in the next one. An empty shot name hides the projectile,
// and shotX is then ignored.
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
    // Built on the first request for a hero and kept for the run, so later scene builds share it.
    // That works because the state functions hold no scene object: they copy the frame names and
    // receive the figure to pose as self.
    static std::map<size_t, std::shared_ptr<const AnimatorController>> built;
    auto& slot = built[hero];
    if (slot) return slot;
    const content::FigureFrames f = content::RosterPoses(static_cast<int>(hero));
    auto c = std::make_shared<AnimatorController>();
    // The body bobs by up to 10 units on a sine that is zero at both t = 0 and t = 1, so the loop
    // closes without a jump.
    c->AddState("Idle", 1.6f, true).show = [f](Object& self, float t) {
        Pose(self, f.stance, {0, -10 * std::sin(2 * kPi * t), 0}, false, 1, "", 0);
    };
    // The shot's x runs from 160 at t = 0 through 420 at 0.5 to 680 at 1. The body leans 36 units
    // forward at the midpoint and is back at its place at the end.
    c->AddState("Skill1", 0.8f, false, "Idle").show = [f](Object& self, float t) {
        Pose(self, f.cast, {36 * std::sin(kPi * t), 0, 0}, false, 1, "shot_hero_blue", 160 + 520 * t);
    };
    // A full sine this time: the body swings 24 units forward at t = 0.25 and 24 back at 0.75
    // while the shot crosses the same path.
    c->AddState("Skill2", 0.9f, false, "Idle").show = [f](Object& self, float t) {
        Pose(self, f.cast, {24 * std::sin(2 * kPi * t), 0, 0}, false, 1, "shot_double", 160 + 520 * t);
    };
    // No projectile here. The aura grows from scale 0.7 to 1.4 at t = 0.5 and shrinks back, while
    // the body trembles by up to 6 units.
    c->AddState("Skill3", 1.2f, false, "Idle").show = [f](Object& self, float t) {
        Pose(self, f.charge, {6 * std::sin(40 * t), 0, 0}, true, 0.7f + 0.7f * std::sin(kPi * t), "", 0);
    };
    // The trigger and the state it starts share one name, so a skill added here needs its name in
    // this list and a state called the same.
    for (const char* skill : {"Skill1", "Skill2", "Skill3"}) c->OnTrigger("", skill, skill);
    slot = c;
    return slot;
}

// The root's name and the body sprite both come from the hero's index. The figures all stand on
// the same spot, so no more than one should be active at a time.
Object* PreviewFigure(Object* canvas, size_t hero) {
    Object* root = ui::Node(canvas, "Tavro" + std::to_string(hero), {{0, 0}, {560, 560}, kFigure});
    ui::MakeImage(root, "Aura", "fx_aura", {{0.5f, 0.5f}, {560, 560}})->raycastTarget = false;
    ui::MakeImage(root, "Body", HeroSprite(hero, "figure"), {{0.5f, 0.5f}, {520, 520}})->raycastTarget = false;
    ui::MakeImage(root, "Shot", "shot_hero_blue", {{0.5f, 0.5f}, {144, 72}})->raycastTarget = false;
    auto* animator = root->AddComponent<Animator>(PreviewController(hero));
    root->AddComponent<HeroShop>()->Ani = animator;
    root->SetActive(false);  // the roster shows the hero on display only
    return root;
}

// --- portraits ---

void BuildPortraits(Object* canvas, HeroManager* heroes, const InformationHero& catalogue, const Strings& T) {
    const size_t count = catalogue.Hero.size();
    // The row and its captions stay above the ad banner along the bottom centre.
    for (size_t i = 0; i < count; ++i) {
        // Centres the row on the body: five heroes stand at -392, -196, 0, 196 and 392. With no
        // heroes count - 1 would wrap around, but the loop body is then not reached.
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * kPortraitStep;
        const int id = static_cast<int>(i);
        // A portrait clicks like every other button, even on the hero already on display.
        Button* portrait = ui::MakeButton(canvas, "ChangeHero_" + std::to_string(i), "panel", "",
                                          {{0.5f, 1}, {150, 150}, {x, -250}}, [heroes, id] {
                                              // The services are looked up at the press, not when
                                              // the button is built; the builder fills them in
                                              // only after the portraits exist.
                                              heroes->services.PlayClick();
                                              heroes->ChangeHero(id);
                                          });
        // An icon named in the catalogue wins; without one, hero 2 falls back to
        // "hero_2_portrait".
        const std::string face = catalogue.Hero[i].Icon.empty() ? HeroSprite(i, "portrait") : catalogue.Hero[i].Icon;
        // The images laid over the button are not raycast targets, so they don't take the press
        // meant for it.
        ui::MakeImage(portrait->gameObject, "Portrait", face, {{0.5f, 0.5f}, {128, 128}})->raycastTarget = false;
        Object* lock = ui::Node(portrait->gameObject, "Nock" + std::to_string(i), {{0.5f, 0.5f}, {150, 150}});
        lock->AddComponent<Image>("", Color(0.05f, 0.05f, 0.12f, 0.65f))->raycastTarget = false;
        ui::MakeImage(lock, "Lock", "icon_lock", {{0.5f, 0.5f}, {64, 64}, {0, -14}})->raycastTarget = false;
        // This list, SelectFrame, ActiveMark, and EvolutionFigureText each gain one entry per
        // pass, so the hero's id is the index into all four. Skipping an entry for one hero would
        // shift those after it.
        heroes->Nock.push_back(lock);
        // The name on a band along the portrait's foot, over the lock so a locked hero is named too.
        Object* band = ui::Node(portrait->gameObject, "NameBand" + std::to_string(i), {{0.5f, 1}, {150, 42}, {0, -21}});
        band->AddComponent<Image>("", Color(0.06f, 0.04f, 0.15f, 0.85f))->raycastTarget = false;
        ui::MakeLabel(band, "HeroName" + std::to_string(i), T.Data(catalogue.Hero[i].NameHero), {{0.5f, 0.5f}, {146, 42}}, fontsize::Small);
        Image* frame = ui::MakeImage(portrait->gameObject, "SelectFrame" + std::to_string(i), "portrait_frame",
                                     {{0.5f, 0.5f}, {180, 180}});
        frame->raycastTarget = false;
        // The frame and the check mark start hidden, whereas the lock above is left showing until
        // something turns it off.
        frame->gameObject->SetActive(false);
        heroes->SelectFrame.push_back(frame->gameObject);
        Image* mark = ui::MakeImage(portrait->gameObject, "ActiveMark" + std::to_string(i), "icon_check",
                                    {{1, 0}, {52, 52}, {-6, 6}});
        mark->raycastTarget = false;
        mark->gameObject->SetActive(false);
        heroes->ActiveMark.push_back(mark->gameObject);
        // "Evolution: Level N" is wider than a portrait: it breaks over two lines under it.
        Label* evolution = ui::MakeLabel(canvas, "EvolutionFigureText" + std::to_string(i), "",
                                         {{0.5f, 1}, {kPortraitStep - 8, 76}, {x, -128}}, fontsize::Small);
        // At 188 wide the label leaves 8 units to its neighbour, since portraits are 196 apart. It
        // hangs from the row's parent instead of the portrait, so its x repeats the portrait's.
        evolution->bold = false;
        evolution->wrap = true;
        heroes->EvolutionFigureText.push_back(evolution);
    }
}

// --- figures and skills panels ---

// One row of the figures panel: the stat's icon, its label and, for the stats that grow up the
// roster, a bar of how it stands against the strongest hero's.
Label* StatRow(Object* panel, const char* name, const char* icon, int row, Image** bar) {
    // Rows are 76 apart: row 0 is at 48 and row 4 at 352, which leaves the same 48 above and below
    // in a panel 400 high.
    const float y = 48.0f + 76.0f * static_cast<float>(row);
    ui::MakeImage(panel, std::string(name) + "Icon", icon, {{0, 0}, {52, 52}, {56, y}})->raycastTarget = false;
    Label* label = ui::MakeLabel(panel, name, "", {{0, 0}, {300, 56}, {250, y}}, fontsize::Label, Label::Align::Left);
    // A null bar means a row without one, as for the price; otherwise the new bar is handed back
    // through the pointer.
    if (bar) *bar = ui::MakeBar(panel, std::string(name) + "Bar", "bar_ki", {{0, 0}, {210, 30}, {520, y}});
    return label;
}

// Keeps the figures panel's bars on the hero on display.
class StatBars : public Component {
public:
    // Both pointers are borrowed and set right after the component is added; Update does nothing
    // while either is null.
    const HeroManager* heroes = nullptr;
    const InformationHero* catalogue = nullptr;
    Image* bars[4] = {};  // HP, KI, power, evolution

    void Update() override {
        if (!heroes || !catalogue || catalogue->Hero.empty()) return;
        // An id outside the roster shows the first or last hero. The empty check above has to come
        // first, because clamp needs its upper bound to be no lower than 0.
        const size_t id = static_cast<size_t>(std::clamp(heroes->idHeroSelect, 0, static_cast<int>(catalogue->Hero.size()) - 1));
        // The order of k is the order of the bars array, which BuildFigures fills row by row;
        // changing one means changing the other.
        auto value = [](const HeroInfor& h, int k) { return k == 0 ? h.HP : k == 1 ? h.KI : k == 2 ? h.Power : h.Evolutionl; };
        for (int k = 0; k < 4; ++k) {
            // Starts at 1 so that a stat which is zero for the whole roster does not divide by
            // zero. A hero with 50 where the strongest has 200 fills a quarter of the bar.
            int most = 1;
            for (const HeroInfor& h : catalogue->Hero) most = std::max(most, value(h, k));
            if (bars[k]) bars[k]->fillAmount = std::clamp(static_cast<float>(value(catalogue->Hero[id], k)) / static_cast<float>(most), 0.0f, 1.0f);
        }
    }
};

void BuildFigures(Object* canvas, HeroManager* heroes, HeroUI* labels, const InformationHero* catalogue, const Strings& T) {
    Object* info = ui::Panel(canvas, "InforHero", {{0, 0}, {680, 400}, {kColumnX, 442}});
    auto* bars = info->AddComponent<StatBars>();
    bars->heroes = heroes;
    bars->catalogue = catalogue;
    heroes->HPText = StatRow(info, "HPText", "icon_heart", 0, &bars->bars[0]);
    heroes->KIText = StatRow(info, "KIText", "item_ki", 1, &bars->bars[1]);
    heroes->PowerText = StatRow(info, "PowerText", "icon_power", 2, &bars->bars[2]);
    heroes->EvolutionText = StatRow(info, "EvolutionText", "icon_transform", 3, &bars->bars[3]);
    heroes->PriceText = StatRow(info, "PriceText", "icon_coin", 4, nullptr);
    labels->InforHero = info;

    // Has the same place and size as the figures panel, so only one of the two may be active; this
    // one starts hidden.
    Object* skills = ui::Panel(canvas, "SkillHero", {{0, 0}, {680, 400}, {kColumnX, 442}});
    // Five rows on the same 76-unit spacing as the figures. Icon and name are pushed together, so
    // one index serves both lists.
    for (size_t s = 0; s < 5; ++s) {
        const float y = 48.0f + 76.0f * s;
        labels->IconSkill.push_back(ui::MakeImage(skills, "IconSkill" + std::to_string(s), "icon_lock", {{0, 0}, {66, 66}, {70, y}}));
        labels->NameSkill.push_back(
            ui::MakeLabel(skills, "NameSkill" + std::to_string(s), "", {{0, 0}, {520, 56}, {380, y}}, fontsize::Label, Label::Align::Left));
    }
    skills->SetActive(false);
    labels->SkillHero = skills;
    labels->LockSkillSpr = "icon_lock";

    // The blue sprite is also the one the change button is built with below, in step with the
    // figures panel being the first on show.
    labels->InforHeroSpr = "button_blue";
    labels->SkillHeroSpr = "button_gold";
    Button* change = ui::MakeButton(canvas, "ChangeButton", "button_blue", T("heroes.info_skills"), {{0, 0}, {400, 100}, {kColumnX, 186}},
                                    [labels] {
                                        labels->services.PlayClick();
                                        labels->ChangeButton();
                                    },
                                    fontsize::Label);
    labels->ChangeButtonImage = change->gameObject->GetComponent<Image>();

    heroes->BuySprite = "button_gold";
    heroes->ActiveSprite = "button_green";
    // Shared by the buy button and the "active" text, which replace one another on this spot; the
    // text starts hidden.
    const Vector2 at{kColumnX - 170, 696};
    Button* multi = ui::MakeButton(canvas, "MutiButton", "button_gold", T("heroes.buy"), {{0, 0}, {320, 108}, at}, [heroes] { heroes->MutiButton(); },
                                   fontsize::Label);
    heroes->ActiveText = ui::MakeLabel(canvas, "ActiveText", T("heroes.active"), {{0, 0}, {320, 108}, at}, fontsize::Label)->gameObject;
    heroes->ActiveText->SetActive(false);
    heroes->MutiButtonObject = multi->gameObject;
    heroes->MutiButtonImage = multi->gameObject->GetComponent<Image>();
    // Relies on the caption being the button's first child. A child placed before it would make
    // this lookup miss the label.
    heroes->MutiButtonText = multi->gameObject->GetChild(0)->GetComponent<Label>();
}

// A purchase's moment over the new hero's figure: a burst of light and the line that says it can
// now be made active (HeroManager shows them).
void BuildPurchaseMoment(Object* body, HeroManager* heroes, Vector2 figure) {
    // Centred on the figure passed in and larger than its 520-unit body, so the light reaches past
    // its edges.
    Image* burst = ui::MakeImage(body, "BoughtBurst", "fx_glow", {{0, 0}, {620, 620}, figure}, Color::Hex(0xFFD23F));
    burst->raycastTarget = false;
    burst->gameObject->SetActive(false);
    heroes->BoughtBurst = burst->gameObject;
    // Under the hero's name over the figure.
    heroes->BoughtText = ui::MakeLabel(body, "BoughtText", "", {{0, 0}, {760, 56}, {figure.x, 222}}, fontsize::Label);
    heroes->BoughtText->gameObject->SetActive(false);
}

}  // namespace

// --- the builder ---

void BuildHeroScene(const content::SceneContext& context) {
    const Strings& T = content::TextsOf(context);
    const content::SceneServices shared = content::CreateServices(&content::TextsOf(context));
    CreateObject("Main Camera")->AddComponent<Camera>();
    auto* heroes = CreateObject("HeroManager")->AddComponent<HeroManager>();
    auto* labels = CreateObject("HeroUI")->AddComponent<HeroUI>();
    const InformationHero* catalogue = Catalogue();
    // The manager, the labels and the stat bars hold this one pointer, so a hero id means the same
    // record to each of them. The catalogue must outlive the scene's objects.
    heroes->InforHero = catalogue;
    labels->inforHero = catalogue;

    Object* canvas = ui::Canvas("Canvas");
    content::menus::LayeredBackdrop(canvas, false);
    ui::MakeLabel(canvas, "Title", T("heroes.title"), content::menus::HeaderTitle(), fontsize::Title, Label::Align::Left);
    auto strip = content::menus::CurrencyStrip(canvas, content::menus::HeaderStrip(), "CoinText", "GemText", "BeanText",
                                               [labels](int tab) { labels->OpenShop(tab); });
    labels->CoinText = strip.coin;
    labels->GemText = strip.gem;
    labels->BeanText = strip.bean;
    ui::BackPresses(ui::MakeButton(canvas, "BackButton", "button_red", T("common.back"), content::menus::HeaderBack(), [labels] { labels->BackButton(); }));
    // The figure, its panels and the roster row stand together in the middle.
    Object* body = content::menus::CentredBody(canvas, "Body", {1440, 1080});
    Image* rays = ui::MakeImage(body, "Rays", "fx_rays", {{0, 0}, {880, 880}, kFigure});
    rays->raycastTarget = false;
    rays->color = Color(1, 1, 1, 0.8f);
    // One full turn a minute.
    rays->gameObject->AddComponent<content::menus::Turn>()->degreesPerSecond = 6;
    ui::MakeImage(body, "Pedestal", "pedestal", {{0, 0}, {420, 126}, {kFigure.x, kFigure.y + 238}})->raycastTarget = false;
    ui::MakeButton(body, "PlayButton", "button_gold", T("common.play"), {{0, 0}, {300, 108}, {kColumnX + 170, 696}}, [heroes] { heroes->PlayButton(); });

    for (size_t i = 0; i < catalogue->Hero.size(); ++i) {
        // The name of the hero on display, over its figure and clear of the title even at the
        // larger text.
        Label* name = ui::MakeLabel(body, "DisplayName" + std::to_string(i), T.Data(catalogue->Hero[i].NameHero),
                                    {{0, 0}, {560, 80}, {kFigure.x, 168}}, fontsize::Title);
        // The names lie on top of each other, one per hero, so all start hidden and the index in
        // DisplayName is the hero's id.
        name->gameObject->SetActive(false);
        heroes->DisplayName.push_back(name->gameObject);
    }
    // Pushed in catalogue order, so Tavro uses the same index as the names and the portraits.
    for (size_t i = 0; i < catalogue->Hero.size(); ++i) heroes->Tavro.push_back(PreviewFigure(body, i));
    // The body is passed as the parent, so the portraits' bottom anchor is the foot of the 1440 by
    // 1080 body and not that of the screen.
    BuildPortraits(body, heroes, *catalogue, T);
    BuildFigures(body, heroes, labels, catalogue, T);
    BuildPurchaseMoment(body, heroes, kFigure);
    Object* loading = content::BuildLoadScreen(&T);

    // Comes last because it needs the loading screen. The manager and the labels get the same
    // services, which their button handlers reach through the two pointers.
    heroes->services = labels->services = content::menus::Services(context, shared, loading);
    heroes->labels = labels;
}
