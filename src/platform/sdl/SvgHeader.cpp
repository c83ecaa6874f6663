#include "platform/sdl/SvgHeader.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <vector>

namespace {
constexpr size_t kHeadBytes = 4096;
constexpr Vector2 kUndeclared{256, 256};

bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A number at [p, end): where it ends, or null (strtof, as the browser's C++ library has no
// from_chars for floats; the text is copied so strtof stops at end).
const char* Number(const char* p, const char* end, float* out) {
    const std::string part(p, size_t(end - p));
    char* stop = nullptr;
    *out = std::strtof(part.c_str(), &stop);
    return stop == part.c_str() ? nullptr : p + (stop - part.c_str());
}

// The attributes of the start tag beginning at `at` ("<svg"), up to its '>'.
std::map<std::string, std::string> Attributes(const std::string& text, size_t at) {
    std::map<std::string, std::string> out;
    size_t i = at + 4;
    while (i < text.size() && text[i] != '>' && text[i] != '/') {
        while (i < text.size() && Space(text[i])) ++i;
        const size_t name = i;
        while (i < text.size() && !Space(text[i]) && text[i] != '=' && text[i] != '>' && text[i] != '/') ++i;
        const std::string key = text.substr(name, i - name);
        while (i < text.size() && Space(text[i])) ++i;
        if (i >= text.size() || text[i] != '=') {
            if (key.empty()) break;
            continue;  // an attribute without a value
        }
        ++i;
        while (i < text.size() && Space(text[i])) ++i;
        if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) break;
        const char quote = text[i++];
        const size_t end = text.find(quote, i);
        if (end == std::string::npos) break;
        out[key] = text.substr(i, end - i);
        i = end + 1;
    }
    return out;
}

// A length in user units: a number with no unit or "px"; anything else (%, em, mm) is none.
bool Length(const std::string& v, float* out) {
    size_t b = 0, e = v.size();
    while (b < e && Space(v[b])) ++b;
    while (e > b && Space(v[e - 1])) --e;
    float f = 0;
    const char* end = Number(v.data() + b, v.data() + e, &f);
    if (!end || f <= 0) return false;
    const std::string unit(end, v.data() + e);
    if (!unit.empty() && unit != "px") return false;
    *out = f;
    return true;
}

// "min-x min-y width height", separated by spaces and/or commas.
bool ViewBox(const std::string& v, Vector2* out) {
    std::vector<float> n;
    const char* p = v.data();
    const char* end = p + v.size();
    while (p < end && n.size() < 5) {
        while (p < end && (Space(*p) || *p == ',')) ++p;
        if (p >= end) break;
        float f = 0;
        const char* next = Number(p, end, &f);
        if (!next) return false;
        n.push_back(f);
        p = next;
    }
    if (n.size() != 4 || n[2] <= 0 || n[3] <= 0) return false;
    *out = {n[2], n[3]};
    return true;
}
}  // namespace

Vector2 SvgHeader::SizeOfText(const std::string& head) {
    size_t open = head.find("<svg");
    while (open != std::string::npos && open + 4 < head.size() && !Space(head[open + 4]) && head[open + 4] != '>')
        open = head.find("<svg", open + 4);  // "<svgfoo" is another element
    if (open == std::string::npos) return {};
    const auto attributes = Attributes(head, open);
    float w = 0, h = 0;
    auto wi = attributes.find("width"), hi = attributes.find("height");
    if (wi != attributes.end() && hi != attributes.end() && Length(wi->second, &w) && Length(hi->second, &h)) return {w, h};
    Vector2 box;
    if (auto vb = attributes.find("viewBox"); vb != attributes.end() && ViewBox(vb->second, &box)) return box;
    return kUndeclared;
}

Vector2 SvgHeader::SizeOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string head(kHeadBytes, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    head.resize(size_t(in.gcount()));
    return SizeOfText(head);
}
