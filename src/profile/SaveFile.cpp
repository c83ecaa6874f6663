/*
 * Turns a map of stored profile values into a checksummed JSON document and back. Writing passes
 * the map through the schema, then seals the document with a CRC of its own compact dump. Reading
 * runs in the opposite direction through size, parse, envelope and per-key checks; the first one
 * that fails returns its reason in words, and an empty string means success. The values gather in
 * a local map, so the caller's map is replaced only after every key has passed.
 */
#include "profile/SaveFile.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/JsonReader.h"
#include "profile/ProfileSchema.h"

// Sections: the checksum; writing; reading.

using Json = nlohmann::json;

namespace {

// ---------------------------------------------------------------- the checksum

std::array<uint32_t, 256> CrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        // One round per bit: a set low bit is shifted out and the reversed polynomial mixed in.
        // For n = 128 seven plain shifts lead to 1 and the eighth yields 0xEDB88320, so that is
        // table[128].
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// The checksum covers the document as the game writes it without its checksum member: key
// order and spacing do not matter, every value does.
std::string ChecksumOf(Json document) {
    // The document is a copy, so the caller keeps its member. Erasing an absent key does nothing,
    // which lets Write call this before the checksum exists and Envelope after, both hashing the
    // same text.
    document.erase("checksum");
    char hex[9];
    // Zero-padded lower case, since Envelope compares strings: a CRC of 0xAB must read "000000ab".
    std::snprintf(hex, sizeof hex, "%08x", SaveFile::Crc32(document.dump()));
    return hex;
}

std::string Megabytes(size_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", double(bytes) / (1024.0 * 1024.0));
    return text;
}

// ---------------------------------------------------------------- reading

std::string Quoted(const std::string& key) { return "\"" + JsonReader::Cap(key) + "\""; }

// Why the value under key cannot go into the profile, or "" with *out set.
std::string ValueOf(const std::string& key, const Json& value, int32_t heroCount, StoredValue* out) {
    const KeySpec* spec = ProfileSchema::Find(key);
    if (!spec) return "it holds " + Quoted(key) + ", which this game does not keep";
    if (spec->kind == StoredKind::Int) {
        if (!value.is_number_integer()) return Quoted(key) + " is " + JsonReader::Quote(value) + ", not a whole number";
        // An integer above the int64 range would wrap when read as signed: 18446744073709551615
        // would turn into -1 and pass the range test. Pinning it to the int64 maximum makes the
        // next test refuse it.
        const int64_t v = value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())
                              ? std::numeric_limits<int64_t>::max()
                              : value.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            return Quoted(key) + " is " + JsonReader::Quote(value) + ", beyond any value the game keeps";
        *out = int32_t(v);
    } else {
        if (!value.is_number()) return Quoted(key) + " is " + JsonReader::Quote(value) + ", not a number";
        const double v = value.get<double>();
        // Tested before narrowing, because converting a double beyond float's range is undefined;
        // 1e39 stops here.
        if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
            return Quoted(key) + " is no number the game keeps";
        *out = float(v);
    }
    // The schema judges the narrowed value, the one the profile would hold.
    if (std::string why = ProfileSchema::Check(key, *out, heroCount); !why.empty())
        return Quoted(key) + " is " + JsonReader::Quote(value) + ": " + why;
    return {};
}

std::string Envelope(const Json& doc) {
    // On a const document operator[] with an absent key is undefined, so contains() comes before
    // each lookup.
    if (!doc.is_object() || !doc.contains("game") || doc["game"] != SaveFile::kGame) return "it is not a Ki Clash save";
    if (!doc.contains("version") || !doc["version"].is_number_integer()) return "it names no version";
    const int64_t version = doc["version"].get<int64_t>();
    // Versions are compared before the checksum, so a save of version 2 asks for an update instead
    // of being called damaged.
    if (version > SaveFile::kVersion)
        return "it was made by a newer version of the game (save version " + std::to_string(version) + "); update the game first";
    if (version != SaveFile::kVersion)
        return "it is a save of version " + std::to_string(version) + ", which this game cannot read";
    if (!doc.contains("checksum") || !doc["checksum"].is_string()) return "it has no checksum";
    if (doc["checksum"].get<std::string>() != ChecksumOf(doc))
        return "its checksum does not match: the file was changed or damaged";
    if (!doc.contains("keys") || !doc["keys"].is_object()) return "it holds no profile";
    if (doc["keys"].size() > SaveFile::kMaxKeys) return "it holds more keys than any profile";
    return {};
}

}  // namespace

uint32_t SaveFile::Crc32(std::string_view bytes) {
    static const std::array<uint32_t, 256> table = CrcTable();
    // Starting from all ones makes leading zero bytes count; with the final inversion, empty input
    // gives 0.
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// ---------------------------------------------------------------- writing

std::string SaveFile::Write(const StoredValues& values, const DateTime& at) {
    // Set to an object explicitly: a default Json is null, and with no values to write Envelope
    // would refuse the result as holding no profile.
    Json keys = Json::object();
    for (const auto& [key, value] : values) {
        if (!ProfileSchema::Find(key)) continue;  // not the game's: nothing a save can carry back in
        // A float widens to double exactly, so 0.1f is written as 0.10000000149011612 and Read
        // narrows it back to the same float.
        if (const int32_t* i = std::get_if<int32_t>(&value))
            keys[key] = *i;
        else
            keys[key] = double(std::get<float>(value));
    }
    Json doc = {{"game", kGame}, {"version", kVersion}, {"made", at.ToIso()}, {"keys", std::move(keys)}};
    doc["checksum"] = ChecksumOf(doc);
    return doc.dump(1) + "\n";
}

std::string SaveFile::Read(const std::string& text, int32_t heroCount, StoredValues* out) {
    if (text.size() > kMaxBytes) return "the file is " + Megabytes(text.size()) + "; a save is at most " + Megabytes(kMaxBytes);
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return "the file is empty";
    JsonReader reader;
    Json doc;
    if (!reader.Parse(text, doc, kMaxDepth)) {
        switch (reader.fault()) {
            case JsonReader::Fault::TooDeep: return "it nests deeper than a save does (" + reader.error() + ")";
            case JsonReader::Fault::RepeatedKey: return "it names a key twice (" + reader.error() + ")";
            default: return "it is not a save: the file is cut short or is not JSON";
        }
    }
    // Must pass before the loop, which relies on "keys" being an object.
    if (std::string why = Envelope(doc); !why.empty()) return why;
    StoredValues values;
    for (const auto& [key, value] : doc["keys"].items()) {
        StoredValue v;
        if (std::string why = ValueOf(key, value, heroCount, &v); !why.empty()) return why;
        values[key] = v;
    }
    *out = std::move(values);
    return {};
}
