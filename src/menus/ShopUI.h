#pragma once
// The shop's currency labels, its music and its back button.
#include "menus/MenuServices.h"
#include "platform/Component.h"
#include "platform/Graphic.h"

class ShopUI : public Component {
public:
    static inline ShopUI* instance = nullptr;
    Label* CoinText = nullptr;
    Label* GemText = nullptr;
    Label* BeanText = nullptr;
    MenuServices services;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UpdateCoin();
    void UpdateGem();
    void UpdateBean();
    void BackButton();
};
