#pragma once
// Everything the content needs before the first scene: its services and its catalogues.
// A catalogue that cannot be read stops the start with a message that names it.
#include <string>

class ContentSetup {
public:
    static bool Run(std::string* error);
    static bool LoadHeroes(std::string* error);  // once; the profile checks hero ids against it
    static int HeroCount();                      // the catalogue's heroes; 0 before it loads
};
