// Every input either parses as the ad settings or gives an error naming where it went wrong;
// nothing it parses holds more than the settings allow.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ads/AdSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size), error;
    auto s = AdSettings::Parse(text, &error);
    if (!s && error.empty()) std::abort();          // a refusal must say why
    if (!s && error.size() > 600) std::abort();     // and quote only a little of the input
    if (s && s->bannerScenes.size() > 16) std::abort();
    return 0;
}
