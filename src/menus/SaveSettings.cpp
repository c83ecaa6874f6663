/*
 * Shows how well the profile is stored, and moves the whole profile out to a file and back in.
 * Refresh polls the device each frame, so the labels follow a change without any event. An import
 * passes through ReadSaveFile, SaveFile::Read and ReplaceWith in that order, and the first failure
 * ends it with a banner giving the reason. Only a completed replacement goes on to pay what is
 * owed and reload the home screen.
 */
#include "menus/SaveSettings.h"

#include "platform/Clock.h"
#include "platform/Object.h"
#include "profile/Profile.h"
#include "profile/SaveFile.h"

std::string SaveSettings::StorageLine(Device::Storage storage) const {
    switch (storage) {
        case Device::Storage::KeptForGood: return services.Text("settings.kept_for_good");
        case Device::Storage::MayBeCleared: return services.Text("settings.may_be_cleared");
        case Device::Storage::NotKept: break;
    }
    // Reached for NotKept and for a value outside the enum, so the least hopeful text is the
    // fallback.
    return services.Text("settings.not_kept");
}

void SaveSettings::Start() { Refresh(); }
void SaveSettings::Update() { Refresh(); }

void SaveSettings::Refresh() {
    Device* device = services.device;
    if (!device) return;
    if (StorageText) StorageText->text = StorageLine(device->StorageState());
    const Device::Install install = device->InstallOffer();
    if (InstallButton) InstallButton->SetActive(install == Device::Install::Offered);
    if (!InstallText) return;
    // The button and the text never show together: Offered shows the button, HowTo and Installed
    // show the text, and any other state hides both.
    InstallText->gameObject->SetActive(install == Device::Install::HowTo || install == Device::Install::Installed);
    InstallText->text = install == Device::Install::Installed ? services.Text("settings.installed") : device->InstallHowTo();
}

void SaveSettings::ExportSave() {
    services.PlayClick();
    if (!services.device || !services.profile) return;
    std::string error;
    const std::string where =
        services.device->WriteSaveFile(SaveFile::Write(services.profile->AllValues(), Clock::Now()), &error);
    // An empty place means the write failed, and error then fills the message.
    services.ShowBelow(where.empty() ? services.Text("settings.export_failed", {error})
                                     : services.Text("settings.exported", {where}));
}

void SaveSettings::ImportSave() {
    services.PlayClick();
    if (!services.device || !services.profile) return;
    // The file may come frames later (a browser's picker), or never: only a live panel takes it.
    Ref<SaveSettings> self(this);
    services.device->ReadSaveFile(SaveFile::kMaxBytes, [self](const std::string& text, const std::string& error) {
        if (SaveSettings* s = self.get()) s->Import(text, error);
    });
}

void SaveSettings::Import(const std::string& text, const std::string& error) {
    StoredValues values;
    // An empty why means success so far. A device error is kept as the reason, and the text is
    // then not parsed at all.
    std::string why = error.empty() ? SaveFile::Read(text, heroCount, &values) : error;
    std::string aside;
    // Runs only on values that were read without complaint. If the replacement fails without
    // giving a reason, a general one is put in, because an empty why would pass for success below.
    if (why.empty() && !services.profile->ReplaceWith(values, &aside, &why) && why.empty()) why = services.Text("settings.not_written");
    if (!why.empty()) {
        services.ShowBelow(services.Text("settings.import_refused", {why}));
        return;
    }
    Profile& profile = *services.profile;
    // Has to follow the replacement, so that it works on the imported values and not on those they
    // replaced.
    profile.PayEverythingOwed(Clock::Now());  // what the imported game still owed
    profile.Notify(services.Text("settings.imported", {aside}));
    services.LoadFixed(kHomeScene);  // every screen reads the new profile from the start
}

void SaveSettings::InstallGame() {
    services.PlayClick();
    if (services.device) services.device->StartInstall();
}
