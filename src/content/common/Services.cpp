// The audio service that lives across scenes, the rewarded videos of the ad service, a scene's
// banners and its loading screen. Sections: clips, audio service, banners, loading screen.
#include "content/common/Services.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <future>
#include <memory>
#include <vector>

#include "ads/AdmobManager.h"
#include "ads/local/AdHistory.h"
#include "content/audio/SoundSynth.h"
#include "content/common/LoadingTips.h"
#include "content/common/Texts.h"
#include "content/common/VersusNames.h"
#include "content/ui/Closable.h"
#include "content/ui/UiKit.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/MenuFocus.h"
#include "platform/Strings.h"
#include "profile/AudioManager.h"
#include "profile/LoadScene.h"
#include "profile/Notification.h"
#include "profile/Profile.h"

namespace content {
namespace {

// --- clips: synthesised once a run on a worker, shared by every engine of the process ---
// Synthesis takes ~0.1 s: it must not hold back the first frame. Until the worker is done the
// sources carry silent clips of the same names (a sound asked for meanwhile is silently
// skipped, and outputs that only record names see no difference); the AudioManager's
// ClipHandOver swaps the real ones in on the first frame they are ready.
constexpr std::array<const char*, kAudioSoundCount> kSoundNames{
    "UpgradeHero", "BasicSkill", "ClickButton", "CoinPickUp", "ItemPickUp", "Explosion",
    "FlashSkill", "Die", "OriboSkill", "VeltranoSkill", "Success"};
constexpr std::array<const char*, kAudioMusicCount> kMusicNames{"Basic", "Game", "Victoria"};

using ClipList = std::vector<std::shared_ptr<const AudioClip>>;

std::shared_ptr<const AudioClip> ToClip(PcmClip&& pcm) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(pcm.name);
    clip->sampleRate = pcm.sampleRate;
    clip->samples = std::move(pcm.samples);
    return clip;
}

struct Clips {
    ClipList sounds;
    ClipList music;
};

#ifndef __EMSCRIPTEN__
Clips Synthesise() {
    Clips c;
    for (const char* name : kSoundNames) c.sounds.push_back(ToClip(SynthesiseSound(name)));
    for (const char* name : kMusicNames) c.music.push_back(ToClip(SynthesiseMusic(name)));
    return c;
}
#endif

#ifdef __EMSCRIPTEN__
// The browser build has no threads: one clip a frame on the frame loop (AdvanceClips), so the
// first frame still waits for none of them.
struct Stepwise {
    Clips clips;
    size_t next = 0;
};
Stepwise& Synthesis() {
    static Stepwise s;
    return s;
}
bool ClipsReady() { return Synthesis().next >= kSoundNames.size() + kMusicNames.size(); }
void AdvanceClips() {
    Stepwise& s = Synthesis();
    if (s.next < kSoundNames.size())
        s.clips.sounds.push_back(ToClip(SynthesiseSound(kSoundNames[s.next])));
    else if (!ClipsReady())
        s.clips.music.push_back(ToClip(SynthesiseMusic(kMusicNames[s.next - kSoundNames.size()])));
    ++s.next;
}
const Clips& ReadyClips() { return Synthesis().clips; }
#else
// Started by the first CreateServices of the process; main thread only.
std::shared_future<Clips>& SynthesisedClips() {
    static std::shared_future<Clips> clips = std::async(std::launch::async, Synthesise).share();
    return clips;
}
bool ClipsReady() { return SynthesisedClips().wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
void AdvanceClips() {}  // the worker does it
const Clips& ReadyClips() { return SynthesisedClips().get(); }
#endif

template <size_t N>
ClipList Silent(const std::array<const char*, N>& names) {
    ClipList list;
    for (const char* name : names) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        list.push_back(std::move(clip));
    }
    return list;
}

const Clips& Placeholders() {
    static const Clips clips{Silent(kSoundNames), Silent(kMusicNames)};
    return clips;
}

// Swaps the synthesised clips in once the worker is done, then switches itself off. The music
// restarts on its real clip: the silent one was "playing".
class ClipHandOver : public Component {
public:
    void Update() override {
        AdvanceClips();
        if (!ClipsReady()) return;
        auto* manager = gameObject->GetComponent<AudioManager>();
        if (manager) HandOver(*manager, ReadyClips());
        enabled = false;
    }

