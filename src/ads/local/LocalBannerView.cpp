/*
 * Keeps loading and drawing the banner apart. LoadAd posts a job that, after the latency, marks
 * the banner's entry ready or reports a failure from the worker; Show builds the strip on first
 * use, and Hide only switches it off so that it can be used again. Destroy raises a flag shared
 * with the posted jobs, after which a load still waiting reports nothing and Show does nothing.
 */
#include "ads/local/LocalBannerView.h"

#include "ads/local/LocalAdNetwork.h"

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/RectTransform.h"

namespace {
// Over a screen's own content (its canvases draw at 0 and 10), under its dimmed panels (60), the
// loading screen (90) and its message banners (100): a panel or the loading screen covers it.
constexpr int kBannerOrder = 50;
constexpr Color kPanel = Color::Hex(0x1E2447, 0.92f);  // the game's panel colour
constexpr int kSmallSize = 28;  // the smallest text a phone reads
}

LocalBannerView::LocalBannerView(LocalAdNetwork& network, std::string adUnitId)
    : network_(&network), alive_(network.AliveToken()), adUnitId_(std::move(adUnitId)) {}

void LocalBannerView::LoadAd(const sdk::AdRequest&) {
    if (alive_.expired()) return;
    // Keeps the banner alive until the job has run, even if the game lets go of it meanwhile.
    std::shared_ptr<LocalBannerView> self = shared_from_this();
    std::shared_ptr<LocalAdNetwork::Entry> entry = network_->NewEntry("banner");
    // NewEntry hands the entry out as ready, but it must not count in Loaded() before the load
    // succeeds. A reload takes a fresh entry, so the banner drops out until it succeeds again.
    entry->ready = false;
    entry_ = entry;
    const bool invalid = adUnitId_.empty();
    network_->Post(
        [self, entry, invalid, d = destroyed_] {
            if (*d) return;
            if (invalid || LocalAdNetwork::Mode() == LocalAdMode::NoFill) {
                sdk::AdError error = invalid ? sdk::AdError(1, "local.ads", "Invalid ad unit id.")
                                             : sdk::AdError(3, "local.ads", "No fill.");
                if (self->OnBannerAdLoadFailed) self->OnBannerAdLoadFailed(error);
                return;
            }
            entry->ready = true;
            if (self->OnBannerAdLoaded) self->OnBannerAdLoaded();
        },
        network_->Latency());
}

void LocalBannerView::Show() {
    if (*destroyed_ || !Engine::Exists()) return;
    if (!strip_) Build();
    strip_->SetActive(true);
}

void LocalBannerView::Hide() {
    if (Object* strip = strip_.get()) strip->SetActive(false);
}

void LocalBannerView::Destroy() {
    *destroyed_ = true;
    if (entry_) entry_->ready = false;
    // The global function has to be named in full, since this member hides it.
    if (Object* strip = strip_.get()) ::Destroy(strip);
    strip_.reset();
}

bool LocalBannerView::shown() const {
    Object* strip = strip_.get();
    return strip && strip->activeSelf();
}

void LocalBannerView::Build() {
    Object* root = CreateObject("AdBanner");
    auto* rt = root->AddComponent<RectTransform>();
    rt->stretch = true;
    rt->size = {0, 0};
    root->AddComponent<Canvas>(kBannerOrder);
    root->DontDestroyOnLoad();
    Object* strip = CreateObject("AdBannerStrip", root);
    strip->AddComponent<RectTransform>(Vector2{0.5f, 1.0f}, Vector2{720, 96}, Vector2{0.5f, 1.0f});
    strip->AddComponent<Image>("panel", kPanel)->raycastTarget = false;
    Object* icon = CreateObject("AdBannerIcon", strip);
    icon->AddComponent<RectTransform>(Vector2{0.0f, 0.5f}, Vector2{80, 80}, Vector2{0.0f, 0.5f});
    icon->localPosition = {12, 0, 0};
    icon->AddComponent<Image>("hero_1_portrait")->raycastTarget = false;
    Object* text = CreateObject("AdBannerText", strip);
    text->AddComponent<RectTransform>(Vector2{0.55f, 0.5f}, Vector2{580, 80});
    // The words are read once here; a table set later does not change a strip already built.
    auto* line = text->AddComponent<Label>(LocalAdNetwork::Text("ads.banner"), kSmallSize);
    line->bold = false;
    line->wrap = true;  // two lines rather than shrunk under the smallest size
    // The root is kept, not the strip inside it, so that hiding or destroying it takes the canvas
    // and its children along.
    strip_ = Ref<Object>(root);
}
