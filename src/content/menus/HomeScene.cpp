// The home screen (scene 1).
// Sections: main view · settings, exit and farewell · free gifts · daily reward · lucky spin ·
// the builder.
#include "content/SceneRegistry.h"
#include "content/common/Services.h"
#include "content/common/SettingsLayout.h"
#include "content/common/Texts.h"
#include "content/menus/DailyContent.h"
#include "content/common/HeroCatalogueLoader.h"
#include "content/menus/MenuKit.h"
#include "content/menus/SettingsGroups.h"
#include "content/menus/WheelContent.h"
#include "content/ui/Closable.h"
#include "content/ui/UiKit.h"
#include "menus/DisplaySettings.h"
#include "menus/FreeManager.h"
#include "menus/HomeUI.h"
#include "menus/RewardDaily.h"
#include "menus/SaveSettings.h"
#include "menus/SpinManager.h"
#include "menus/UpdatePrompt.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/Strings.h"
#include "profile/Profile.h"
#include "profile/SettingsPanel.h"

namespace {

using content::menus::CurrencyStrip;
using content::menus::CloseButton;
using content::menus::RedDot;
using content::menus::RewardPopup;

// The four scripts without a default are created together in BuildHomeScene and must be there
// before any button is bound to them. The other three start null and are filled as their parts are
// built: display and save inside BuildSettings, update by BuildUpdatePrompt. BuildHomeScene writes
// services through all seven at its end, so none may still be null by then.
struct Scripts {
    HomeUI* home;
    FreeManager* free;
    RewardDaily* daily;
    SpinManager* spin;
    DisplaySettings* display = nullptr;
    SaveSettings* save = nullptr;
    UpdatePrompt* update = nullptr;
};

// A modal panel: a shade over the screen and a card; hidden unless shown is set.
Object* Modal(Object* canvas, const std::string& name, Vector2 size, const std::string& title, Object** card) {
    Object* root = ui::Fill(canvas, name);
    // The shade is made before the card, because later siblings draw over earlier ones.
    ui::Shade(root, "Shade");
    *card = ui::Panel(root, "Card", {{0.5f, 0.5f}, size});
    // Sized from the same value as the card, so a caller that changes the card's size changes the
    // space asked for with it.
    content::menus::FitModal(root, size);
    // The title leaves 100 units free at either side of the card: the 820-wide exit card gets a
    // 620-wide title.
    ui::MakeLabel(*card, "Title", title, {{0.5f, 0}, {size.x - 200, 80}, {0, 64}}, fontsize::Title);
    // The root is hidden before the caller fills the card. Callers go on adding children to the
    // hidden panel, and the script that receives the root shows it later.
    root->SetActive(false);
    return root;
}

// --- main view ---

Button* SideButton(Object* canvas, const std::string& name, const std::string& icon, const std::string& caption,
                   float y, std::function<void()> onClick) {
    // Places are an anchor, a size and an offset, with y growing downwards from the top, so a
    // larger y puts the button lower on the left edge.
    Button* b = ui::MakeIconButton(canvas, name, "button_round", icon, {{0, 0}, {132, 132}, {110, y}}, std::move(onClick));
    // The caption hangs under the button and ends 112 units below its centre (66 + 26 + 20). The
    // callers space the buttons 180 apart, so the next one starts at 114 and the two just clear
    // each other. A taller caption or a tighter step would overlap.
    ui::MakeLabel(b->gameObject, "Caption", caption, {{0.5f, 1}, {200, 40}, {0, 26}}, fontsize::Small);
    return b;
}

// What the player owns, in a column of pills down the top right, under the settings: clear of the
// logo and the hero at every shape, 4:3 included.
void BuildOwned(Object* canvas, HomeUI* home) {
    // Each row carries the address of a HomeUI field, so the loop can both create the label and
    // store it where the script looks for it.
    struct Row {
        const char* icon;
        const char* name;
        Label** label;
    } rows[] = {{"icon_coin", "CoinHomeText", &home->CoinHomeText},
                {"icon_gem", "GemHomeText", &home->GemHomeText},
                {"icon_bean", "BeanHomeText", &home->BeanHomeText}};
    // The pills stand at y 170, 250 and 330. At 66 tall, the first begins at 137, just under the
    // settings and exit buttons, which end at 130, and 14 units stay free between pills.
    float y = 170;
    for (const Row& r : rows) {
        Object* pill = ui::Panel(canvas, std::string(r.name) + "Pill", {{1, 0}, {250, 66}, {-150, y}});
        // The pills are for display, so they are taken out of hit testing and do not swallow
        // presses.
        pill->GetComponent<Image>()->raycastTarget = false;
        ui::MakeImage(pill, "Icon", r.icon, {{0, 0.5f}, {50, 50}, {40, 0}})->raycastTarget = false;
        *r.label = ui::MakeLabel(pill, r.name, "0", {{0, 0.5f}, {160, 56}, {150, 0}}, fontsize::Label, Label::Align::Left);
        y += 80;
    }
}

// Builds what shows with no panel open and binds it to the scripts. The red dots are handed to the
// script that owns the matching button, which is why the scripts must exist before this runs.
void BuildMainView(Object* canvas, const Scripts& s, const Profile& profile, const Settings* settings, const Strings& T) {
    // The settings go along so that the drifting ranges can hold still under reduced motion.
    content::menus::LayeredBackdrop(canvas, true, settings);
    ui::MakeImage(canvas, "Title", "title_logo", {{0.5f, 0}, {720, 240}, {0, 150}})->raycastTarget = false;
    // The active hero stands in the middle (figures are drawn for heroes 0 to 6).
    const int active = profile.HeroActive();
    // A hero number outside 0 to 6 falls back to hero 0: 3 gives hero_3_figure, while 7 or -1
    // gives hero_0_figure.
    const std::string figure = "hero_" + std::to_string(active >= 0 && active <= 6 ? active : 0) + "_figure";
    ui::MakeImage(canvas, "Hero", figure, {{0.5f, 0.5f}, {440, 440}, {0, -10}})->raycastTarget = false;

    // The click handlers capture the script pointers by value and not the Scripts struct, which is
    // a local of BuildHomeScene and is gone by the time a button is pressed.
    HomeUI* home = s.home;
    // The row stands clear of the ad banner along the bottom centre.
    ui::MakeButton(canvas, "PlayButton", "button_gold", T("common.play"), {{0.5f, 1}, {440, 140}, {0, -220}},
                   [home] { home->PlayButton(); }, fontsize::Title);
    // The row is symmetrical: the play button reaches 220 units from the centre and its neighbours
    // begin at 310 (480 - 170), leaving a gap of 90 on both sides.
    Button* hero = ui::MakeButton(canvas, "HeroButton", "button_blue", T("common.heroes"), {{0.5f, 1}, {340, 112}, {-480, -220}},
                                  [home] { home->HeroButton(); });
    home->RedNotiHero = RedDot(hero->gameObject, "RedNotiHero");
    Button* shop = ui::MakeButton(canvas, "ShopButton", "button_blue", T("common.shop"), {{0.5f, 1}, {340, 112}, {480, -220}},
                                  [home] { home->ShopButton(); });
    home->RedNotiShop = RedDot(shop->gameObject, "RedNotiShop");

    FreeManager* free = s.free;
    RewardDaily* daily = s.daily;
    SpinManager* spin = s.spin;
    // The three side buttons follow one pattern: the button opens its script's panel, and the dot
    // on it goes to that same script.
    free->RedNotiFree = RedDot(SideButton(canvas, "OpenFree", "icon_gift", T("home.free"), 300, [free] { free->OpenFree(); })->gameObject,
                               "RedNotiFree");
    daily->RedNotiDaily = RedDot(
        SideButton(canvas, "RewardDailyButton", "icon_daily", T("home.daily"), 480, [daily] { daily->RewardDailyButton(); })->gameObject,
        "RedNotiDaily");
    spin->RedNotiSpin =
        RedDot(SideButton(canvas, "OpenSpin", "icon_spin", T("home.spin"), 660, [spin] { spin->OpenSpin(); })->gameObject, "RedNotiSpin");

    ui::MakeIconButton(canvas, "SettingButton", "button_round", "icon_settings", {{1, 0}, {100, 100}, {-210, 80}},
                       [home] { home->SettingButton(); });
    // Back with nothing open asks before leaving, as this button does.
    ui::BackPresses(ui::MakeIconButton(canvas, "ExitButton", "button_round", "icon_exit", {{1, 0}, {100, 100}, {-90, 80}},
                                       [home] { home->ExitButton(); }));
    BuildOwned(canvas, home);
}

// --- settings, exit and farewell ---

// The settings panel the battle's pause panel opens too; its sliders are HomeUI's, its Display
// and Save sections also carry the device's groups (how the screen is drawn, the save file).
void BuildSettings(Object* canvas, HomeUI* home, Scripts& s, const content::SceneContext& context) {
    // The panel is described by a set of parts and handlers, which keeps the shared builder free
    // of HomeUI. What it returns is wired back into home below.
    content::SettingsPanelParts parts;
    parts.settings = context.settings;
    parts.profile = context.profile;
    // Haptics may be absent, so the pointer is tested before it is asked for support.
    parts.vibration = context.haptics && context.haptics->Supported();
    parts.texts = &content::TextsOf(context);
    // The services are read through home at the moment of the click. They are assigned at the very
    // end of BuildHomeScene, so a copy taken here would still be empty.
    parts.click = [home] { home->services.PlayClick(); };
    // The slider's new value is dropped because the handlers take none. HomeUI holds the sliders
    // themselves, through the fields set at the end of this function.
    parts.onMusic = [home](float) { home->MusicChangeValue(); };
    parts.onSound = [home](float) { home->SoundChangeValue(); };
    // This captures s and context by reference, so it has to run while BuildHomeScene is still on
    // the stack. It also has to run before the services are handed out, since that step writes
    // through s.display and s.save.
    parts.devicePages = [&s, &context](Object* display, float rowY, float rowStep, Object* save, float saveTop) {
        const Strings& T = content::TextsOf(context);
        s.display = content::menus::BuildDisplayGroup(display, context.device, rowY, rowStep, T);
        // The catalogue can be null, in which case the save group is told of 0 heroes.
        const InformationHero* heroes = content::HeroCatalogue();
        s.save = content::menus::BuildSaveGroup(save, heroes ? int32_t(heroes->Hero.size()) : 0, saveTop, T);
    };
    SettingsPanel* panel = content::BuildSettingsPanel(canvas, parts);
    panel->onClose = [home] { home->ClsoeSetting(); };
    home->Setting = panel->Panel;
    // Both names for the music slider, and below both for the sound slider, must point at the same
    // object.
    home->sldMusic = home->Music = panel->Music;
    home->sldSound = home->Sound = panel->Sound;
}

// Builds the question asked before leaving and the farewell panel. Both start hidden, and HomeUI
// holds their roots.
void BuildExit(Object* canvas, HomeUI* home, const Strings& T) {
    Object* card = nullptr;
    home->Exit = Modal(canvas, "Exit", {820, 460}, T("home.quit_title"), &card);
    ui::MakeLabel(card, "Question", T("home.quit_question"), {{0.5f, 0.5f}, {700, 60}, {0, -20}})->bold = false;
    ui::MakeButton(card, "ExitGame", "button_red", T("home.quit"), {{0.5f, 1}, {280, 112}, {-170, -80}}, [home] { home->ExitGame(); });
    // Closable ties the dialog to its stay button, so closing it by other means takes the same
    // path through CloseExit.
    ui::Closable(home->Exit, ui::MakeButton(card, "CloseExit", "button_blue", T("home.stay"), {{0.5f, 1}, {280, 112}, {170, -80}},
                                            [home] { home->CloseExit(); }));

    // This call points card at the farewell panel. Whatever belongs to the exit dialog has to be
    // added before it.
    home->ThankYou = Modal(canvas, "ThankYou", {900, 380}, T("home.farewell_title"), &card);
    // The farewell has no button, so it is marked as blocking where the exit dialog is closable:
    // back does not dismiss it.
    ui::Blocking(home->ThankYou);
    ui::MakeLabel(card, "Message", T("home.farewell"), {{0.5f, 0.5f}, {800, 60}, {0, 40}})->bold = false;
}

// --- free gifts ---

void BuildFree(Object* canvas, FreeManager* free, HomeUI* home, const Strings& T) {
    Object* card = nullptr;
    free->Free = Modal(canvas, "Free", {1360, 840}, T("free.title"), &card);
    // The tab is the position of the pressed pill in the strip: 0 for coins, 1 for gems, 2 for
    // beans.
    auto shop = [free](int tab) { free->OpenShop(tab); };
    auto labels = CurrencyStrip(card, {{0.5f, 0}, {960, 72}, {0, 150}}, "CoinFreeText", "GemFreeText", "BeanFreeText", shop);
    // The balances of this panel belong to HomeUI, like those of the main view and the other
    // panels, so one script holds them together.
    home->CoinFreeText = labels.coin;
    home->GemFreeText = labels.gem;
    home->BeanFreeText = labels.bean;
    ui::Closable(free->Free, CloseButton(card, "CloseFree", [free] { free->CloseFree(); }));

    for (int i = 0; i < FreeManager::kGifts; ++i) {
        // Gift 0 stands 420 units left of the centre and gift 1 on it. The boxes are 380 wide, so
        // neighbours are 40 apart.
        Object* gift = ui::Panel(card, "Gift" + std::to_string(i), {{0.5f, 0.5f}, {380, 400}, {-420.0f + 420.0f * i, 30}});
        ui::MakeImage(gift, "Box", "gift_box", {{0.5f, 0}, {150, 150}, {0, 100}})->raycastTarget = false;
        // The gift's index doubles as its currency kind, so this icon, the amount from
        // RewardAmount(i) and IconReward further down must keep the same order.
        ui::MakeImage(gift, "Icon", content::menus::CurrencyIcon(i), {{0.5f, 0.5f}, {64, 64}, {-60, 20}})->raycastTarget = false;
        ui::MakeLabel(gift, "Amount", std::to_string(FreeManager::RewardAmount(i)), {{0.5f, 0.5f}, {160, 64}, {60, 20}},
                      fontsize::Title, Label::Align::Left);
        // The index is captured by value, so the handler still knows its own gift after the loop
        // has moved on.
        Button* watch = ui::MakeButton(gift, "FreeButton_" + std::to_string(i), "button_green", T("free.button"),
                                       {{0.5f, 1}, {300, 104}, {0, -80}}, [free, i] { free->FreeButton(i); });
        Image* badge = ui::MakeImage(watch->gameObject, "Video", "icon_video", {{0, 0.5f}, {56, 56}, {56, -4}});
        badge->raycastTarget = false;
        // The label is looked up by the child name "Text" that MakeButton gives it, and the result
        // is used at once. Renaming that child would break this line. The caption is stored as
        // well, next to the label, the video badge and the button's image.
        free->FreeButtons[static_cast<size_t>(i)] = {watch->gameObject->Find("Text")->GetComponent<Label>(), badge->gameObject,
                                                     watch->gameObject->GetComponent<Image>(), T("free.button"), {}};
    }
    ui::MakeButton(card, "OpenShop_0", "button_blue", T("common.shop"), {{0.5f, 1}, {320, 112}, {-220, -70}}, [free] { free->OpenShop(0); });
    ui::MakeButton(card, "SpinFreeButton", "button_gold", T("free.lucky_spin"), {{0.5f, 1}, {380, 112}, {220, -70}},
                   [free] { free->SpinFreeButton(); });

    // The popup is a child of the panel's root and is made after the card, so it draws over the
    // card and disappears with the panel.
    auto popup = RewardPopup(T, free->Free, "Reward", "RewardImage", "RewardText", "ConfirmButton", [free] { free->ConfirmButton(); });
    free->Reward = popup.root;
    free->RewardImage = popup.icon;
    free->RewardText = popup.amount;
    // Same order as CurrencyIcon: coin, gem, bean.
    free->IconReward = {"icon_coin", "icon_gem", "icon_bean"};
}

// --- daily reward ---

void BuildDaily(Object* canvas, RewardDaily* daily, HomeUI* home, const Strings& T) {
    Object* card = nullptr;
    // Drawn to fit a 4:3 screen at full size, the cards filling the card between strip and button.
    daily->DetailRewardDaily = Modal(canvas, "DetailRewardDaily", {1360, 650}, T("daily.title"), &card);
    auto shop = [daily](int tab) { daily->OpenShop(tab); };
    auto labels = CurrencyStrip(card, {{0.5f, 0}, {960, 72}, {0, 150}}, "CoinRewardDailyText", "GemRewardDailyText",
                                "BeanRewardDailyText", shop);
    home->CoinRewardDailyText = labels.coin;
    home->GemRewardDailyText = labels.gem;
    home->BeanRewardDailyText = labels.bean;
    ui::Closable(daily->DetailRewardDaily, CloseButton(card, "BackButton", [daily] { daily->BackButton(); }));

    // This has to come before the loop, which reads a sprite and an amount from the script for
    // each day.
    content::menus::DressDaily(*daily);
    for (int i = 0; i < RewardDaily::kDays; ++i) {
        const size_t d = static_cast<size_t>(i);
        // Cards are 172 wide and 186 apart, leaving 14 between them. The fourth, i = 3, falls on
        // the centre line (-558 + 558 = 0), so the row is balanced for seven days.
        Object* day = ui::Panel(card, "Day" + std::to_string(i), {{0.5f, 0}, {172, 280}, {-558.0f + 186.0f * i, 352}},
                                "daily_card");
        ui::MakeImage(day, "Icon", daily->IconRewardSprite[d], {{0.5f, 0.5f}, {100, 100}, {0, 10}})->raycastTarget = false;
        ui::MakeLabel(day, "Amount", std::to_string(daily->AmountReward[d]), {{0.5f, 1}, {160, 52}, {0, -38}}, fontsize::Button);
        // The mark has the size of the whole card and is made after the icon and the amount, so it
        // covers them once it is shown.
        Image* mark = ui::MakeImage(day, "Confirm" + std::to_string(i), "daily_card_claimed", {{0.5f, 0.5f}, {172, 280}});
        mark->raycastTarget = false;
        mark->gameObject->SetActive(false);
        // The marks are added in day order, so Confirm[i] belongs to day i, counted from 0, while
        // the caption counts from 1.
        daily->Confirm.push_back(mark->gameObject);
        // Over the claimed mark: a claimed card still says which day it was.
        ui::MakeLabel(day, "Caption", T.Format("daily.day", {std::to_string(i + 1)}), {{0.5f, 0}, {160, 44}, {0, 34}}, fontsize::Label);
    }
    ui::MakeButton(card, "OpenShop_0", "button_blue", T("common.shop"), {{0.5f, 1}, {320, 100}, {0, -58}}, [daily] { daily->OpenShop(0); });

    auto popup = RewardPopup(T, daily->DetailRewardDaily, "Reward", "IconRewardImage", "AmountRewardText", "ButtonComfirm",
                             [daily] { daily->ButtonComfirm(); });
    // The shared popup calls this label "Title". Here it carries the day, so it takes the name of
    // the script field that will hold it.
    popup.title->gameObject->name = "AmountDayRewardText";
    // Child 1 is the popup's card because RewardPopup adds the shade first and the card second.
    // Changing that order there would put the badge on the wrong object.
    Object* popupCard = popup.root->GetChild(1);
    // The day's card stands beside the "DAY n" title, as a badge of the day.
    daily->IconDayRewardImage = ui::MakeImage(popupCard, "IconDayRewardImage", "icon_daily", {{0.5f, 0}, {64, 64}, {-175, 64}});
    daily->IconDayRewardImage->raycastTarget = false;
    daily->Reward = popup.root;
    daily->AmountDayRewardText = popup.title;
    daily->IconRewardImage = popup.icon;
    daily->AmountRewardText = popup.amount;
}

// --- lucky spin ---

void BuildWheel(Object* card, SpinManager* spin) {
    // One centre serves the frame, the disc and the pointer, so moving the wheel means changing
    // this value alone. The 580 frame shows a 20-unit rim around the 540 disc.
    const Vector2 at{-290, 70};
    ui::MakeImage(card, "WheelFrame", "wheel_frame", {{0.5f, 0.5f}, {580, 580}, at})->raycastTarget = false;
    Image* disc = ui::MakeImage(card, "Disc", "wheel", {{0.5f, 0.5f}, {540, 540}, at});
    disc->raycastTarget = false;
    spin->Disc = disc->gameObject;
    auto* ring = spin->Disc->AddComponent<content::menus::WheelIconRing>();
    // The radius is scaled to the size at which the disc is drawn: 150 * 540 / 512 is about 158
    // units. The 540 repeats the disc's size above, and the two must change together.
    ring->radius = 150.0f * 540.0f / 512.0f;
    for (size_t i = 0; i < content::menus::kWheel.size(); ++i) {
        const auto& seg = content::menus::kWheel[i];
        // The icons are children of the disc and so turn with it. They get no offset here, because
        // the ring positions them.
        Image* icon = ui::MakeImage(spin->Disc, "Segment" + std::to_string(i), content::menus::CurrencyIcon(seg.kind),
                                    {{0.5f, 0.5f}, {64, 64}});
        icon->raycastTarget = false;
        ui::MakeLabel(icon->gameObject, "Amount", std::to_string(seg.amount), {{0.5f, 1}, {110, 40}, {0, 18}}, fontsize::Label);
        // Icons enter the ring in the order of kWheel, so an index means the same segment in both.
        ring->icons.push_back(icon->gameObject);
    }
    // Called once the list is complete, so that the icons stand in place before the first frame.
    ring->Place();
    // The pointer is a child of the card and not of the disc, so it stays still while the wheel
    // turns. Being made last, it draws over the rim.
    ui::MakeImage(card, "WheelPointer", "wheel_pointer", {{0.5f, 0.5f}, {72, 96}, {at.x, at.y - 280}})->raycastTarget = false;
}

void BuildPlay(Object* card, SpinManager* spin, const Strings& T) {
    // Eight slots of 60 units make a gauge 480 wide. The segments are 52 wide and centred at 30,
    // 90 and so on up to 450. The count of 8 is repeated in the loop, so change both.
    Object* gauge = ui::Node(card, "Gauge", {{0.5f, 0.5f}, {8 * 60.0f, 40}, {320, -110}});
    for (int i = 0; i < 8; ++i) {
        // The dark and the lit segment share one place, so lighting a segment covers its dark twin
        // exactly.
        ui::Place p{{0, 0.5f}, {52, 28}, {30.0f + 60.0f * i, 0}};
        ui::MakeImage(gauge, "Off" + std::to_string(i), "gauge_segment_off", p)->raycastTarget = false;
        Image* lit = ui::MakeImage(gauge, "Power" + std::to_string(i), "gauge_segment", p);
        lit->raycastTarget = false;
        lit->gameObject->SetActive(false);
        // Power is filled from left to right, and its segments start unlit.
        spin->Power.push_back(lit->gameObject);
    }
    ui::MakeLabel(card, "Hint", T("spin.hold"), {{0.5f, 0.5f}, {480, 48}, {320, -164}}, fontsize::Label)->bold = false;

    // Press and hold: the press fills the gauge, the release throws.
    Object* play = ui::Panel(card, "MouseUpPlay", {{0.5f, 0.5f}, {360, 140}, {320, 20}}, "button_gold");
    auto* hold = play->AddComponent<PointerTarget>();
    hold->onDown = [spin](const PointerEvent&) { spin->MouseDownPlay(); };
    hold->onUp = [spin](const PointerEvent&) { spin->MouseUpPlay(); };
    play->AddComponent<Button>();  // no operation of its own: it only gives the held panel its pressed look
    spin->PlayButton = play;
    // The gold panel is not made by MakeButton, so its label is added by hand.
    ui::MakeLabel(play, "Text", T("spin.button"), {{0.5f, 0.5f}, {300, 100}, {0, -4}}, fontsize::Title);
    Image* video = ui::MakeImage(play, "VideoImage", "icon_video", {{0, 0.5f}, {64, 64}, {52, -4}});
    video->raycastTarget = false;
    video->gameObject->SetActive(false);
    spin->VideoImage = video->gameObject;
    spin->NumberSpinText = ui::MakeLabel(card, "NumberSpinText", "", {{0.5f, 0.5f}, {300, 64}, {320, 134}}, fontsize::Title);
    ui::MakeButton(card, "OpenShop_0", "button_blue", T("common.shop"), {{0.5f, 0.5f}, {320, 104}, {320, 262}}, [spin] { spin->OpenShop(0); });
}

void BuildSpin(Object* canvas, SpinManager* spin, HomeUI* home, const Strings& T) {
    Object* card = nullptr;
    spin->SpinObject = Modal(canvas, "SpinObject", {1240, 860}, T("spin.title"), &card);
    auto shop = [spin](int tab) { spin->OpenShop(tab); };
    auto labels = CurrencyStrip(card, {{0.5f, 0}, {900, 72}, {0, 136}}, "CoinSpinText", "GemSpintext", "BeanSpinText", shop);
    home->CoinSpinText = labels.coin;
    home->GemSpintext = labels.gem;
    home->BeanSpinText = labels.bean;
    ui::Closable(spin->SpinObject, CloseButton(card, "BackButton", [spin] { spin->BackButton(); }));
    // The script gets its own wheel data here, while BuildWheel draws the segments from kWheel.
    content::menus::DressWheel(*spin);
    BuildWheel(card, spin);
    BuildPlay(card, spin, T);

    auto popup = RewardPopup(T, spin->SpinObject, "Reward", "RewardImage", "RewardText", "ConfirmButton", [spin] { spin->ConfirmButton(); });
    spin->Reward = popup.root;
    spin->RewardImage = popup.icon;
    spin->RewardText = popup.amount;
}

}  // namespace

