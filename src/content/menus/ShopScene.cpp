// The shop (scene 2): a tab per currency, each page its video offer among the others' cards,
// and the reward popup.
#include "content/SceneRegistry.h"
#include "content/common/Services.h"
#include "content/common/Texts.h"
#include "content/menus/MenuKit.h"
#include "content/ui/Closable.h"
#include "content/ui/UiKit.h"
#include "menus/ShopManager.h"
#include "menus/ShopUI.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Strings.h"

namespace {

// Indexed by offer. The same number picks the tab, the page and the currency icon, so the order
// must stay coins, gems, beans. A new offer needs its key here: an entry left out would be null.
const char* const kTabNames[ShopManager::kOffers] = {"shop.coins", "shop.gems", "shop.beans"};

// Makes the row of tabs at x = -320, 0 and 320, so the 300 wide buttons stand 20 apart. Tab 0 gets
// the open sprite to agree with the page BuildPage leaves active.
void BuildTabs(Object* canvas, ShopManager* shop, const Strings& T) {
    // Closed look first, open look second: the index tells them apart.
    shop->SpriteShop = {"tab_off", "tab_on"};
    for (int i = 0; i < ShopManager::kOffers; ++i) {
        // The index is captured by value, since the callback runs long after the loop has ended.
        Button* tab = ui::MakeButton(canvas, "OpenShop_" + std::to_string(i), i == 0 ? "tab_on" : "tab_off", T(kTabNames[i]),
                                     {{0.5f, 0}, {300, 104}, {-320.0f + 320.0f * i, 230}}, [shop, i] { shop->OpenShop(i); });
        // Appended in loop order, so ImageShop[i] is the picture of tab i.
        shop->ImageShop.push_back(tab->gameObject->GetComponent<Image>());
    }
}

// An offer card: the reward's icon in its glow, the amount, what it asks, and its button.
Object* OfferCard(Object* page, const std::string& name, int offer, bool open, const Strings& T) {
    // The place follows the currency, not the open tab: x is -420, 0 or 420, so a card stands in
    // the same spot on every page. At 400 wide the cards leave 20 between them.
    Object* card = ui::Panel(page, name, {{0.5f, 0.5f}, {400, 540}, {-420.0f + 420.0f * offer, 0}});
    // The rim reaches 15 pixels past the card on each side. It and the pictures below give up
    // raycasts so that they don't take presses meant for the controls.
    if (open) ui::MakeImage(card, "Rim", "portrait_frame", {{0.5f, 0.5f}, {430, 570}})->raycastTarget = false;
    ui::MakeImage(card, "Glow", "fx_glow", {{0.5f, 0}, {280, 280}, {0, 150}}, Color(1, 1, 1, open ? 0.9f : 0.45f))->raycastTarget = false;
    ui::MakeImage(card, "Icon", content::menus::CurrencyIcon(offer), {{0.5f, 0}, {170, 170}, {0, 150}})->raycastTarget = false;
    ui::MakeImage(card, "VideoBadge", "icon_video", {{1, 0}, {64, 64}, {-52, 52}})->raycastTarget = false;
    // The amount is asked of ShopManager rather than written here, so the card follows a change to
    // the reward.
    ui::MakeLabel(card, "Amount", std::to_string(ShopManager::RewardAmount(offer)), {{0.5f, 0}, {300, 80}, {0, 290}},
                  fontsize::Title);
    Label* hint = ui::MakeLabel(card, "Hint", T("shop.watch_video"), {{0.5f, 0}, {360, 48}, {0, 352}}, fontsize::Label);
    hint->bold = false;
    return card;
}

// A tab's page: the three offers side by side, the tab's own raised with its WATCH button; a
// tap on another card opens its tab.
void BuildPage(Object* canvas, ShopManager* shop, int offer, const Strings& T) {
    Object* page = ui::Node(canvas, "StypeShop" + std::to_string(offer), {{0.5f, 0.5f}, {1300, 600}, {0, 110}});
    for (int other = 0; other < ShopManager::kOffers; ++other) {
        // The tab's own offer is skipped here and built after the loop, with the watch button in
        // place of the view button.
        if (other == offer) continue;
        Object* card = OfferCard(page, "Card" + std::to_string(other), other, false, T);
        // Tints only the card's own panel image; the icon, glow and labels are separate objects
        // and keep their colours.
        card->GetComponent<Image>()->color = Color(0.8f, 0.82f, 0.95f, 1);
        ui::MakeButton(card, "ShowOffer_" + std::to_string(other), "button_blue", T("shop.view"), {{0.5f, 1}, {260, 100}, {0, -78}},
                       [shop, other] { shop->OpenShop(other); }, fontsize::Label);
    }
    Object* card = OfferCard(page, "Offer" + std::to_string(offer), offer, true, T);
    Button* watch = ui::MakeButton(card, "VideoButton_" + std::to_string(offer), "button_green", T("shop.watch"),
                                   {{0.5f, 1}, {320, 108}, {0, -78}}, [shop, offer] { shop->VideoButton(offer); });
    Image* badge = ui::MakeImage(watch->gameObject, "Video", "icon_video", {{0, 0.5f}, {56, 56}, {56, -4}});
    badge->raycastTarget = false;
    // Find needs the "Text" child, which MakeButton adds only for a caption that isn't empty, so
    // "shop.watch" must have a text. The entry is written by offer index, while the pages below
    // are appended.
    shop->VideoButtons[static_cast<size_t>(offer)] = {watch->gameObject->Find("Text")->GetComponent<Label>(), badge->gameObject,
                                                      watch->gameObject->GetComponent<Image>(), T("shop.watch"), {}};
    page->SetActive(offer == 0);  // tab 0 is open as the scene starts
    // Pages must be built in rising offer order, or StypeShop[i] would not be the page of tab i.
    shop->StypeShop.push_back(page);
}

}  // namespace

