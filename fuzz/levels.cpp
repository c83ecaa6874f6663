// Every input either loads as a level catalogue or gives an error that names the file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSetup.h"
#include "content/battle/boss/LevelCatalogueLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSetup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    InformationBossLevel out;
    std::string error = content::LoadLevelCatalogue(text, "levels.json", 10, content::kLevelsOnMap, out);
    if (!error.empty() && error.find("levels.json") == std::string::npos) std::abort();
    return 0;
}
