#pragma once
// The loading screen's names under its two figures: whichever hero and boss it drew, each is
// named beneath its figure (the names read once from the hero and boss catalogues).
#include <string>
#include <vector>

#include "platform/Component.h"

class Image;
class Label;

class Strings;

namespace content {

class VersusNames : public Component {
public:
    Image* hero = nullptr;   // shows "hero_<id>_figure"
    Image* enemy = nullptr;  // shows "boss_<id>"
    Label* heroName = nullptr;
    Label* enemyName = nullptr;
    const Strings* texts = nullptr;  // the names are the catalogues', shown in its locale

    void Update() override;

    // "boss_3" -> 3, "hero_2_figure" -> 2; -1 for anything else.
    static int IdOf(const std::string& sprite, const std::string& prefix);
    // The bosses' names in catalogue order (empty when the catalogue cannot be read).
    static const std::vector<std::string>& BossNames();
    static const std::vector<std::string>& HeroNames();
};

}  // namespace content