    static void HandOver(AudioManager& manager, const Clips& clips) {
        manager.MusicBackground = clips.music;
        for (size_t i = 0; i < manager.Sound.size() && i < clips.sounds.size(); ++i) manager.Sound[i]->clip = clips.sounds[i];
        AudioSource* music = manager.Music;
        if (!music || !music->clip) return;
        for (size_t i = 0; i < clips.music.size(); ++i)
            if (music->clip == Placeholders().music[i]) {
                music->clip = clips.music[i];
                if (music->startedAt >= 0) music->Play();
            }
    }
};

// --- audio service ---
AudioManager* CreateAudioManager() {
    const bool ready = ClipsReady();
    const Clips& clips = ready ? ReadyClips() : Placeholders();
    Object* root = CreateObject("AudioManager");
    auto* manager = root->AddComponent<AudioManager>();
    manager->Music = CreateObject("Music", root)->AddComponent<AudioSource>();
    manager->Music->loop = true;
    manager->MusicBackground = clips.music;
    for (size_t i = 0; i < kSoundNames.size(); ++i) {
        auto* source = CreateObject(kSoundNames[i], root)->AddComponent<AudioSource>();
        source->clip = clips.sounds[i];
        manager->Sound.push_back(source);
    }
    if (!ready) root->AddComponent<ClipHandOver>();
    return manager;
}

// --- banners ---
Object* Banner(Object* canvas, const std::string& name, const std::string& labelName, float anchorY, Label*& label) {
    Object* panel = ui::Panel(canvas, name, {{0.5f, anchorY}, {1100, 110}});
    panel->GetComponent<Image>()->raycastTarget = false;  // a banner never swallows a press
    label = ui::MakeLabel(panel, labelName, "", {{0.5f, 0.5f}, {1040, 96}}, fontsize::Label);
    label->bold = false;
    label->wrap = true;  // a long message takes two lines rather than shrinking
    panel->SetActive(false);
    return panel;
}

Notification* CreateBanners(const Strings& texts) {
    Object* canvas = ui::Canvas("NotificationCanvas", layer::Banners);
    auto* notification = ui::Node(canvas, "Notification", {{0.5f, 0.5f}, {0, 0}})->AddComponent<Notification>();
    notification->NotificationBetween = Banner(canvas, "NotificationBetween", "Betweentext", 0.5f, notification->Betweentext);
    notification->NotificationBelow = Banner(canvas, "NotificationBelow", "Belowtext", 0.82f, notification->Belowtext);
    notification->CannotSave = texts("profile.cannot_save");
    return notification;
}

// --- loading screen ---
std::vector<std::string> Numbered(const std::string& prefix, int count, const std::string& suffix) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i) + suffix);
    return names;
}

}  // namespace

namespace {
class ProfileAdHistory : public AdHistory {
public:
    explicit ProfileAdHistory(Profile& profile) : profile_(&profile) {}
    std::optional<DateTime> LastAppOpen() const override { return profile_->AdLastAppOpen(); }
    void SetLastAppOpen(const DateTime& at) override { profile_->SetAdLastAppOpen(at); }
    int32_t Victories() const override { return profile_->AdVictories(); }
    void SetVictories(int32_t victories) override { profile_->SetAdVictories(victories); }

private:
    Profile* profile_;
};
}  // namespace

std::shared_ptr<AdHistory> AdHistoryOf(Profile* profile) {
    if (!profile) return nullptr;
    return std::make_shared<ProfileAdHistory>(*profile);
}

RewardedVideo AdServiceVideos() {
    return [](std::function<void()> complete, std::function<void()> fail, const std::string& placement,
              const std::string& pays) {
        if (!AdmobManager::instance) return false;
        AdmobManager::instance->ShowReward(std::move(complete), std::move(fail), placement, pays);
        return true;
    };
}

