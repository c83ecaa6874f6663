#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Template.h"

class Object;

// The battle's single pickup spawner: one pickup every 5 to 9 seconds of game time.
class ItemManager : public Component {
public:
    static inline ItemManager* instance = nullptr;

    std::vector<Template> Item;
    std::vector<Object*> PossistionItem;
    std::vector<Template> ItemEffect;  // indexed by ItemS (Coin, HP, KI, HPKI)

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine SpanItem();
};
