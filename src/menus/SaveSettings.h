#pragma once
// The settings' Save group: whether the profile is kept for good where it lives (a browser may
// clear a site's storage), the whole profile carried out as a file and back in, and installing
// the game to the home screen where the browser offers it (an installed game's storage is kept).
#include <cstdint>
#include <string>

#include "menus/MenuServices.h"
#include "platform/Component.h"
#include "platform/Graphic.h"

class SaveSettings : public Component {
public:
    Label* StorageText = nullptr;
    Object* InstallButton = nullptr;  // where the browser offers an install
    Label* InstallText = nullptr;     // else how to install, or that it is installed
    MenuServices services;
    int32_t heroCount = 0;  // hero ids in an imported save are checked against the catalogue

    void Start() override;
    void Update() override;  // the storage and the install change while the panel shows

    void ExportSave();
    void ImportSave();
    void InstallGame();

    std::string StorageLine(Device::Storage storage) const;

private:
    void Refresh();
    void Import(const std::string& text, const std::string& error);
};
