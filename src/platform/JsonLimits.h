#pragma once
// Limits for reading outside JSON (catalogues, settings, automation lines): how deep it may
// nest and how much of a value an error message quotes. Neither recurses, so a hostile file
// nested a hundred thousand levels deep gets an error instead of a stack overflow.
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

class JsonLimits {
public:
    static constexpr int kMaxDepth = 64;
    static constexpr size_t kMaxQuote = 200;

    // "" when no array or object in text nests deeper than maxDepth, else where it first does
    // ("line 3, column 17"). Strings are skipped, so brackets inside them do not count.
    static std::string TooDeep(const std::string& text, int maxDepth = kMaxDepth);
    // Parses text into out; "" when it is JSON, else the parser's own message of what is wrong
    // and where ("[json.exception.parse_error.101] parse error at line 1, column 9: ..."), out
    // then null. Throws nothing: the browser build has no exceptions.
    static std::string Parse(const std::string& text, nlohmann::json& out);
    // A short quote of a value for an error message (at most kMaxQuote characters): scalars
    // and flat arrays or objects as written, anything nested by its size only.
    static std::string Quote(const nlohmann::json& value);
    // text cut to kMaxQuote characters, "..." marking the cut.
    static std::string Cap(const std::string& text);
};
