#pragma once
// Typed reads from a parsed JSON document that keep the first fault as text naming the file,
// the JSON path and what was expected. No read throws.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace content {

class JsonReader {
public:
    static constexpr size_t kMaxString = 64;  // names and template names
    explicit JsonReader(std::string file) : file_(std::move(file)) {}

    // Parses text; false (with the fault kept) for a syntax error or a non-object root.
    bool Parse(const std::string& text, nlohmann::json& out);

    // Each returns false and keeps the first fault when the field is absent or of the wrong kind.
    const nlohmann::json* Array(const nlohmann::json& obj, const std::string& path, const char* key, size_t minSize,
                                const char* what);
    const nlohmann::json* Object(const nlohmann::json& obj, const std::string& path, const char* key);
    bool Int(const nlohmann::json& obj, const std::string& path, const char* key, int32_t min, int32_t max,
             int32_t& out);
    bool Float(const nlohmann::json& obj, const std::string& path, const char* key, float min, float max, float& out);
    bool String(const nlohmann::json& obj, const std::string& path, const char* key, std::string& out);
    bool IsObject(const nlohmann::json& value, const std::string& path);

    // Records a fault: "<file>: <path>: expected <expected>".
    bool Fail(const std::string& path, const std::string& expected);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    static std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }
    static std::string Member(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }
    static std::string Describe(const nlohmann::json& value);

private:
    std::string file_;
    std::string error_;
};

}  // namespace content
