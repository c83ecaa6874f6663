#pragma once
// JsonReader: the one way JSON from outside comes in (catalogues, settings, automation lines).
//
// Parse refuses, with the place named, text that is not JSON, arrays and objects nested deeper
// than a limit (told by the parser's own callback, so a file nested a hundred thousand levels
// deep is refused without recursion), and a key given twice in one object. The typed reads
// then keep the first fault. Every fault reads
//     <file>: <JSON path>: expected <what>, found <what was there> (line L, column C)
// with the path in JSONPath form ("$.heroes[2].inforSkill[1].Skill"), the line and column of
// the value (of its object when the value is missing), and every quote of the input capped at
// kMaxQuote characters. Nothing here throws.
//
// Sections of the .cpp: quoting, paths and places, parsing, typed reads.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

class JsonReader {
public:
    using Json = nlohmann::json;
    static constexpr int kMaxDepth = 64;
    static constexpr size_t kMaxQuote = 200;
    static constexpr size_t kUnbounded = SIZE_MAX;

    // file names the source at the head of every fault; empty for none (an automation line).
    explicit JsonReader(std::string file = {}) : file_(std::move(file)) {}

    // False, with the fault kept, for text that is not one JSON value, is nested deeper than
    // maxDepth, or repeats a key within an object.
    bool Parse(const std::string& text, Json& out, int maxDepth = kMaxDepth);

    // Reads of obj's member key (obj found at path). Each returns null or false and keeps the
    // first fault when the member is absent or not what is asked.
    const Json* Field(const Json& obj, const std::string& path, const char* key, const std::string& expected);
    const Json* Object(const Json& obj, const std::string& path, const char* key);
    const Json* Array(const Json& obj, const std::string& path, const char* key, size_t minSize, size_t maxSize,
                      const std::string& what);
    bool Int(const Json& obj, const std::string& path, const char* key, int64_t min, int64_t max, int32_t& out);
    bool Int(const Json& obj, const std::string& path, const char* key, int64_t min, int64_t max, int64_t& out);
    // Bounds apply to the float as kept: 1e-300 is 0 as a float, and 0.05 written is 0.05f.
    bool Float(const Json& obj, const std::string& path, const char* key, float min, float max, float& out);
    // Any finite number when both bounds are infinite.
    bool Number(const Json& obj, const std::string& path, const char* key, double min, double max, double& out);
    bool String(const Json& obj, const std::string& path, const char* key, size_t minSize, size_t maxSize,
                std::string& out);
    bool Bool(const Json& obj, const std::string& path, const char* key, bool& out);
    bool IsObject(const Json& value, const std::string& path);

    // Keeps "<file>: <path>: expected <expected> (line L, column C)" unless a fault is kept already.
    bool Fail(const std::string& path, const std::string& expected);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // What kind of fault the kept one is, for callers that answer each kind in their own words.
    enum class Fault { None, NotJson, TooDeep, RepeatedKey, Content };
    Fault fault() const { return fault_; }

    static std::string Member(const std::string& path, const std::string& key);
    static std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }
    // A short quote for a fault: strings and scalars as written, flat arrays and objects too,
    // anything nested by its size alone (writing it out would recurse as deep as it nests).
    static std::string Quote(const Json& value);
    static std::string Found(const Json& value) { return ", found " + Quote(value); }
    // text cut to kMaxQuote bytes (on a character's boundary), "..." marking the cut.
    static std::string Cap(const std::string& text);
    // "of at least 0.05 and at most 600", each bound in the fewest digits that read back.
    static std::string Range(double min, double max);
    static std::string Range(float min, float max);

private:
    std::string Place(const std::string& path) const;  // "line L, column C", or "" when unknown
    std::string LineColumn(size_t offset) const;
    bool Refuse(const std::string& path, size_t offset, const std::string& expected);

    std::string file_;
    std::string error_;
    Fault fault_ = Fault::None;
    std::vector<size_t> lineStarts_;                     // offsets where each line begins
    std::unordered_map<std::string, size_t> places_;     // JSON path -> offset of its value
};
