#pragma once
#include <set>
#include <string>

// The sprite names the game can draw: the SVG files of the assets' sprites folder. Content
// refers to sprites by name; catalogues are checked against this list at load.
class SpriteCatalog {
public:
    static void Scan(const std::string& spritesFolder);  // every NAME.svg
    static bool Has(const std::string& name);
    static const std::set<std::string>& names();
    static std::string PathOf(const std::string& name);  // folder/NAME.svg
    static void Add(const std::string& name);             // tests

private:
    static inline std::set<std::string> names_;
    static inline std::string folder_;
};