// Both scripts are made before any control, as the callbacks capture them. Their services come
// last, because Services takes the loading screen built just before it.
void BuildShopScene(const content::SceneContext& context) {
    const Strings& T = content::TextsOf(context);
    const content::SceneServices shared = content::CreateServices(&content::TextsOf(context));
    CreateObject("Main Camera")->AddComponent<Camera>();
    auto* shop = CreateObject("ShopManager")->AddComponent<ShopManager>();
    auto* labels = CreateObject("ShopUI")->AddComponent<ShopUI>();
    Object* canvas = ui::Canvas("Canvas");
    content::menus::LayeredBackdrop(canvas, false);
    ui::MakeLabel(canvas, "Title", T("shop.title"), content::menus::HeaderTitle(), fontsize::Title, Label::Align::Left);
    auto strip = content::menus::CurrencyStrip(canvas, content::menus::HeaderStrip(), "CoinText", "GemText", "BeanText");
    labels->CoinText = strip.coin;
    labels->GemText = strip.gem;
    labels->BeanText = strip.bean;
    // The back key runs this same button's callback, and only while the button could be pressed.
    ui::BackPresses(ui::MakeButton(canvas, "BackButton", "button_red", T("common.back"), content::menus::HeaderBack(), [labels] { labels->BackButton(); }));

    // The three cards span 1240 pixels and the tabs 940, so both fit the 1440 wide reference.
    Object* body = content::menus::CentredBody(canvas, "Body", {1440, 1080});
    BuildTabs(body, shop, T);
    for (int i = 0; i < ShopManager::kOffers; ++i) BuildPage(body, shop, i, T);

    // In offer order, like kTabNames.
    shop->IconReward = {"icon_coin", "icon_gem", "icon_bean"};
    // The popup has a canvas of its own, so its order of 60 puts it over the shop's content, tabs
    // and header included.
    Object* panels = ui::Canvas("PanelCanvas", layer::Panels);
    auto popup = content::menus::RewardPopup(T, panels, "Reward", "RewardImage", "RewardAmountText", "ConfirmVideoButton",
                                             [shop] { shop->ConfirmVideoButton(); });
    shop->Reward = popup.root;
    shop->RewardImage = popup.icon;
    shop->RewardAmountText = popup.amount;
    Object* loading = content::BuildLoadScreen(&T);

    shop->services = labels->services = content::menus::Services(context, shared, loading);
    shop->labels = labels;
}
