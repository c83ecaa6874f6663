/*
 * Turns argv into a Flags value, or into nullopt and one message. Parse keeps two tables:
 * switches, which only set a bool, and valued options, whose setter both checks and stores the
 * text. Its loop looks each argument up in the first table, then in the second, and a last check
 * covers options that exclude each other. All results gather in a local Flags that is returned
 * only when everything passed.
 */
#include "app/Flags.h"

#include "content/battle/KeyList.h"
#include "content/common/Texts.h"

#include <charconv>
#include <filesystem>
#include <functional>
#include <map>

namespace {
// Succeeds only when from_chars consumes the whole text and the number lies within min and max,
// both included. So "12x", " 5", "+5" and an empty text fail, as does "-1" for an unsigned T. On
// failure *out keeps its old value.
template <class T>
bool ParseNumber(const std::string& text, T min, T max, T* out) {
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return false;
    *out = v;
    return true;
}
}  // namespace

// This text is written by hand, apart from the tables in Parse, so an option added there needs its
// line here too. The key list at the end comes from the English texts whatever --locale says.
std::string Flags::Usage() {
    return "usage: kiclash [options]\n"
           "  --headless           no window: dummy video and audio, fixed 1/60 s step, as fast as it can\n"
           "  --automation         JSON commands on stdin, one reply line each on stdout\n"
           "  --profile FILE       the player profile (default: in the user's data folder)\n"
           "  --seed N             seed of the random numbers (0 to 4294967295)\n"
           "  --clock YYYY-MM-DDTHH:MM:SS   start the local clock there; it runs on with the frames\n"
           "  --ads fill|nofill|failopen    how the local ad network behaves\n"
           "  --autoplay           a bot plays the game through the real input\n"
           "  --frames N           stop after N frames\n"
           "  --data DIR           the folder holding data/ and assets/\n"
           "  --window WxH         the window size (default 1280x720); headless, the screenshots' shape\n"
           "  --safe-area L,R,T,B  insets in window pixels kept clear of buttons and text (a notch)\n"
           "  --renderer gl|software  how a window draws (default: software where OpenGL has no GPU)\n"
           "  --locale en|pseudo   the texts' language; pseudo: every text 40% longer and accented\n"
           "  --export-profile FILE   write the profile as a save file and stop (no window)\n"
           "  --import-profile FILE   replace the profile by a save file, the old one kept beside it, and stop\n"
           "  --help               this text\n"
           "keys in battle (the touch pad and the buttons do the same):\n" +
           content::KeyListText(content::EnglishTexts(), "  ");
}

