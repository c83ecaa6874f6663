#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"

class SpriteRenderer;

// Picks the battle's backdrop at random and shows it on every background piece.
class BackgroundController : public Component {
public:
    std::vector<std::string> listSpriteBG;
    std::vector<SpriteRenderer*> bg;

    void Start() override;
};
