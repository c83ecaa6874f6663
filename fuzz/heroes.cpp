// Every input either loads as a hero catalogue or gives an error that names the file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSetup.h"
#include "content/common/HeroCatalogueLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSetup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size), error;
    auto heroes = content::ParseHeroCatalogue(text, "heroes.json", error);
    if (!heroes && error.find("heroes.json") == std::string::npos) std::abort();  // an error must name its file
    return 0;
}
