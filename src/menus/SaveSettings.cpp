#include "menus/SaveSettings.h"

#include "platform/Clock.h"
#include "platform/Object.h"
#include "profile/Profile.h"
#include "profile/SaveFile.h"

std::string SaveSettings::StorageLine(Device::Storage storage) {
    switch (storage) {
        case Device::Storage::KeptForGood: return "Your progress is kept on this device for good.";
        case Device::Storage::MayBeCleared: return "The browser may clear your progress: export a save to keep it safe.";
        case Device::Storage::NotKept: break;
    }
    return "Your progress is not being saved here.";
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
    InstallText->gameObject->SetActive(install == Device::Install::HowTo || install == Device::Install::Installed);
    InstallText->text = install == Device::Install::Installed ? "Installed on this device." : device->InstallHowTo();
}

void SaveSettings::ExportSave() {
    services.PlayClick();
    if (!services.device || !services.profile) return;
    std::string error;
    const std::string where =
        services.device->WriteSaveFile(SaveFile::Write(services.profile->AllValues(), Clock::Now()), &error);
    services.ShowBelow(where.empty() ? "The save could not be exported: " + error : "Save exported to " + where);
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
    std::string why = error.empty() ? SaveFile::Read(text, heroCount, &values) : error;
    std::string aside;
    if (why.empty() && !services.profile->ReplaceWith(values, &aside, &why) && why.empty()) why = "it could not be written";
    if (!why.empty()) {
        services.ShowBelow("That save was not imported: " + why + ". Nothing has changed.");
        return;
    }
    Profile& profile = *services.profile;
    profile.PayEverythingOwed(Clock::Now());  // what the imported game still owed
    profile.Notify("Save imported. Your profile before it is kept as " + aside);
    services.LoadFixed(kHomeScene);  // every screen reads the new profile from the start
}

void SaveSettings::InstallGame() {
    services.PlayClick();
    if (services.device) services.device->StartInstall();
}