// --- the builder ---

void BuildHomeScene(const content::SceneContext& context) {
    // The order matters here. The scripts come first because the widgets capture them, then the
    // two canvases with their widgets, then the load screen, and last the services, which need the
    // load screen and are copied into scripts that must all exist.
    const content::SceneServices shared = content::CreateServices(&content::TextsOf(context));
    CreateObject("Main Camera")->AddComponent<Camera>();
    Scripts s{CreateObject("HomeUI")->AddComponent<HomeUI>(), CreateObject("FreeManager")->AddComponent<FreeManager>(),
              CreateObject("RewardDaily")->AddComponent<RewardDaily>(), CreateObject("SpinManager")->AddComponent<SpinManager>()};
    Object* canvas = ui::Canvas("Canvas", layer::Screen);
    const Strings& T = content::TextsOf(context);
    // The profile is dereferenced here without a test, so this scene cannot be built without one.
    BuildMainView(canvas, s, *context.profile, context.settings, T);
    s.update = content::menus::BuildUpdatePrompt(canvas, T);
    // The modal panels live on a canvas of their own in the Panels layer, apart from the main view
    // in the Screen layer.
    Object* panels = ui::Canvas("PanelCanvas", layer::Panels);
    BuildFree(panels, s.free, s.home, T);
    BuildDaily(panels, s.daily, s.home, T);
    BuildSpin(panels, s.spin, s.home, T);
    BuildSettings(panels, s.home, s, context);
    BuildExit(panels, s.home, T);
    Object* loading = content::BuildLoadScreen(&T);

    const MenuServices services = content::menus::Services(context, shared, loading);
    s.home->services = s.free->services = s.daily->services = s.spin->services = services;
    // Display and save were set by the devicePages handler during BuildSettings, so this line has
    // to stay after that call.
    s.display->services = s.save->services = s.update->services = services;
    // The three panel scripts reach HomeUI through this pointer, and HomeUI holds the balance
    // labels of their panels.
    s.free->home = s.daily->home = s.spin->home = s.home;
    s.free->spin = s.spin;
}
