#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Template.h"

class Object;

// The battle's pickup spawner: one pickup every 5 to 9 seconds of game time. Its effect
// templates are what the fighter shows when it takes a pickup.
class ItemManager : public Component {
public:
    std::vector<Template> Item;
    std::vector<Object*> PossistionItem;
    std::vector<Template> ItemEffect;  // indexed by ItemS (Coin, HP, KI, HPKI)

    void Start() override;

private:
    Routine SpanItem();
};
