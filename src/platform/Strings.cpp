/*
 * Turns nested JSON into a flat map of dotted keys to texts, then serves them by key in the chosen
 * locale. Loading builds a separate table and swaps it in only when all of it passed. A lookup
 * goes through the pseudo-locale first and has its {n} places filled after, so the two brace scans
 * must agree on what a place looks like. Lookups are const yet record missing keys.
 */
#include "platform/Strings.h"
// Sections: reading the table, looking up, the pseudo-locale.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/JsonReader.h"
#include "platform/Log.h"

// ---------------------------------------------------------------- reading the table

namespace {
constexpr size_t kMaxFileBytes = 1 << 20;
constexpr int kMaxNesting = 8;

bool KeyWord(const std::string& word) {
    // ASCII only, and no dot: a dotted key can then come only from nesting, so a flat "home.play"
    // can't collide with "play" inside "home".
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Walks the tree depth first, carrying two names: prefix builds the table key, path says where a
// fault is. The first fault stops the whole walk, with out partly filled; an empty object adds
// nothing.
bool Flatten(JsonReader& r, const nlohmann::json& object, const std::string& prefix, const std::string& path,
             std::map<std::string, std::string>& out) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string at = JsonReader::Member(path, it.key());
        if (!KeyWord(it.key())) return r.Fail(at, "a key of letters, digits and _");
        const std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
        if (it->is_object()) {
            if (!Flatten(r, *it, key, at, out)) return false;
            continue;
        }
        if (!it->is_string()) return r.Fail(at, "a text or an object of texts" + JsonReader::Found(*it));
        const std::string text = it->get<std::string>();
        if (text.size() > Strings::kMaxText) return r.Fail(at, "a text of at most " + std::to_string(Strings::kMaxText) + " bytes");
        // Tested before the insert, so the table may hold exactly kMaxEntries texts and the next
        // one fails.
        if (out.size() >= Strings::kMaxEntries) return r.Fail(at, "at most " + std::to_string(Strings::kMaxEntries) + " texts");
        out[key] = text;
    }
    return true;
}
}  // namespace

bool Strings::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Counted in bytes after the whole file is read; exactly 1048576 still passes.
    if (text.str().size() > kMaxFileBytes) {
        *error = path + ": larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    return LoadText(text.str(), path, error);
}

bool Strings::LoadText(const std::string& json, const std::string& name, std::string* error) {
    JsonReader r(name);
    nlohmann::json root;
    std::map<std::string, std::string> table;
    // The order matters: Flatten needs a root already parsed and known to be an object. Whichever
    // step fails first leaves its message in r, and table_ hasn't been touched yet.
    if (!r.Parse(json, root, kMaxNesting) || !r.IsObject(root, "$") || !Flatten(r, root, "", "$", table)) {
        *error = r.error();
        return false;
    }
    table_ = std::move(table);
    return true;
}

// An unknown name returns false and leaves *out as it was.
bool Strings::ParseLocale(const std::string& name, Locale* out) {
    if (name == "en") *out = Locale::English;
    else if (name == "pseudo") *out = Locale::Pseudo;
    else return false;
    return true;
}

// ---------------------------------------------------------------- looking up

std::string Strings::operator()(std::string_view key) const {
    auto it = table_.find(std::string(key));
    if (it == table_.end()) {
        const std::string k(key);
        // Each missing key is logged once, however many frames ask for it.
        if (std::find(missing_.begin(), missing_.end(), k) == missing_.end()) {
            missing_.push_back(k);
            Log::Error("no text under the key \"" + k + "\"");
        }
        // Returned before the pseudo step, so the key stays readable in both locales.
        return "<" + k + ">";
    }
    return locale_ == Locale::Pseudo ? Pseudo(it->second) : it->second;
}

std::string Strings::Format(std::string_view key, std::initializer_list<std::string> values) const {
    // The text takes its locale form before the values go in, which is why values are never
    // accented and why Pseudo has to leave {n} intact.
    return Fill((*this)(key), values);
}

std::string Strings::Data(const std::string& text) const { return locale_ == Locale::Pseudo ? Pseudo(text) : text; }

std::string Strings::Fill(const std::string& text, std::initializer_list<std::string> values) {
    std::string out;
    const std::vector<std::string> v(values);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            const size_t close = text.find('}', i);
            // A place is one or two digits: in "{12}" close - i is 3. "{}", "{x}" and "{100}" fail
            // the test and are copied as plain text, and stoi sees only small numbers.
            if (close != std::string::npos && close > i + 1 && close - i <= 3 &&
                std::all_of(text.begin() + std::ptrdiff_t(i + 1), text.begin() + std::ptrdiff_t(close),
                            [](char c) { return c >= '0' && c <= '9'; })) {
                const size_t n = size_t(std::stoi(text.substr(i + 1, close - i - 1)));
                // A place without a value vanishes: "{1}" with one value given prints nothing.
                // Values go straight to out and aren't scanned again, so braces inside them stay
                // as they are.
                if (n < v.size()) out += v[n];
                // Stops on the brace; the loop's own step moves past it.
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// ---------------------------------------------------------------- the pseudo-locale

namespace {
// Latin-1's accented forms (the fonts of every build draw them), as UTF-8.
const char* Accented(char c) {
    // Letters without a case, such as L, stay plain: null tells Pseudo to copy the byte.
    switch (c) {
        case 'a': return "\xC3\xA1";
        case 'c': return "\xC3\xA7";
        case 'e': return "\xC3\xA9";
        case 'i': return "\xC3\xAD";
        case 'n': return "\xC3\xB1";
        case 'o': return "\xC3\xB6";
        case 'u': return "\xC3\xBC";
        case 'y': return "\xC3\xBD";
        case 'A': return "\xC3\x85";
        case 'C': return "\xC3\x87";
        case 'D': return "\xC3\x90";
        case 'E': return "\xC3\x89";
        case 'I': return "\xC3\x8D";
        case 'N': return "\xC3\x91";
        case 'O': return "\xC3\x96";
        case 'P': return "\xC3\x9E";
        case 'U': return "\xC3\x9C";
        case 'Y': return "\xC3\x9D";
        default: return nullptr;
    }
}
}  // namespace

std::string Strings::Pseudo(const std::string& text) {
    std::string body;
    size_t letters = 0;  // code points of the text as written
    // UTF-8 continuation bytes (10xxxxxx) are skipped, so a two-byte letter counts once.
    for (unsigned char c : text) letters += (c & 0xC0) != 0x80;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {  // a value's place stays whole
            const size_t close = text.find('}', i);
            // Takes up to two characters between the braces, digits or not, which covers each
            // place Fill accepts.
            if (close != std::string::npos && close - i <= 3) {
                body.append(text, i, close - i + 1);
                i = close;
                continue;
            }
        }
        // Going byte by byte is sound in UTF-8: bytes of longer characters are never ASCII, so
        // they match no case and are copied in order.
        const char* accent = Accented(text[i]);
        if (accent) body += accent;
        else body += text[i];
    }
    const size_t target = size_t(std::ceil(double(letters) * (1 + kPseudoLonger)));
    // The two brackets count towards the target. 9 letters aim for 13 and get 2 tildes; 4 aim for
    // 6, which the brackets alone reach. The test also keeps the unsigned subtraction from
    // wrapping: 1 letter aims for 2, less than 1 + 2.
    const size_t fill = target > letters + 2 ? target - letters - 2 : 0;
    return "[" + body + std::string(fill, '~') + "]";
}
