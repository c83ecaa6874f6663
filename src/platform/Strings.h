#pragma once
// Strings: every text the player reads, by key, from one table (a JSON object of key to text,
// nested objects joining their keys with dots: {"home": {"play": "PLAY"}} is "home.play").
// A text may hold {0}, {1}, ... for values put in when it is shown ("Lv. {0}").
//
// The pseudo-locale tries a layout for the languages to come: every text 40% longer, its
// letters accented and its ends bracketed ("PLAY" reads "[ÞLÅÝ~]"), values left as they are.
// Only English ships.
#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class Strings {
public:
    enum class Locale { English, Pseudo };
    static constexpr size_t kMaxEntries = 4096;
    static constexpr size_t kMaxText = 2048;  // bytes of one text
    static constexpr double kPseudoLonger = 0.4;

    // Reads the table from a file, or from text (name names it in errors). On a fault the table
    // is left as it was and *error names the key or place that was wrong.
    bool Load(const std::string& path, std::string* error);
    bool LoadText(const std::string& json, const std::string& name, std::string* error);

    void SetLocale(Locale locale) { locale_ = locale; }
    Locale locale() const { return locale_; }
    static bool ParseLocale(const std::string& name, Locale* out);  // "en" or "pseudo"

    // The text under key, in the locale. A key the table lacks reads as itself in angle brackets
    // (<home.play>), so it shows, and is remembered in missing().
    std::string operator()(std::string_view key) const;
    // The text with {0}, {1}, ... replaced by values, which are never pseudo'd.
    std::string Format(std::string_view key, std::initializer_list<std::string> values) const;
    // A text that comes from elsewhere (a hero's name in the catalogue), in the locale.
    std::string Data(const std::string& text) const;

    bool Has(std::string_view key) const { return table_.count(std::string(key)) > 0; }
    size_t size() const { return table_.size(); }
    const std::map<std::string, std::string>& table() const { return table_; }
    const std::vector<std::string>& missing() const { return missing_; }

    // The pseudo-locale's form of a text: {n} places are kept whole.
    static std::string Pseudo(const std::string& text);
    // {0}, {1}, ... of text replaced by values.
    static std::string Fill(const std::string& text, std::initializer_list<std::string> values);

private:
    std::map<std::string, std::string> table_;
    Locale locale_ = Locale::English;
    mutable std::vector<std::string> missing_;
};
