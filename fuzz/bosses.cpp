// Every input either loads as a boss catalogue or gives an error that names the file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSetup.h"
#include "content/battle/boss/BossCatalogueLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSetup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    content::BossCatalogue out;
    std::string error = content::LoadBossCatalogue(text, "bosses.json", out);
    if (!error.empty() && error.find("bosses.json") == std::string::npos) std::abort();
    return 0;
}
