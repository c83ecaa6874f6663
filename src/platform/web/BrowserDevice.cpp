/*
 * Carries the game's device calls over to WebPage and turns the page's number codes into Device's
 * enums. The setters tell the base class first and then the page, while the queries ask the page
 * afresh each time and keep nothing here.
 */
#include "platform/web/BrowserDevice.h"

#include "platform/web/WebPage.h"

void BrowserDevice::KeepScreenOn(bool on) {
    Device::KeepScreenOn(on);
    WebPage::KeepScreenOn(on);
}

void BrowserDevice::SetSharp(bool sharp) {
    Device::SetSharp(sharp);
    WebPage::SetSharp(sharp);
}

void BrowserDevice::SetBatterySaver(bool saver) {
    Device::SetBatterySaver(saver);
    // Read after the base class has taken the new setting; WebPage applies the interval at the
    // start of a later frame.
    WebPage::SetFrameInterval(frameInterval());
}

bool BrowserDevice::OffersSharp() const { return WebPage::SharpMatters(); }

bool BrowserDevice::UpdateReady() const { return WebPage::UpdateReady(); }
void BrowserDevice::RestartForUpdate() { WebPage::RestartForUpdate(); }

Device::Install BrowserDevice::InstallOffer() const {
    switch (WebPage::InstallState()) {
        case 1: return Install::Offered;
        case 2: return Install::HowTo;
        case 3: return Install::Installed;
        // Any code other than 1 to 3 counts as no offer.
        default: return Install::None;
    }
}

std::string BrowserDevice::InstallHowTo() const { return WebPage::InstallHowTo(); }
void BrowserDevice::StartInstall() { WebPage::Install(); }

Device::Storage BrowserDevice::StorageState() const {
    switch (WebPage::StorageState()) {
        case 0: return Storage::KeptForGood;
        case 1: return Storage::MayBeCleared;
        // An unknown code falls to the most cautious answer, that nothing is kept.
        default: return Storage::NotKept;
    }
}

std::string BrowserDevice::WriteSaveFile(const std::string& text, std::string* error) {
    std::string where = WebPage::Download("ki-clash-save.json", text);
    // An empty string from the page means failure; *error is written only then.
    if (where.empty()) *error = "the browser would not save the file";
    return where;
}

// Returns before there is a file: done runs later, when the page reports the text or an error.
void BrowserDevice::ReadSaveFile(size_t maxBytes, FileDone done) { WebPage::PickFile(maxBytes, std::move(done)); }
