#pragma once
// Building the ad service: the AdmobManager object with its four parts (AdmobInter, AdmobReward,
// AdmobBanner, AdmobOpenApp as children), living across scenes. Call once from the start-up
// splash (or the app) while the engine runs; a second call does nothing while the first lives.
// Uses the SDK installed with sdk::MobileAds::Use, or the local ad network.
struct AdSettings;

namespace ads {
void CreateAdService();                           // settings from Application::dataPath + "/ads.json"
void CreateAdService(const AdSettings& settings);  // tests and tools
}  // namespace ads
