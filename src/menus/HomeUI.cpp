/*
 * Runs a home screen: its buttons open other scenes and popups, its labels show the balances and
 * its sliders set the volumes. The profile is the source for all of it: Start reads the markers,
 * balances and volumes, and the handlers write changes back. In Start the first-time setup has to
 * come before ApplyStoredVolumes, which reads what that setup stores. The balance labels are
 * copies, so whoever changes a balance must call the Update methods.
 */
#include "menus/HomeUI.h"

#include <string>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "profile/Profile.h"

void HomeUI::Awake() {
    // A battle left while stopped leaves the game time at 0.
    if (Time::timeScale == 0) Time::timeScale = 1;
    if (instance == nullptr) {
        instance = this;
    } else if (instance != this) {
        Destroy(gameObject);
    }
}

void HomeUI::OnDestroy() {
    // A duplicate destroyed by Awake must leave the pointer to the surviving screen alone.
    if (instance == this) instance = nullptr;
}

void HomeUI::Start() {
    services.PlayMenuMusic();
    UpdateCoin();
    UpdateGem();
    UpdateBean();
    Profile& profile = *services.profile;
    if (!profile.HomeStartedBefore()) {
        profile.StartHomeFirstTime();  // both markers stay up, full volumes
    } else {
        // A marker at 1 means the page was opened before, so its red dot goes; at 0 the dot stays
        // as the scene has it.
        if (profile.MarkerValue(Profile::Marker::Hero) == 1) RedNotiHero->SetActive(false);
        if (profile.MarkerValue(Profile::Marker::Shop) == 1) RedNotiShop->SetActive(false);
    }
    ApplyStoredVolumes();
}

// The sliders show what is heard: the audio service read the volumes before the first start
// stored them, so both are set from the store here.
void HomeUI::ApplyStoredVolumes() {
    const float music = services.profile->MusicVolume();
    const float sound = services.profile->SoundVolume();
    // Set without notifying, so that loading a volume is not taken for a player's change and
    // stored again.
    sldMusic->SetValueWithoutNotify(music);
    sldSound->SetValueWithoutNotify(sound);
    if (AudioManager* audio = services.audio.get()) {
        audio->ChangeValueMusic(music);
        audio->ChangeValueSound(sound);
    }
}

void HomeUI::HeroButton() {
    services.PlayClick();
    services.OpenHero(kHomeScene);
    // Only the first press writes: the marker goes from 0 to 1, and Start then hides the dot on
    // later visits.
    if (services.profile->MarkerValue(Profile::Marker::Hero) == 0) {
        RedNotiHero->SetActive(false);
        services.profile->SetMarker(Profile::Marker::Hero, 1);
    }
}

void HomeUI::ShopButton() {
    services.PlayClick();
    services.OpenShop(kHomeScene, 0);
    if (services.profile->MarkerValue(Profile::Marker::Shop) == 0) {
        RedNotiShop->SetActive(false);
        services.profile->SetMarker(Profile::Marker::Shop, 1);
    }
}

void HomeUI::PlayButton() {
    services.OpenLevel(kHomeScene);
    services.PlayClick();
}

void HomeUI::SettingButton() {
    services.PlayClick();
    Setting->SetActive(true);
}

void HomeUI::ClsoeSetting() {
    services.PlayClick();
    Setting->SetActive(false);
}

void HomeUI::ExitButton() {
    services.PlayClick();
    Exit->SetActive(true);
}

void HomeUI::CloseExit() {
    services.PlayClick();
    Exit->SetActive(false);
}

void HomeUI::ExitGame() {
    services.PlayClick();
    Exit->SetActive(false);
    ThankYou->SetActive(true);
    StartRoutine(WaitExit());
}

Routine HomeUI::WaitExit() {
    // This wait runs on game time, so it would never end at a time scale of 0; Awake has put that
    // back to 1.
    co_await WaitSeconds(3);
    // With no device service the game is taken to be able to quit.
    if (services.device && !services.device->CanQuit()) {
        // A page cannot close its tab: the farewell goes and the home screen plays on.
        ThankYou->SetActive(false);
    } else {
        Application::Quit();
    }
}

void HomeUI::MusicChangeValue() {
    const float value = Music->value();
    if (AudioManager* audio = services.audio.get()) audio->ChangeValueMusic(value);
    // Stored even when there is no audio service to apply it, so the next Start picks the choice
    // up.
    services.profile->SetMusicVolume(value);
}

void HomeUI::SoundChangeValue() {
    const float value = Sound->value();
    if (AudioManager* audio = services.audio.get()) audio->ChangeValueSound(value);
    services.profile->SetSoundVolume(value);
}

void HomeUI::UpdateCoin() {
    const std::string text = std::to_string(services.profile->Coin());
    CoinFreeText->text = text;
    CoinSpinText->text = text;
    CoinRewardDailyText->text = text;
    // The home label may be absent; the three above are written unchecked and must be set in the
    // scene.
    if (CoinHomeText) CoinHomeText->text = text;
}

void HomeUI::UpdateGem() {
    const std::string text = std::to_string(services.profile->Gem());
    GemFreeText->text = text;
    GemSpintext->text = text;
    GemRewardDailyText->text = text;
    if (GemHomeText) GemHomeText->text = text;
}

// FreeManager calls this together with the other two after any paid gift, whichever currency it
// was: a gift of beans rewrites the coin and gem labels as well.
void HomeUI::UpdateBean() {
    const std::string text = std::to_string(services.profile->Bean());
    BeanFreeText->text = text;
    BeanSpinText->text = text;
    BeanRewardDailyText->text = text;
    if (BeanHomeText) BeanHomeText->text = text;
}
