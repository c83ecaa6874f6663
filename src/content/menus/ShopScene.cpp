// The shop (scene 2): a tab per currency, each page with its video offer, and the reward popup.
#include "content/SceneRegistry.h"
#include "content/common/Services.h"
#include "content/menus/MenuKit.h"
#include "content/ui/UiKit.h"
#include "menus/ShopManager.h"
#include "menus/ShopUI.h"
#include "platform/Camera.h"
#include "platform/Engine.h"

namespace {

const char* const kTabNames[ShopManager::kOffers] = {"COINS", "GEMS", "BEANS"};

void BuildTabs(Object* canvas, ShopManager* shop) {
    shop->SpriteShop = {"tab_off", "tab_on"};
    for (int i = 0; i < ShopManager::kOffers; ++i) {
        Button* tab = ui::MakeButton(canvas, "OpenShop_" + std::to_string(i), i == 0 ? "tab_on" : "tab_off", kTabNames[i],
                                     {{0.5f, 0}, {300, 104}, {-320.0f + 320.0f * i, 230}}, [shop, i] { shop->OpenShop(i); });
        shop->ImageShop.push_back(tab->gameObject->GetComponent<Image>());
    }
}

void BuildPage(Object* canvas, ShopManager* shop, int offer) {
    Object* page = ui::Panel(canvas, "StypeShop" + std::to_string(offer), {{0.5f, 0.5f}, {1100, 620}, {0, 110}});
    const std::string icon = content::menus::CurrencyIcon(offer);
    Object* card = ui::Panel(page, "Offer" + std::to_string(offer), {{0.5f, 0.5f}, {460, 500}});
    ui::MakeImage(card, "Glow", "fx_glow", {{0.5f, 0}, {260, 260}, {0, 160}}, Color(1, 1, 1, 0.8f))->raycastTarget = false;
    ui::MakeImage(card, "Icon", icon, {{0.5f, 0}, {180, 180}, {0, 160}})->raycastTarget = false;
    ui::MakeLabel(card, "Amount", std::to_string(ShopManager::RewardAmount(offer)), {{0.5f, 0.5f}, {300, 80}, {0, 40}},
                  fontsize::Title);
    ui::MakeLabel(card, "Hint", "Watch a video", {{0.5f, 0.5f}, {400, 44}, {0, 100}}, fontsize::Label);
    Button* watch = ui::MakeButton(card, "VideoButton_" + std::to_string(offer), "button_green", "  WATCH",
                                   {{0.5f, 1}, {320, 112}, {0, -70}}, [shop, offer] { shop->VideoButton(offer); });
    Image* badge = ui::MakeImage(watch->gameObject, "Video", "icon_video", {{0, 0.5f}, {56, 56}, {56, -4}});
    badge->raycastTarget = false;
    shop->VideoButtons[static_cast<size_t>(offer)] = {watch->gameObject->Find("Text")->GetComponent<Label>(), badge->gameObject,
                                                      watch->gameObject->GetComponent<Image>(), "  WATCH", {}};
    page->SetActive(offer == 0);  // tab 0 is open as the scene starts
    shop->StypeShop.push_back(page);
}

}  // namespace

void BuildShopScene(const content::SceneContext& context) {
    const content::SceneServices shared = content::CreateServices();
    CreateObject("Main Camera")->AddComponent<Camera>();
    auto* shop = CreateObject("ShopManager")->AddComponent<ShopManager>();
    auto* labels = CreateObject("ShopUI")->AddComponent<ShopUI>();
    Object* canvas = ui::Canvas("Canvas");
    ui::Backdrop(canvas, "Background", "home_bg");
    ui::MakeLabel(canvas, "Title", "SHOP", content::menus::HeaderTitle(), fontsize::Title, Label::Align::Left);
    auto strip = content::menus::CurrencyStrip(canvas, content::menus::HeaderStrip(), "CoinText", "GemText", "BeanText");
    labels->CoinText = strip.coin;
    labels->GemText = strip.gem;
    labels->BeanText = strip.bean;
    ui::MakeButton(canvas, "BackButton", "button_red", "BACK", content::menus::HeaderBack(), [labels] { labels->BackButton(); });

    Object* body = content::menus::CentredBody(canvas, "Body");
    BuildTabs(body, shop);
    for (int i = 0; i < ShopManager::kOffers; ++i) BuildPage(body, shop, i);

    shop->IconReward = {"icon_coin", "icon_gem", "icon_bean"};
    Object* panels = ui::Canvas("PanelCanvas", layer::Panels);
    auto popup = content::menus::RewardPopup(panels, "Reward", "RewardImage", "RewardAmountText", "ConfirmVideoButton",
                                             [shop] { shop->ConfirmVideoButton(); });
    shop->Reward = popup.root;
    shop->RewardImage = popup.icon;
    shop->RewardAmountText = popup.amount;
    Object* loading = content::BuildLoadScreen();

    shop->services = labels->services = content::menus::Services(context, shared, loading);
    shop->labels = labels;
}