// The first bad argument ends the parse, even after --help. An option given twice keeps its last
// value.
std::optional<Flags> Flags::Parse(int argc, const char* const* argv, std::string* error) {
    Flags f;
    using Setter = std::function<bool(const std::string&)>;
    // Both tables point into f or capture it by reference, so they are of use only within this
    // call.
    const std::map<std::string, bool*> switches{
        {"--headless", &f.headless}, {"--automation", &f.automation}, {"--autoplay", &f.autoplay}, {"--help", &f.help}};
    // Each entry pairs a setter with the words the error messages use for the value it wants. Some
    // setters store before they judge, which works because a false return makes Parse drop f
    // altogether.
    const std::map<std::string, std::pair<Setter, const char*>> valued{
        {"--profile",
         {[&](const std::string& v) {
              f.profile = v;
              return !v.empty();
          },
          "a file name"}},
        {"--export-profile",
         {[&](const std::string& v) {
              f.exportProfile = v;
              return !v.empty();
          },
          "a file name"}},
        {"--import-profile",
         {[&](const std::string& v) {
              f.importProfile = v;
              return !v.empty();
          },
          "a file name"}},
        {"--seed",
         {[&](const std::string& v) {
              // Parsed into a plain integer first, so f.seed stays empty unless a seed was given;
              // 0 is a real seed, distinct from none.
              uint32_t s = 0;
              if (!ParseNumber<uint32_t>(v, 0, UINT32_MAX, &s)) return false;
              f.seed = s;
              return true;
          },
          "a whole number from 0 to 4294967295"}},
        {"--clock",
         {[&](const std::string& v) { return (f.clock = DateTime::ParseIso(v)).has_value(); },
          "a date and time as YYYY-MM-DDTHH:MM:SS"}},
        {"--ads",
         {[&](const std::string& v) {
              f.ads = v;
              return v == "fill" || v == "nofill" || v == "failopen";
          },
          "fill, nofill or failopen"}},
        {"--frames",
         {[&](const std::string& v) {
              int64_t n = 0;
              if (!ParseNumber<int64_t>(v, 0, INT64_MAX, &n)) return false;
              f.frames = n;
              return true;
          },
          "a whole number of frames, 0 or more"}},
        {"--locale",
         {[&](const std::string& v) {
              f.locale = v;
              return v == "en" || v == "pseudo";
          },
          "en or pseudo"}},
        {"--renderer",
         {[&](const std::string& v) {
              f.renderer = v;
              return v == "gl" || v == "software";
          },
          "gl or software"}},
        {"--data",
         {[&](const std::string& v) {
              f.data = v;
              // With an error_code, is_directory answers false for a path it cannot examine
              // instead of throwing.
              std::error_code ec;
              return !v.empty() && std::filesystem::is_directory(v, ec);
          },
          "an existing folder"}},
        {"--window",
         {[&](const std::string& v) {
              // The text is split at the first 'x': "1920x1080" gives 1920 and 1080, while
              // "1920x1080x2" fails because "1080x2" is not a whole number.
              auto x = v.find('x');
              if (x == std::string::npos) return false;
              return ParseNumber<int>(v.substr(0, x), 160, 16384, &f.windowWidth) &&
                     ParseNumber<int>(v.substr(x + 1), 90, 16384, &f.windowHeight);
          },
          "a width and height from 160x90 to 16384x16384, as WxH"}},
        {"--safe-area",
         {[&](const std::string& v) {
              int parts[4] = {};
              size_t at = 0;
              for (int k = 0; k < 4; ++k) {
                  // The first three parts end at a comma and the fourth at the end of the text, so
                  // "40,40,0,20" gives 40, 40, 0 and 20. With three values the search for the
                  // third comma fails; with five, the fourth part still holds a comma and
                  // ParseNumber refuses it.
                  size_t comma = k < 3 ? v.find(',', at) : v.size();
                  if (comma == std::string::npos) return false;
                  if (!ParseNumber<int>(v.substr(at, comma - at), 0, 4096, &parts[k])) return false;
                  at = comma + 1;
              }
              f.safeArea = {float(parts[0]), float(parts[1]), float(parts[2]), float(parts[3])};
              return true;
          },
          "four whole numbers of pixels from 0 to 4096, as LEFT,RIGHT,TOP,BOTTOM"}},
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i], value;
        bool inlineValue = false;
        // Only the first '=' splits the argument, so "--profile=a=b" gives the value "a=b".
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        // A switch takes no value: "--headless=1" passes this branch by, is not found among the
        // valued options either, and is reported as unknown.
        if (auto s = switches.find(arg); s != switches.end() && !inlineValue) {
            *s->second = true;
            continue;
        }
        auto v = valued.find(arg);
        if (v == valued.end()) {
            *error = "unknown option: " + std::string(argv[i]);
            return std::nullopt;
        }
        if (!inlineValue) {
            if (i + 1 >= argc) {
                *error = arg + " needs a value: " + v->second.second;
                return std::nullopt;
            }
            // Moves i past the value so that the loop does not read it as an option. It is taken
            // as it stands, even when it begins with "--".
            value = argv[++i];
        }
        if (!v->second.first(value)) {
            *error = "bad value for " + arg + ": \"" + value + "\" (expected " + v->second.second + ")";
            return std::nullopt;
        }
    }
    // Checked after the loop, so the order of the two options does not matter.
    if (!f.exportProfile.empty() && !f.importProfile.empty()) {
        *error = "--export-profile and --import-profile go one at a time";
        return std::nullopt;
    }
    return f;
}
