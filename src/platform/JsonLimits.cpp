/*
 * Parses JSON without throwing, checks nesting depth and shortens values for messages. TooDeep
 * scans the raw text, so it can run before Parse builds anything; the functions share no state.
 */
#include "platform/JsonLimits.h"

namespace {
// Reads the text's events and keeps the first error the parser reports instead of throwing it.
class FirstError : public nlohmann::json_sax<nlohmann::json> {
public:
    // Stays empty unless parse_error runs; that callback returns false, which stops the parser at
    // the first error.
    std::string message;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) override {
        message = e.what();
        return false;
    }
};
}  // namespace

// Returns an empty string on success. On bad text out becomes null and the result is never empty.
std::string JsonLimits::Parse(const std::string& text, nlohmann::json& out) {
    out = nlohmann::json::parse(text, nullptr, false);
    if (!out.is_discarded()) return {};
    // Bad text only: read it again for the parser's message.
    out = nullptr;
    FirstError check;
    nlohmann::json::sax_parse(text, &check);
    return check.message.empty() ? std::string("not JSON") : check.message;
}

std::string JsonLimits::TooDeep(const std::string& text, int maxDepth) {
    int depth = 0;
    size_t line = 1, column = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        ++column;
        if (c == '\n') {
            ++line;
            column = 0;
        }
        // Brackets inside strings do not nest, and an escaped quote does not end the string.
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return "line " + std::to_string(line) + ", column " + std::to_string(column);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

// Lengths are in bytes, and the three dots count towards kMaxQuote.
std::string JsonLimits::Cap(const std::string& text) {
    if (text.size() <= kMaxQuote) return text;
    return text.substr(0, kMaxQuote - 3) + "...";
}

std::string JsonLimits::Quote(const nlohmann::json& value) {
    // Capped before the quotation marks go on, so the result can be two bytes longer than
    // kMaxQuote.
    if (value.is_string()) return "\"" + Cap(value.get_ref<const std::string&>()) + "\"";
    if (!value.is_structured()) return Cap(value.dump());
    // A flat array or object of scalars is quoted as written; anything deeper by its size,
    // since writing it out would recurse as deep as it nests.
    bool flat = value.size() <= 32;
    // Looks one level down only, so the check itself does not recurse.
    for (const auto& child : value)
        if (child.is_structured()) flat = false;
    if (flat) return Cap(value.dump());
    const size_t n = value.size();
    if (value.is_array()) return "an array of " + std::to_string(n) + (n == 1 ? " element" : " elements");
    return "an object of " + std::to_string(n) + (n == 1 ? " member" : " members");
}
