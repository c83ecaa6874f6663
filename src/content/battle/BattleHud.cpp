// The battle HUD, in sections: pad; top strip; action buttons; pause panel; result panels.
#include "content/battle/BattleHud.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "battle/GameUI.h"
#include "battle/Movement.h"
#include "battle/PauseGame.h"
#include "battle/PlayerController.h"
#include "content/battle/BattleKeys.h"
#include "content/battle/ControlLayout.h"
#include "content/common/SettingsLayout.h"
#include "content/common/Texts.h"
#include "content/battle/KeyHelp.h"
#include "content/battle/KeyList.h"
#include "content/ui/FitToArea.h"
#include "content/battle/PadLook.h"
#include "content/ui/Closable.h"
#include "content/ui/UiKit.h"
#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/RectTransform.h"
#include "platform/Strings.h"
#include "profile/AudioManager.h"
#include "profile/GameManager.h"
#include "profile/Profile.h"
#include "profile/SettingsPanel.h"

namespace content {
namespace {

using ui::Place;


Place TopLeft(float x, float y, float w, float h) { return {{0, 0}, {w, h}, {x, y}, {0, 0}}; }
Place TopRight(float x, float y, float w, float h) { return {{1, 0}, {w, h}, {-x, y}, {1, 0}}; }
Place Centre(float x, float y, float w, float h) { return {{0.5f, 0.5f}, {w, h}, {x, y}}; }
// A button centred dx, dy pixels in from the bottom right or bottom left corner.
Place FromBottomRight(float dx, float dy, float size) { return {{1, 1}, {size, size}, {-dx, -dy}}; }
Place FromBottomLeft(float dx, float dy, float size) { return {{0, 1}, {size, size}, {dx, -dy}}; }

// A node covering its parent (under the canvas, the safe area).
Object* FullScreen(Object* parent, const char* name) { return ui::Node(parent, name, ui::FillParent()); }

// --- pad ---

// The left part of the field below the HUD strip, up to world x = 1: 200 canvas pixels right of
// the centre, whatever the screen's width.
void BuildPad(Object* canvas, PlayerController* player, ControlLayout& layout) {
    Object* pad = ui::Node(canvas, "Movement", {{0, 0}, {200, -200}, {0, 0}, {0, 1}, Vector2{0.5f, 1}});
    pad->AddComponent<Image>("", Color(1, 1, 1, 0));
    auto* movement = pad->AddComponent<Movement>();
    movement->player = player;
    Image* hint = ui::MakeImage(pad, "PadHint", "touch_pad", {{0.25f, 0.62f}, {320, 320}}, Color(1, 1, 1, 0.35f));
    hint->raycastTarget = false;
    // The ring and knob stand on the canvas itself: they follow points anywhere on the field.
    auto* look = pad->AddComponent<PadLook>();
    look->player = player;
    look->hint = hint->gameObject;
    Image* ring = ui::MakeImage(canvas, "PadRing", "pad_ring", {{0, 0}, {240, 240}});
    Image* knob = ui::MakeImage(canvas, "PadKnob", "pad_knob", {{0, 0}, {110, 110}});
    for (Image* i : {ring, knob}) {
        i->raycastTarget = false;
        i->gameObject->SetActive(false);
    }
    look->ring = ring->gameObject;
    look->knob = knob->gameObject;
    look->pad = movement;
    layout.pad = movement;
    layout.look = look;
    layout.hint = hint->gameObject;
    layout.ring = ring->gameObject;
    layout.knob = knob->gameObject;
}

// --- top strip ---

void Counter(Object* parent, const char* icon, const char* field, float x, Label*& out) {
    ui::MakeImage(parent, std::string(field) + "Icon", icon, TopRight(x + 130, 36, 56, 56))->raycastTarget = false;
    out = ui::MakeLabel(parent, field, "0", TopRight(x, 38, 125, 52), fontsize::Label, Label::Align::Left);
}

// "735 / 1000" inside each bar, over its fill.
void BarNumbers(GameUI& ui) {
    for (auto [bar, out] : {std::pair{ui.ContentHP, &ui.HPNumber}, std::pair{ui.ContentKI, &ui.KINumber}}) {
        Object* track = bar->gameObject->parent();
        *out = ui::MakeLabel(track, bar == ui.ContentHP ? "HPNumber" : "KINumber", "", ui::FillParent(), fontsize::Small);
    }
}

BackKey* BuildTopStrip(Object* canvas, GameUI& ui, PauseGame& pause, const Strings& T) {
    // Backings behind the name, the bars and the counters: the sky's stars never show among the text.
    // Narrow enough for 4:3: the name block, the counters and the pause button side by side.
    for (Object* back : {ui::Panel(canvas, "NameBack", TopLeft(196, 14, 376, 168)),
                         ui::Panel(canvas, "CounterBack", TopRight(130, 20, 738, 98))}) {
        Image* image = back->GetComponent<Image>();
        image->color = Color(1, 1, 1, 0.8f);
        image->raycastTarget = false;
    }
    ui::Panel(canvas, "PortraitFrame", TopLeft(20, 18, 170, 170))->GetComponent<Image>()->raycastTarget = false;
    ui.Icon = ui::MakeImage(canvas, "Icon", "hero_0_portrait", TopLeft(30, 28, 150, 150));
    ui.Icon->raycastTarget = false;
    ui.NameText = ui::MakeLabel(canvas, "NameText", "", TopLeft(210, 22, 342, 50), fontsize::Label, Label::Align::Left);
    ui.ContentHP = ui::MakeBar(canvas, "HPBar", "bar_hp", TopLeft(210, 82, 342, 38));
    ui.ContentHP->gameObject->name = "ContentHP";
    ui.ContentKI = ui::MakeBar(canvas, "KIBar", "bar_ki", TopLeft(210, 130, 342, 38));
    ui.ContentKI->gameObject->name = "ContentKI";
    BarNumbers(ui);
    // Each bar says what it counts by its icon (the pickup that fills it), not by its colour alone.
    for (auto [bar, icon] : {std::pair{ui.ContentHP, "item_hp"}, std::pair{ui.ContentKI, "item_ki"}}) {
        Object* track = bar->gameObject->parent();
        ui::MakeImage(track, std::string(bar == ui.ContentHP ? "HP" : "KI") + "Icon", icon, {{0, 0.5f}, {46, 46}, {2, 0}, {0, 0.5f}})
            ->raycastTarget = false;
    }

    PauseGame* p = &pause;
    // Back (Esc on a desktop) pauses the fight; with the pause panel up it resumes. A controller's B
    // casts while the fight runs: it is back only while the game stands still.
    BackKey* back = ui::BackPresses(ui::MakeIconButton(canvas, "PauseButton", "button_round", "icon_pause",
                                                       TopRight(24, 22, 104, 104), [p] { p->PauseButton(); }));
    back->padBack = [] { return Time::timeScale == 0; };
    ui.LevelText = ui::MakeLabel(canvas, "LevelText", T.Format("battle.level", {"1"}), TopRight(140, 44, 130, 52), fontsize::Label);
    Counter(canvas, "icon_bean", "BeanText", 280, ui.BeanText);
    Counter(canvas, "icon_gem", "GemText", 476, ui.GemText);
    Counter(canvas, "icon_coin", "CoinText", 672, ui.CoinText);
    return back;
}

// --- action buttons ---

// What a skill button says: its KI cost on a badge at its foot, its key at its top left (on a
// device with keys), and a cue over it when pressed without the KI.
void SkillBadges(Object* button, GameUI& ui, int i, float size, const Strings& T) {
    const std::string n = std::to_string(i);
    Object* badge = ui::Panel(button, "SkillCost_" + n, Centre(0, size / 2 - 10, 96, 44));
    badge->GetComponent<Image>()->raycastTarget = false;
    ui::MakeImage(badge, "KiIcon", "item_ki", Centre(-28, 0, 30, 30))->raycastTarget = false;
    ui.SkillCostText.push_back(ui::MakeLabel(badge, "SkillCostText_" + n, "", Centre(14, 0, 60, 40), fontsize::Small));
    if (Application::hasKeyboard) {
        Object* key = ui::Panel(button, "SkillKey_" + n, Centre(-size / 2 + 18, -size / 2 + 18, 44, 44));
        key->GetComponent<Image>()->raycastTarget = false;
        ui::MakeLabel(key, "Key", std::to_string(i + 1), ui::FillParent(), fontsize::Small);
    }
    Object* cue = ui::Panel(button, "SkillShortCue_" + n, Centre(0, -size / 2 - 34, 250, 52));
    cue->GetComponent<Image>()->raycastTarget = false;
    ui::MakeLabel(cue, "Text", T("battle.not_enough_ki"), ui::FillParent(), fontsize::Small)->color = Color(1.0f, 0.62f, 0.62f);
    cue->SetActive(false);
    ui.SkillShortCue.push_back(cue);
    ui.SkillButton.push_back(button);
}

// Skill 0 big in the corner, skills 1 to 4 in a low block beside and above it, the transformation
// among them: the cluster keeps low in the corner so a boss above it stays in sight at every
// shape, it keeps right of the pad, and no two buttons' rectangles (which is where a press lands)
// overlap. Centres in pixels in from the right and bottom edges.
void BuildActions(Object* canvas, GameUI& ui, ControlLayout& layout, const Strings& T) {
    GameUI* g = &ui;
    const Vector2 centres[5] = {{120, 120}, {310, 90}, {310, 225}, {175, 295}, {445, 90}};
    for (int i = 0; i < 5; ++i) {
        const float size = i == 0 ? 170 : 124;
        Button* b = ui::MakeIconButton(canvas, "CastSkill_" + std::to_string(i), "button_round", ui.LockSkillSpr,
                                       FromBottomRight(centres[i].x, centres[i].y, size), [g, i] { g->CastSkill(i); });
        Object* icon = b->gameObject->Find("Icon");
        icon->name = "SkillIconButton_" + std::to_string(i);
        ui.SkillIconButton.push_back(icon->GetComponent<Image>());
        layout.AddCornerControl(b->gameObject);
        SkillBadges(b->gameObject, ui, i, size, T);
    }
    ui.ZorvanButtonObject = ui::MakeIconButton(canvas, "ZorvanButton", "button_round", "icon_transform",
                                               FromBottomRight(445, 225, 112), [g] { g->ZorvanButton(); })
                                ->gameObject;
    layout.AddCornerControl(ui.ZorvanButtonObject);
    layout.AddCornerControl(ui::MakeIconButton(canvas, "UseBeanButton", "button_round", "icon_bean",
                                               FromBottomLeft(110, 120, 130), [g] { g->UseBeanButton(); })
                                ->gameObject);
}

// --- the keys ---

// One row a key: the keys right-aligned against the middle, what they do left-aligned after it.
void KeyRows(Object* parent, float top, float rowHeight, const Strings& T) {
    float y = top;
    int row = 0;
    for (const char* id : kBattleKeys) {
        const std::string n = std::to_string(row++);
        ui::MakeLabel(parent, "Keys" + n, KeyText(T, id, "keys"), Centre(-130, y, 300, rowHeight), fontsize::Small, Label::Align::Right);
        ui::MakeLabel(parent, "Does" + n, KeyText(T, id, "does"), Centre(150, y, 240, rowHeight), fontsize::Small, Label::Align::Left);
        y += rowHeight;
    }
}

// The first battle's overlay: a small card in the top middle, clear of the pad and the buttons.
void BuildKeyHelp(Object* canvas, Object* owner, const Strings& T) {
    const float rows = static_cast<float>(std::size(kBattleKeys));
    Object* card = ui::Panel(canvas, "KeyHelp", {{0.5f, 0}, {620, 90 + 38 * rows}, {0, 150}, {0.5f, 0}});
    card->GetComponent<Image>()->raycastTarget = false;  // never swallows a press on the pad
    ui::MakeLabel(card, "Title", T("battle.keys"), {{0.5f, 0}, {560, 50}, {0, 14}, {0.5f, 0}}, fontsize::Label);
    KeyRows(card, -(38 * rows) / 2 + 34, 38, T);
    card->SetActive(false);
    owner->AddComponent<KeyHelp>()->panel = card;
}

// --- pause panel ---

std::shared_ptr<const AnimatorController> PauseAnimations() {
    static const auto c = [] {
        auto a = std::make_shared<AnimatorController>();
        a->unscaledTime = true;  // the game time is stopped while it shows
        a->AddState("Hidden", 0.01f).show = [](Object& self, float) {
            if (Object* panel = self.GetChild(0)) panel->SetActive(false);
        };
        a->AddState("Shown", 0.2f).show = [](Object& self, float t) {
            Object* panel = self.GetChild(0);
            if (!panel) return;
            panel->SetActive(true);
            const float k = 0.8f + 0.2f * t;
            if (Object* card = panel->Find("Card")) card->localScale = Vector3(k, k, 1);
        };
        a->OnBool("", "Pause", true, "Shown").OnBool("", "Pause", false, "Hidden");
        return a;
    }();
    return c;
}

void BuildPausePanel(Object* canvas, GameUI& ui, PauseGame& pause, SettingsPanel* settings, const Strings& T) {
    Object* holder = FullScreen(canvas, "PauseMenu");
    Object* panel = FullScreen(holder, "Pause");
    ui::Shade(panel, "Shade");
    PauseGame* p = &pause;
    GameUI* g = &ui;
    auto open = [settings] { settings->Open(); };
    Button* resume = nullptr;
    if (Application::hasKeyboard) {
        // The buttons on the left, the keys on the right.
        panel->AddComponent<ui::FitToArea>()->need = {1160, 640};
        Object* card = ui::Panel(panel, "Card", Centre(0, 0, 1100, 580));
        ui::MakeLabel(card, "Title", T("battle.paused"), Centre(0, -220, 900, 80), fontsize::Title);
        resume = ui::MakeButton(card, "UnPauseButton", "button_green", T("battle.resume"), Centre(-280, -70, 320, 112),
                                [p] { p->UnPauseButton(); });
        ui::MakeButton(card, "SettingButton", "button_blue", T("battle.settings"), Centre(-280, 60, 320, 112), open);
        ui::MakeButton(card, "HomeButton", "button_blue", T("common.home"), Centre(-280, 190, 320, 112), [g] { g->HomeButton(); });
        Object* keys = ui::Node(card, "KeyList", Centre(230, 40, 520, 300));
        KeyRows(keys, -95, 38, T);
    } else {
        panel->AddComponent<ui::FitToArea>()->need = {700, 660};
        Object* card = ui::Panel(panel, "Card", Centre(0, 0, 640, 600));
        ui::MakeLabel(card, "Title", T("battle.paused"), Centre(0, -210, 560, 80), fontsize::Title);
        resume = ui::MakeButton(card, "UnPauseButton", "button_green", T("battle.resume"), Centre(0, -60, 320, 112),
                                [p] { p->UnPauseButton(); });
        ui::MakeButton(card, "SettingButton", "button_blue", T("battle.settings"), Centre(0, 70, 320, 112), open);
        ui::MakeButton(card, "HomeButton", "button_blue", T("common.home"), Centre(0, 200, 320, 112), [g] { g->HomeButton(); });
    }
    panel->SetActive(false);
    ui::Closable(panel, resume, false);  // a stray tap beside the card does not resume the fight
    pause.Ani = holder->AddComponent<Animator>(PauseAnimations());
}

// The settings over the pause panel: the same panel as the home screen's, its sliders the
// audio service's and the profile's volumes.
SettingsPanel* BuildBattleSettings(Object* canvas, const BattleServices& services) {
    SettingsPanelParts parts;
    parts.settings = services.settings;
    parts.profile = &GameManager::profile();
    parts.vibration = services.haptics && services.haptics->Supported();
    parts.texts = services.strings;
    parts.click = [services] { services.Play(AudioSound::ClickButton); };
    parts.onMusic = [services](float v) {
        if (AudioManager* audio = services.audio.get()) audio->ChangeValueMusic(v);
        GameManager::profile().SetMusicVolume(v);
    };
    parts.onSound = [services](float v) {
        if (AudioManager* audio = services.audio.get()) audio->ChangeValueSound(v);
        GameManager::profile().SetSoundVolume(v);
    };
    return BuildSettingsPanel(canvas, parts);
}

// --- result panels ---

Object* ResultPanel(Object* canvas, const char* name, const std::string& title, Vector2 size, Object*& card) {
    Object* root = FullScreen(canvas, name);
    ui::Shade(root, "Shade");
    card = ui::Panel(root, "Card", Centre(0, 0, size.x, size.y));
    root->AddComponent<ui::FitToArea>()->need = {size.x + 60, size.y + 60};
    ui::MakeLabel(card, "Title", title, Centre(0, -size.y / 2 + 70, size.x - 60, 84), fontsize::Title);
    root->SetActive(false);
    ui::Blocking(root);  // the fight is over: back waits for one of its buttons
    return root;
}

// A round button with its caption under it: what each one does is written, not guessed.
void RoundButton(Object* card, const char* name, const char* icon, const std::string& caption, float x, float y,
                 std::function<void()> onClick) {
    Button* b = ui::MakeIconButton(card, name, "button_round", icon, Centre(x, y, 120, 120), std::move(onClick));
    ui::MakeLabel(b->gameObject, "Caption", caption, Centre(0, 86, 200, 44), fontsize::Small)->raycastTarget = false;
}

void ExitButtons(Object* card, GameUI& ui, float y, bool next, const Strings& T) {
    GameUI* g = &ui;
    const float step = next ? 200.0f : 240.0f;
    float x = next ? -300.0f : -240.0f;
    RoundButton(card, "ReplayButton", "icon_replay", T("battle.replay"), x, y, [g] { g->ReplayButton(); });
    x += step;
    RoundButton(card, "HomeButton", "icon_home", T("common.home"), x, y, [g] { g->HomeButton(); });
    x += step;
    RoundButton(card, "UpgradeHeroButton", "icon_hero", T("common.heroes"), x, y, [g] { g->UpgradeHeroButton(); });
    if (next) {
        x += step;
        RoundButton(card, "NextButton", "icon_next", T("battle.next"), x, y, [g] { g->NextButton(); });
    }
}

void BuildWin(Object* canvas, GameUI& ui, const Strings& T) {
    Object* card = nullptr;
    ui.Win = ResultPanel(canvas, "Win", T("battle.victory"), {900, 760}, card);
    ui.TavroWinImage = ui::MakeImage(card, "TavroWinImage", "hero_0_figure", Centre(-220, -40, 340, 340));
    ui::MakeImage(card, "CoinWinIcon", "icon_coin", Centre(60, -120, 64, 64));
    ui.CoinWinText = ui::MakeLabel(card, "CoinWinText", "0", Centre(220, -120, 240, 64), fontsize::Title, Label::Align::Left);
    ui::MakeLabel(card, "BonusCaption", T("battle.bonus"), Centre(110, -20, 200, 48), fontsize::Label);
    ui.CoinWinBonusText =
        ui::MakeLabel(card, "CoinWinBonusText", "0", Centre(260, -20, 160, 48), fontsize::Label, Label::Align::Left);
    for (int i = 0; i < 3; ++i) {
        Image* star = ui::MakeImage(card, "WinStar_" + std::to_string(i), "icon_star", Centre(90 + 80.0f * i, -215, 68, 68));
        star->raycastTarget = false;
        ui.WinStar.push_back(star);
    }
    GameUI* g = &ui;
    Button* video = ui::MakeButton(card, "RewardX2Button", "button_gold", T("battle.video_next"), Centre(170, 62, 420, 108),
                                   [g] { g->RewardX2Button(); });
    ui::MakeImage(video->gameObject, "VideoIcon", "icon_video", Centre(-172, -4, 52, 52))->raycastTarget = false;
    ui.VideoNextText = ui::MakeLabel(card, "VideoNextText", "", Centre(170, 138, 500, 40), fontsize::Small);
    ExitButtons(card, ui, 236, true, T);
}

void BuildLose(Object* canvas, GameUI& ui, const Strings& T) {
    Object* card = nullptr;
    ui.Lose = ResultPanel(canvas, "Lose", T("battle.defeated"), {820, 640}, card);
    ui::MakeLabel(card, "Question", T("battle.revive_question"), Centre(0, -145, 700, 50), fontsize::Label)->bold = false;
    GameUI* g = &ui;
    Button* revive = ui::MakeButton(card, "UseGemButton", "button_green", "", Centre(-170, -40, 320, 112),
                                    [g] { g->UseGemButton(); });
    ui::MakeImage(revive->gameObject, "GemIcon", "icon_gem", Centre(-70, -4, 60, 60))->raycastTarget = false;
    ui.GemUseText = ui::MakeLabel(revive->gameObject, "GemUseText", "-1", Centre(40, -4, 160, 60), fontsize::Button);
    Button* video = ui::MakeButton(card, "PlayVideoButton", "button_gold", T("battle.watch"), Centre(170, -40, 320, 112),
                                   [g] { g->PlayVideoButton(); });
    ui::MakeImage(video->gameObject, "VideoIcon", "icon_video", Centre(-100, -4, 60, 60))->raycastTarget = false;
    ExitButtons(card, ui, 140, false, T);
}

void BuildReward(Object* canvas, GameUI& ui, const Strings& T) {
    Object* card = nullptr;
    ui.Reward = ResultPanel(canvas, "Reward", T("common.reward"), {640, 480}, card);
    ui::MakeImage(card, "RewardIcon", "icon_coin", Centre(-90, -40, 96, 96));
    ui::MakeLabel(card, "RewardAmount", "600", Centre(60, -40, 200, 80), fontsize::Title, Label::Align::Left);
    ui.RewardNextText = ui::MakeLabel(card, "RewardNextText", "", Centre(0, 50, 580, 40), fontsize::Small);
    GameUI* g = &ui;
    ui::MakeButton(card, "ConfirmRewardX2", "button_green", T("battle.take_and_play"), Centre(0, 150, 420, 112),
                   [g] { g->ConfirmRewardX2(); });
}

}  // namespace

std::vector<Object*> HudWidgets(Object* canvas) {
    static const char* const kNames[] = {"NameBack",  "CounterBack", "PortraitFrame", "NameText",     "ContentHP",
                                         "ContentKI", "PauseButton", "LevelText",     "CoinText",     "CoinTextIcon",
                                         "GemText",   "GemTextIcon", "BeanText",      "BeanTextIcon", "ZorvanButton",
                                         "UseBeanButton"};
    std::vector<Object*> out;
    auto add = [&](const std::string& name) {
        for (Object* child : canvas->children())
            if (child->name == name) out.push_back(child);
    };
    for (const char* name : kNames) add(name);
    for (int i = 0; i < 5; ++i) add("CastSkill_" + std::to_string(i));
    return out;
}

GameUI* BuildBattleHud(Object* canvas, Object* panels, Battle& battle, PlayerController* player,
                       const BattleServices& services) {
    const Strings& T = TextsOr(services.strings);
    Object* owner = ui::Node(canvas, "GameUI", {{0.5f, 0.5f}, {0, 0}});
    auto* layout = owner->AddComponent<ControlLayout>();
    layout->settings = services.settings;
    BuildPad(canvas, player, *layout);
    auto* ui = owner->AddComponent<GameUI>();
    ui->battle = &battle;
    ui->player = player;
    ui->services = services;
    ui->LockSkillSpr = "icon_lock";
    for (int k = 0; k < 7; ++k) ui->TavroWin.push_back("hero_" + std::to_string(k) + "_figure");
    auto* pause = ui::Node(canvas, "PauseGame", {{0.5f, 0.5f}, {0, 0}})->AddComponent<PauseGame>();
    pause->services = services;
    BackKey* back = BuildTopStrip(canvas, *ui, *pause, T);
    BuildActions(canvas, *ui, *layout, T);
    BuildKeyHelp(canvas, owner, T);
    SettingsPanel* settings = BuildBattleSettings(panels, services);
    BuildPausePanel(panels, *ui, *pause, settings, T);
    BuildWin(panels, *ui, T);
    BuildLose(panels, *ui, T);
    BuildReward(panels, *ui, T);
    // Over the pause panel: drawn after it.
    settings->Panel->SetParent(panels);
    auto* keys = owner->AddComponent<BattleKeys>();
    keys->ui = ui;
    keys->player = player;
    keys->pause = pause;
    keys->back = back;
    return ui;
}

}  // namespace content
