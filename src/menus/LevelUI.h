#pragma once
// The level map's panel: the three currencies, the shop and the way back.
#include "menus/MenuServices.h"
#include "platform/Component.h"
#include "platform/Graphic.h"

class LevelUI : public Component {
public:
    Label* CoinText = nullptr;
    Label* GemText = nullptr;
    Label* BeanText = nullptr;
    MenuServices services;

    void Awake() override;
    void Start() override;

    void OpenShop(int id);
    void BackButton();
};
