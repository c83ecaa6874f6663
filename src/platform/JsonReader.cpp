/*
 * Parses JSON text and checks values as they are read, turning the first problem into one message
 * that names a path and a position. Parse follows the library's callback with a stack of open
 * containers, storing value offsets in places_ and line beginnings in lineStarts_. The typed reads
 * take an object and the path it was found at, extend that path with Member, and hand mismatches
 * to Fail, which gets the position from Place. A kept fault stays until the next Parse, and later
 * faults do not replace it.
 */
#include "platform/JsonReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <unordered_set>

using Json = JsonReader::Json;

// ---------------------------------------------------------------- quoting

std::string JsonReader::Cap(const std::string& text) {
    if (text.size() <= kMaxQuote) return text;
    // 197 bytes of text and the three dots make exactly 200. Stepping back over UTF-8 continuation
    // bytes (10xxxxxx) can shorten the text a little more.
    size_t cut = kMaxQuote - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return text.substr(0, cut) + "...";
}

std::string JsonReader::Quote(const Json& value) {
    if (value.is_string()) return "\"" + Cap(value.get_ref<const std::string&>()) + "\"";
    // Strings were handled above, so this dump meets no text whose bad UTF-8 would make the
    // default error handler throw.
    if (!value.is_structured()) return Cap(value.dump());
    // With more than 32 children, or one child that is itself a container, only the size is given:
    // [1,2] is written out, [[1]] becomes "an array of 1 element".
    bool flat = value.size() <= 32;
    for (const auto& child : value)
        if (child.is_structured()) flat = false;
    if (flat) return Cap(value.dump(-1, ' ', false, Json::error_handler_t::replace));
    const size_t n = value.size();
    if (value.is_array()) return "an array of " + std::to_string(n) + (n == 1 ? " element" : " elements");
    return "an object of " + std::to_string(n) + (n == 1 ? " member" : " members");
}

namespace {
// The fewest digits that read back as v (as the float v is, for a float's bound).
std::string Shortest(double v, bool asFloat) {
    char text[40];
    // Whole numbers below 1e15 are printed in full, because %g with one digit would turn 600 into
    // 6e+02, which reads back equal and would end the loop below.
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", v);
        return text;
    }
    // Precision grows until the text reads back equal; 17 digits are enough for a double. For the
    // float 0.15, one digit gives 0.2, which fails, and two give 0.15, which passes. Compared as a
    // double it would need many more digits, because the widened float is not exactly 0.15.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, v);
        const double back = std::strtod(text, nullptr);
        if (asFloat ? float(back) == float(v) : back == v) break;
    }
    return text;
}
// Integers are printed directly, since a trip through double could lose digits past 2^53.
std::string IntRange(int64_t min, int64_t max) {
    return "of at least " + std::to_string(min) + " and at most " + std::to_string(max);
}
}  // namespace

std::string JsonReader::Range(double min, double max) {
    return "of at least " + Shortest(min, false) + " and at most " + Shortest(max, false);
}

std::string JsonReader::Range(float min, float max) {
    return "of at least " + Shortest(min, true) + " and at most " + Shortest(max, true);
}

// ---------------------------------------------------------------- paths and places