// A second call within one scene keeps that scene's banners and focus.
MenuFocus* SceneFocus() {
    for (Object* o : Engine::Get().FindAll("MenuFocus"))
        if (!o->removed())
            if (auto* focus = o->GetComponent<MenuFocus>()) return focus;
    auto* focus = CreateObject("MenuFocus")->AddComponent<MenuFocus>();
    focus->ringOrder = layer::Focus;
    focus->ringColor = palette::KiGold;
    focus->edgeColor = palette::Outline;
    return focus;
}

SceneServices CreateServices(const Strings* strings) {
    Engine::BuildScope scope;
    SceneServices made{AudioManager::instance, Notification::instance};
    if (made.audio == nullptr) made.audio = CreateAudioManager();
    if (!made.banners || made.banners->gameObject->removed()) made.banners = CreateBanners(TextsOr(strings));
    made.focus = SceneFocus();
    return made;
}

Object* BuildLoadScreen(const Strings* strings) {
    Engine::BuildScope scope;
    const Strings& texts = TextsOr(strings);
    Object* canvas = ui::Canvas("LoadCanvas", layer::Loading);
    Object* root = ui::Node(canvas, "LoadScene", {{0.5f, 0.5f}, {0, 0}});
    auto* load = root->AddComponent<LoadScene>();

    // The screen's widgets sit in the safe area; the backdrop and its shade reach every edge.
    Object* panel = ui::Fill(canvas, "Load");
    ui::Backdrop(panel, "Background", "loading_bg")->raycastTarget = true;  // the screen takes every press
    ui::Shade(panel, "Shade");  // darkens the backdrop under the figures
    load->Load = panel;
    // The hero and the boss face each other as full figures on one ground line, each named.
    Image* burst = ui::MakeImage(panel, "VersusBurst", "vs_burst", {{0.5f, 0.42f}, {360, 360}});
    burst->raycastTarget = false;
    load->FigureImage = ui::MakeImage(panel, "FigureImage", "hero_0_figure", {{0.27f, 0.42f}, {560, 560}});
    load->FigureImage->preserveAspect = true;
    load->EnemyImage = ui::MakeImage(panel, "EnemyImage", "boss_0", {{0.73f, 0.42f}, {560, 560}});
    load->EnemyImage->preserveAspect = true;
    Label* versus = ui::MakeLabel(panel, "Versus", texts("loading.vs"), {{0.5f, 0.42f}, {300, 170}}, fontsize::Title * 2);
    versus->color = Color::Hex(0xFFD23F);
    auto* names = panel->AddComponent<VersusNames>();
    names->hero = load->FigureImage;
    names->enemy = load->EnemyImage;
    names->texts = &texts;
    names->heroName = ui::MakeLabel(panel, "HeroName", "", {{0.27f, 0.69f}, {640, 76}}, fontsize::Title);
    names->enemyName = ui::MakeLabel(panel, "EnemyName", "", {{0.73f, 0.69f}, {640, 76}}, fontsize::Title);
    load->Tips = ui::MakeLabel(panel, "Tips", "", {{0.06f, 0.8f}, {0, 70}, {}, {0.5f, 0.5f}, Vector2{0.94f, 0.8f}},
                               fontsize::Label);
    load->Tips->bold = false;
    load->Content = ui::MakeBar(panel, "Bar", "bar_ki", {{0.5f, 0.89f}, {std::min(1400.0f, Screen::width * 0.8f), 44}});
    load->Content->gameObject->name = "Content";
    load->Content->fillAmount = 0;
    load->Percent = ui::MakeLabel(panel, "Percent", "0%", {{0.5f, 0.95f}, {300, 50}}, fontsize::Small);
    panel->SetActive(false);
    ui::Blocking(panel);  // a change of screen under way: back waits for it

    load->Figure = Numbered("hero_", 7, "_figure");
    load->Enemy = Numbered("boss_", 10, "");
    load->tip = LoadingTips(texts);
    load->percent = texts("common.percent");
    return root;
}

}  // namespace content
