/*
 * Reads typed fields out of parsed JSON and turns whatever does not fit into one readable fault.
 * Parse comes first and checks the root; the field reads then look a key up, test its kind, test
 * its range and write the result last, so a failed read leaves the caller's variable as it was.
 * They all report through Fail, which keeps the first message. Callers can therefore chain reads
 * with && and fetch error() at the end.
 */
#include "content/battle/boss/JsonReader.h"

#include <cmath>
#include <cstdio>

#include "platform/JsonLimits.h"

namespace content {

using nlohmann::json;

namespace {
// %g drops trailing zeros, so a bound of 600 prints as "600" in a message.
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}
}  // namespace

bool JsonReader::Parse(const std::string& text, json& out) {
    // The depth is checked on the raw text, before any parsing, so deeply nested input is turned
    // away before a document is built from it.
    if (std::string where = JsonLimits::TooDeep(text); !where.empty())
        return Fail("", "arrays and objects nested at most " + std::to_string(JsonLimits::kMaxDepth) +
                            " deep, found deeper at " + where);
    if (std::string why = JsonLimits::Parse(text, out); !why.empty())
        return Fail("", "valid JSON (" + JsonLimits::Cap(why) + ")");
    return IsObject(out, "");
}

bool JsonReader::Fail(const std::string& path, const std::string& expected) {
    // Later faults are dropped, as they often follow from the first. The constant false lets
    // callers write "return Fail(...)".
    if (error_.empty()) error_ = file_ + ": " + (path.empty() ? std::string("(top level)") : path) + ": expected " + expected;
    return false;
}

std::string JsonReader::Describe(const json& value) {
    std::string text = JsonLimits::Quote(value);
    // Long numbers, arrays and objects are cut to 37 characters plus "...", 40 in all; strings
    // keep what Quote made of them.
    if (!value.is_string() && text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

bool JsonReader::IsObject(const json& value, const std::string& path) {
    if (value.is_object()) return true;
    return Fail(path, "an object, found " + Describe(value));
}

const json* JsonReader::Object(const json& obj, const std::string& path, const char* key) {
    auto it = obj.find(key);
    // The comma drops Fail's false and returns the null pointer instead.
    if (it == obj.end()) return Fail(Member(path, key), "an object, found nothing"), nullptr;
    if (!IsObject(*it, Member(path, key))) return nullptr;
    return &*it;
}

// The returned pointer refers into obj, so it lasts only while that document lives unchanged. An
// array of exactly minSize passes.
const json* JsonReader::Array(const json& obj, const std::string& path, const char* key, size_t minSize,
                              const char* what) {
    std::string at = Member(path, key);
    auto it = obj.find(key);
    if (it == obj.end()) return Fail(at, std::string("an array of ") + what + ", found nothing"), nullptr;
    if (!it->is_array()) return Fail(at, std::string("an array of ") + what + ", found " + Describe(*it)), nullptr;
    if (it->size() < minSize) {
        return Fail(at, "at least " + std::to_string(minSize) + " " + what + ", found " + std::to_string(it->size())),
               nullptr;
    }
    return &*it;
}

bool JsonReader::Int(const json& obj, const std::string& path, const char* key, int32_t min, int32_t max,
                     int32_t& out) {
    std::string at = Member(path, key);
    std::string range = "an integer in [" + std::to_string(min) + ", " + std::to_string(max) + "]";
    auto it = obj.find(key);
    if (it == obj.end()) return Fail(at, range + ", found nothing");
    // Goes by how the number was written: 3 is accepted, 3.0 is a floating-point value and is
    // refused.
    if (!it->is_number_integer()) return Fail(at, range + ", found " + Describe(*it));
    // A value above INT64_MAX is pinned there instead of wrapping: 18446744073709551615 would
    // otherwise become -1 and could pass a range that includes -1. Pinned, it is beyond every
    // int32 maximum.
    int64_t v = it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(INT64_MAX) ? INT64_MAX : it->get<int64_t>();
    if (v < min || v > max) return Fail(at, range + ", found " + Describe(*it));
    // Narrowed only after the 64-bit comparison, so nothing is cut off.
    out = int32_t(v);
    return true;
}

bool JsonReader::Float(const json& obj, const std::string& path, const char* key, float min, float max, float& out) {
    std::string at = Member(path, key);
    std::string range = "a number in [" + Number(min) + ", " + Number(max) + "]";
    auto it = obj.find(key);
    if (it == obj.end()) return Fail(at, range + ", found nothing");
    if (!it->is_number()) return Fail(at, range + ", found " + Describe(*it));
    // Compared as the float it is kept as: 0.05 written in the file is the bound 0.05f, not below it.
    const double v = it->get<double>();
    const float f = float(v);
    // Both forms are tested because 1e39 is finite as a double but too large for a float. NaN
    // needs the test too, since it compares false against either bound.
    if (!std::isfinite(v) || !std::isfinite(f) || f < min || f > max) return Fail(at, range + ", found " + Describe(*it));
    out = f;
    return true;
}

bool JsonReader::String(const json& obj, const std::string& path, const char* key, std::string& out) {
    std::string at = Member(path, key);
    auto it = obj.find(key);
    if (it == obj.end()) return Fail(at, "a non-empty string, found nothing");
    // The type test must come first: get_ref throws when the value is not a string.
    if (!it->is_string() || it->get_ref<const std::string&>().empty())
        return Fail(at, "a non-empty string, found " + Describe(*it));
    // size() counts bytes, so 64 pass and 65 fail, and a non-ASCII letter in UTF-8 uses two or
    // more of them.
    if (it->get_ref<const std::string&>().size() > kMaxString)
        return Fail(at, "a string of at most " + std::to_string(kMaxString) + " characters, found " + Describe(*it));
    out = it->get<std::string>();
    return true;
}

}  // namespace content