namespace {
// True for a key that can follow a dot in a path: Skill_2 can, while 2x, "a b" and the empty key
// get the bracket form in Member. The casts matter because isalpha and isalnum are undefined for
// negative char values.
bool PlainKey(const std::string& key) {
    if (key.empty() || !(std::isalpha(static_cast<unsigned char>(key[0])) || key[0] == '_')) return false;
    return std::all_of(key.begin(), key.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Where each component of a path made by Member and Index ends, "$" first.
std::vector<size_t> ComponentEnds(const std::string& path) {
    // For $.a[2] the result is 1, 3, 6: the lengths of the prefixes $, $.a and $.a[2], which Place
    // cuts out with substr.
    std::vector<size_t> ends;
    if (path.empty() || path[0] != '$') return ends;
    size_t i = 1;
    ends.push_back(i);
    while (i < path.size()) {
        if (path[i] == '.') {
            ++i;
            while (i < path.size() && path[i] != '.' && path[i] != '[') ++i;
        } else if (path[i] == '[' && i + 1 < path.size() && path[i + 1] == '"') {
            // A quoted key may itself hold dots, brackets and escaped quotes, so the scan skips
            // the character after each backslash and stops only at an unescaped quote.
            for (i += 2; i < path.size() && path[i] != '"'; ++i)
                if (path[i] == '\\') ++i;
            i += 2;  // the closing quote and bracket
        } else if (path[i] == '[') {
            while (i < path.size() && path[i] != ']') ++i;
            ++i;
        } else {
            break;
        }
        ends.push_back(std::min(i, path.size()));
    }
    return ends;
}
}  // namespace

std::string JsonReader::Member(const std::string& path, const std::string& key) {
    if (PlainKey(key) && key.size() <= kMaxQuote) return path + "." + key;
    // Other keys become a JSON string in brackets, such as $["a b"]. dump escapes the quotes
    // inside, which ComponentEnds relies on, and replaces bad UTF-8 instead of throwing.
    return path + "[" + Json(Cap(key)).dump(-1, ' ', false, Json::error_handler_t::replace) + "]";
}

std::string JsonReader::LineColumn(size_t offset) const {
    auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    const size_t line = size_t(after - lineStarts_.begin());
    const size_t column = offset - (line ? lineStarts_[line - 1] : 0) + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The value at path, or the nearest object or array around it that the text holds.
std::string JsonReader::Place(const std::string& path) const {
    if (lineStarts_.empty()) return {};
    if (auto it = places_.find(path); it != places_.end()) return LineColumn(it->second);
    // A missing member has no offset of its own, so shorter prefixes are tried, longest first: for
    // $.a[2].b that is $.a[2], then $.a, then $.
    const std::vector<size_t> ends = ComponentEnds(path);
    for (size_t i = ends.size(); i-- > 0;)
        if (auto it = places_.find(path.substr(0, ends[i])); it != places_.end()) return LineColumn(it->second);
    return {};
}

bool JsonReader::Fail(const std::string& path, const std::string& expected) {
    // The result is false whether or not this fault is the one kept, so callers can return
    // Fail(...) directly.
    if (!error_.empty()) return false;
    // Parse sets TooDeep or RepeatedKey before it gets here, and those kinds must not be
    // overwritten.
    if (fault_ == Fault::None) fault_ = Fault::Content;
    const std::string place = Place(path);
    error_ = (file_.empty() ? std::string() : file_ + ": ") + Cap(path) + ": expected " + expected +
             (place.empty() ? std::string() : " (" + place + ")");
    return false;
}

bool JsonReader::Refuse(const std::string& path, size_t offset, const std::string& expected) {
    // Stored first so that Place reports this spot. For a repeated key it replaces the offset of
    // the earlier occurrence.
    places_[path] = offset;
    return Fail(path, expected);
}

// ---------------------------------------------------------------- parsing

namespace {
// Reads the text for the parser and remembers how far it has read, so the parser's callback
// knows where the token it reports ends.
struct CountingIterator {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* at;
    const char* begin;
    // A pointer, because iterators are passed by value: each copy must update the one counter that
    // the callback in Parse reads.
    size_t* reach;

    reference operator*() const { return *at; }
    CountingIterator& operator++() {
        ++at;
        *reach = size_t(at - begin);
        return *this;
    }
    bool operator==(const CountingIterator& other) const { return at == other.at; }
    bool operator!=(const CountingIterator& other) const { return at != other.at; }
};

bool NumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// The opening quote of the string whose closing quote is at close.
size_t StringStart(const std::string& text, size_t close) {
    // A quote preceded by an odd number of backslashes is escaped and passed over. In "a\"b" with
    // close at 5, the quote at 3 has one backslash before it and the quote at 0 has none, so the
    // result is 0.
    for (size_t i = close; i-- > 0;) {
        if (text[i] != '"') continue;
        size_t slashes = 0;
        for (size_t j = i; j-- > 0 && text[j] == '\\';) ++slashes;
        if (slashes % 2 == 0) return i;
    }
    return 0;
}

// Where the scalar the parser has just read begins; reach is how far it has read (one
// character past a number, which it reads until something else comes).
size_t ScalarStart(const std::string& text, size_t reach, const Json& value) {
    if (reach == 0) return 0;
    if (value.is_string()) return StringStart(text, reach - 1);
    // The literals true and false are four and five characters long; min keeps the unsigned
    // subtraction from wrapping.
    if (value.is_boolean()) return reach - std::min(reach, size_t(value.get<bool>() ? 4 : 5));
    if (value.is_null()) return reach - std::min(reach, size_t(4));
    size_t p = reach;
    // After reading "12," reach is 3: the comma is stepped over and the digits are walked back to
    // 0. A number that ends the text has no extra character after it, hence the test.
    if (!NumberChar(text[p - 1])) --p;
    while (p > 0 && NumberChar(text[p - 1])) --p;
    return p;
}

// Takes every event and builds nothing: a second reading of text that did not parse, for the
// parser's words on what is wrong and where.
struct SyntaxFault : nlohmann::json_sax<Json> {
    // Counts from 1, so Parse subtracts one to get an offset into the text.
    size_t position = 0;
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
    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception& e) override {
        position = at;
        // "[json.exception.parse_error.101] parse error at line 1, column 9: syntax error ...",
        // or "[json.exception.out_of_range.406] number overflow parsing '1e999'": the words alone.
        message = e.what();
        // The parser's own line and column are cut as well, because Parse appends a place worked
        // out from position.
        const size_t kind = message.find("] ");
        if (message.rfind("[json.exception.", 0) == 0 && kind != std::string::npos) message.erase(0, kind + 2);
        const size_t place = message.find(": ");
        if (message.rfind("parse error", 0) == 0 && place != std::string::npos) message.erase(0, place + 2);
        return false;
    }
};

// One open array or object. Parse keeps these in a vector, and the last one supplies the path of
// the next value.
struct Frame {
    Frame(bool isArray, std::string at) : array(isArray), path(std::move(at)) {}
    bool array;
    std::string path;
    size_t next = 0;  // the index of an array's next element
    std::string key;  // an object's member being read
    // Names seen so far in this object. The finished value cannot show a repeat, since it holds
    // one value per key.
    std::unordered_set<std::string> keys;
};
}  // namespace

bool JsonReader::Parse(const std::string& text, Json& out, int maxDepth) {
    error_.clear();
    fault_ = Fault::None;
    places_.clear();
    lineStarts_.assign(1, 0);
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') lineStarts_.push_back(i + 1);

    size_t reach = 0;
    bool refused = false;
    std::vector<Frame> open;
    // Builds the path of the value now starting. Each call advances an array's index, so it must
    // run exactly once per element.
    auto child = [&open]() -> std::string {
        if (open.empty()) return "$";
        Frame& f = open.back();
        return f.array ? Index(f.path, f.next++) : Member(f.path, f.key);
    };
    using Event = Json::parse_event_t;
    Json::parser_callback_t watch = [&](int depth, Event event, Json& parsed) {
        if (refused) return false;  // after the first fault the rest is dropped unread
        switch (event) {
            case Event::object_start:
            case Event::array_start: {
                // The opening bracket is the last character read, so its offset is reach - 1.
                const std::string path = child();
                // depth counts the containers already open, 0 for the outermost. With maxDepth 2,
                // the third bracket of [[[ is refused before a frame is made for it.
                if (depth >= maxDepth) {
                    refused = true;
                    fault_ = Fault::TooDeep;
                    return Refuse(path, reach - 1,
                                  "arrays and objects nested at most " + std::to_string(maxDepth) + " deep");
                }
                places_[path] = reach - 1;
                open.emplace_back(event == Event::array_start, path);
                return true;
            }
            case Event::key: {
                Frame& f = open.back();
                const std::string& key = parsed.get_ref<const std::string&>();
                const size_t at = StringStart(text, reach - 1);
                if (!f.keys.insert(key).second) {
                    refused = true;
                    fault_ = Fault::RepeatedKey;
                    return Refuse(Member(f.path, key), at, "each key once in an object, found " + Quote(parsed) + " again");
                }
                f.key = key;
                return true;
            }
            case Event::value:
                // The library sends value events for scalars only; containers got their offset at
                // their start event.
                places_[child()] = ScalarStart(text, reach, parsed);
                return true;
            case Event::object_end:
            case Event::array_end:
                if (!open.empty()) open.pop_back();
                return true;
        }
        return true;
    };
    const CountingIterator first{text.data(), text.data(), &reach};
    const CountingIterator last{text.data() + text.size(), text.data(), &reach};
    // With exceptions off, a syntax error yields a discarded value without a reason, so the
    // failing text is read again below.
    out = Json::parse(first, last, watch, /*allow_exceptions=*/false);
    // Tested before the syntax result, so a refusal stands whatever the remaining text holds, and
    // the partial value is dropped.
    if (refused) {
        out = nullptr;
        return false;
    }
    if (!out.is_discarded()) return true;

    SyntaxFault fault;
    Json::sax_parse(text.data(), text.data() + text.size(), &fault);
    out = nullptr;
    fault_ = Fault::NotJson;
    error_ = (file_.empty() ? std::string() : file_ + ": ") + "not valid JSON: " + Cap(fault.message) + " (" +
             LineColumn(fault.position > 0 ? fault.position - 1 : 0) + ")";
    return false;
}

// ---------------------------------------------------------------- typed reads

const Json* JsonReader::Field(const Json& obj, const std::string& path, const char* key, const std::string& expected) {
    // On a value that is not an object, find gives end(), so that case also reports "found
    // nothing". The returned pointer leads into obj and must not outlive it.
    auto it = obj.find(key);
    if (it == obj.end()) {
        Fail(Member(path, key), expected + ", found nothing");
        return nullptr;
    }
    return &*it;
}

bool JsonReader::IsObject(const Json& value, const std::string& path) {
    if (value.is_object()) return true;
    return Fail(path, "an object" + Found(value));
}

const Json* JsonReader::Object(const Json& obj, const std::string& path, const char* key) {
    const Json* v = Field(obj, path, key, "an object");
    if (!v || !IsObject(*v, Member(path, key))) return nullptr;
    return v;
}

const Json* JsonReader::Array(const Json& obj, const std::string& path, const char* key, size_t minSize, size_t maxSize,
                              const std::string& what) {
    const std::string at = Member(path, key);
    const Json* v = Field(obj, path, key, "an array of " + what);
    if (!v) return nullptr;
    // Fail returns a bool, so the comma operator supplies the null pointer.
    if (!v->is_array()) return Fail(at, "an array of " + what + Found(*v)), nullptr;
    if (v->size() < minSize)
        return Fail(at, "at least " + std::to_string(minSize) + " " + what + ", found " + std::to_string(v->size())), nullptr;
    // Both limits are inclusive, and a maxSize of kUnbounded cannot be exceeded.
    if (v->size() > maxSize)
        return Fail(at, "at most " + std::to_string(maxSize) + " " + what + ", found " + std::to_string(v->size())), nullptr;
    return v;
}

bool JsonReader::Int(const Json& obj, const std::string& path, const char* key, int64_t min, int64_t max, int64_t& out) {
    const std::string want = "an integer " + IntRange(min, max);
    const Json* v = Field(obj, path, key, want);
    if (!v) return false;
    // The library holds 3.0 and 1e2 as floating point, so they are refused although their values
    // are whole.
    if (!v->is_number_integer()) return Fail(Member(path, key), want + Found(*v));
    // An unsigned number past INT64_MAX would wrap when read as int64: it is past every bound.
    const bool huge = v->is_number_unsigned() && v->get<uint64_t>() > uint64_t(INT64_MAX);
    const int64_t value = huge ? INT64_MAX : v->get<int64_t>();
    // huge needs its own test: with max at INT64_MAX the substituted value would pass the
    // comparison. As in the other reads, out changes only on success.
    if (huge || value < min || value > max) return Fail(Member(path, key), want + Found(*v));
    out = value;
    return true;
}

bool JsonReader::Int(const Json& obj, const std::string& path, const char* key, int64_t min, int64_t max, int32_t& out) {
    int64_t value = 0;
    // Narrowing the bounds first makes the cast below lossless. The message shows the narrowed
    // range, so a max of 5000000000 appears as 2147483647.
    if (!Int(obj, path, key, std::max<int64_t>(min, INT32_MIN), std::min<int64_t>(max, INT32_MAX), value)) return false;
    out = int32_t(value);
    return true;
}

bool JsonReader::Float(const Json& obj, const std::string& path, const char* key, float min, float max, float& out) {
    const std::string want = "a number " + Range(min, max);
    const Json* v = Field(obj, path, key, want);
    if (!v) return false;
    if (!v->is_number()) return Fail(Member(path, key), want + Found(*v));
    const double d = v->get<double>();
    const float f = float(d);
    // Both forms are checked, since 1e39 is finite as a double but not as a float. Comparing f
    // lets a written 0.05 meet a bound of 0.05f, though the double is slightly smaller.
    if (!std::isfinite(d) || !std::isfinite(f) || f < min || f > max) return Fail(Member(path, key), want + Found(*v));
    out = f;
    return true;
}

bool JsonReader::Number(const Json& obj, const std::string& path, const char* key, double min, double max, double& out) {
    // With both bounds infinite a range would tell the reader nothing, so the message asks for
    // just a number.
    const bool bounded = std::isfinite(min) || std::isfinite(max);
    const std::string want = bounded ? "a number " + Range(min, max) : "a number";
    const Json* v = Field(obj, path, key, want);
    if (!v) return false;
    if (!v->is_number()) return Fail(Member(path, key), want + Found(*v));
    const double d = v->get<double>();
    if (!std::isfinite(d) || d < min || d > max) return Fail(Member(path, key), want + Found(*v));
    out = d;
    return true;
}

bool JsonReader::String(const Json& obj, const std::string& path, const char* key, size_t minSize, size_t maxSize,
                        std::string& out) {
    const std::string want = minSize > 0 ? "a non-empty string" : "a string";
    const Json* v = Field(obj, path, key, want);
    if (!v) return false;
    if (!v->is_string()) return Fail(Member(path, key), want + Found(*v));
    const std::string& s = v->get_ref<const std::string&>();
    if (s.size() < minSize) return Fail(Member(path, key), want + Found(*v));
    if (s.size() > maxSize)
        return Fail(Member(path, key), "a string of at most " + std::to_string(maxSize) + " characters" + Found(*v));
    out = s;
    return true;
}

bool JsonReader::Bool(const Json& obj, const std::string& path, const char* key, bool& out) {
    const Json* v = Field(obj, path, key, "true or false");
    if (!v) return false;
    // Nothing is converted: 0, 1 and the string "true" are refused.
    if (!v->is_boolean()) return Fail(Member(path, key), "true or false" + Found(*v));
    out = v->get<bool>();
    return true;
}
