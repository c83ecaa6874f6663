/*
 * Parses the pickup list and its two numbers from JSON, stopping at the first fault, and keeps one
 * result for the whole run. Pickups goes through CheckPickupContent, so whichever is called first
 * does the reading. Both share the static Loaded record.
 */
#include "content/battle/PickupCatalogue.h"

#include <fstream>
#include <sstream>

#include "platform/Application.h"
#include "platform/JsonReader.h"

namespace content {

using nlohmann::json;

namespace {

constexpr size_t kMaxKinds = 100;
constexpr float kMaxSpeed = 20;   // world units a second: the whole view in half a second
constexpr float kMaxLife = 600;   // seconds
constexpr const char* kNames[] = {"Coin", "HP", "KI", "HPKI", "Shield"};  // in ItemS order

bool ReadKind(JsonReader& r, const json& value, const std::string& path, ItemS& out) {
    if (value.is_string())
        for (int k = 0; k < 5; ++k)
            if (value.get_ref<const std::string&>() == kNames[k]) {
                // The index is cast straight to ItemS, so kNames and the enum must keep the same
                // order.
                out = ItemS(k);
                return true;
            }
    return r.Fail(path, "one of \"Coin\", \"HP\", \"KI\", \"HPKI\", \"Shield\"" + JsonReader::Found(value));
}

struct Loaded {
    bool done = false;
    std::string error;
    PickupCatalogue catalogue;
};

Loaded& Cache() {
    static Loaded loaded;
    return loaded;
}

const PickupCatalogue& OneOfEach() {
    static const PickupCatalogue each{{ItemS::Coin, ItemS::HP, ItemS::KI, ItemS::HPKI, ItemS::Shield}};
    return each;
}

}  // namespace

std::string LoadPickupCatalogue(const std::string& text, const std::string& file, PickupCatalogue& out) {
    // Clears earlier contents and restores the default speed and lifetime; after a failure out may
    // still hold the kinds read before the fault.
    out = {};
    JsonReader r(file);
    json doc;
    if (!r.Parse(text, doc) || !r.IsObject(doc, "$")) return r.error();
    const json* kinds = r.Array(doc, "$", "Item", 1, kMaxKinds, "pickup kinds");
    if (!kinds) return r.error();
    for (size_t i = 0; i < kinds->size(); ++i) {
        ItemS kind{};
        if (!ReadKind(r, (*kinds)[i], JsonReader::Index("$.Item", i), kind)) return r.error();
        out.Item.push_back(kind);
    }
    if (!r.Float(doc, "$", "movementSpeed", 0, kMaxSpeed, out.movementSpeed) ||
        !r.Float(doc, "$", "timeLife", 0.05f, kMaxLife, out.timeLife))
        return r.error();
    return "";
}

std::string CheckPickupContent() {
    Loaded& c = Cache();
    if (c.done) return c.error;
    // Set before the file is opened, so a failed read is remembered too and not tried again.
    c.done = true;
    const std::string file = Application::dataPath + "/pickups.json";
    std::ifstream in(file, std::ios::binary);
    if (!in) return c.error = file + ": cannot be read";
    std::ostringstream text;
    text << in.rdbuf();
    c.error = LoadPickupCatalogue(text.str(), file, c.catalogue);
    return c.error;
}

// A failed load can leave a half-filled catalogue in the cache, so the error is tested first and
// the fallback returned instead. The reference stays valid, as both catalogues are static.
const PickupCatalogue& Pickups() {
    if (!CheckPickupContent().empty()) return OneOfEach();
    return Cache().catalogue;
}

}  // namespace content
