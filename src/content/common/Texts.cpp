#include "content/common/Texts.h"

#include "content/SceneRegistry.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Strings.h"

namespace content {

// Never destroyed: scenes torn down at exit may still read it. The data folder the run was
// given, else the source tree's (a test that set none).
const Strings& EnglishTexts() {
    static const Strings* table = [] {
        auto* t = new Strings;
        std::string error, fallback;
        if (!t->Load(Application::dataPath + "/strings/en.json", &error) &&
            !t->Load(std::string(KICLASH_SOURCE_DIR) + "/data/strings/en.json", &fallback))
            Log::Error("no texts: " + error);
        return t;
    }();
    return *table;
}

const Strings& TextsOr(const Strings* strings) { return strings ? *strings : EnglishTexts(); }
const Strings& TextsOf(const SceneContext& context) { return TextsOr(context.strings); }

}  // namespace content
