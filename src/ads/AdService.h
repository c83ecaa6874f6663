#pragma once
// Building the ad service: the AdmobManager object with its four parts (AdmobInter, AdmobReward,
// AdmobBanner, AdmobOpenApp as children), living across scenes. Call once from the start-up
// splash (or the app) while the engine runs; a second call does nothing while the first lives.
// Uses the SDK installed with sdk::MobileAds::Use, or the local ad network, which is given the
// settings' policy and the history of the profile it keeps (none: it keeps it for the run).
#include <memory>

class AdHistory;
struct AdSettings;

namespace ads {
// Settings from Application::dataPath + "/ads.json".
void CreateAdService(std::shared_ptr<AdHistory> history = nullptr);
void CreateAdService(const AdSettings& settings, std::shared_ptr<AdHistory> history = nullptr);
}  // namespace ads
