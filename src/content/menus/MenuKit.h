#pragma once
// Pieces the four menu scenes share: the currency strip, red dots, round close buttons, reward
// popups and a small bounce for markers.
#include <functional>
#include <string>

#include "content/ui/UiKit.h"
#include "platform/Component.h"

namespace content::menus {

struct CurrencyLabels {
    Label* coin = nullptr;
    Label* gem = nullptr;
    Label* bean = nullptr;
};

// Three pills (icon, amount label) in a row; when shop is set each pill carries a "+" button
// named OpenShop_<tab> that calls shop(tab), tab 0 coins, 1 gems, 2 beans.
CurrencyLabels CurrencyStrip(Object* parent, const ui::Place& place, const std::string& coinName,
                             const std::string& gemName, const std::string& beanName,
                             std::function<void(int)> shop = nullptr);

Object* RedDot(Object* button, const std::string& name);
Button* CloseButton(Object* parent, const std::string& name, std::function<void()> onClick);

struct PopupParts {
    Object* root = nullptr;   // the popup, hidden
    Label* title = nullptr;
    Image* icon = nullptr;
    Label* amount = nullptr;
};
// A shaded reward popup: title, icon, amount and one confirm button; hidden as authored.
PopupParts RewardPopup(Object* parent, const std::string& name, const std::string& iconName,
                       const std::string& amountName, const std::string& confirmName, std::function<void()> onConfirm);

// The icon sprite of a currency: 0 coins, 1 gems, 2 beans, 3 extra turns.
std::string CurrencyIcon(int kind);

// Bobs its object up and down in place (the map marker).
class Bob : public Component {
public:
    float height = 0.08f;
    float period = 0.9f;
    void Start() override;
    void Update() override;

private:
    Vector3 base_;
    float t_ = 0;
};

}  // namespace content::menus
