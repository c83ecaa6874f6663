#pragma once
// Building the ad service: the AdmobManager object with its four parts (AdmobInter, AdmobReward,
// AdmobBanner, AdmobOpenApp as children), living across scenes. Call once from the start-up
// splash (or the app) while the engine runs; a second call does nothing while the first lives.
// Uses the SDK installed with sdk::MobileAds::Use, or the local ad network, which is given the
// settings' policy and the profile it keeps its two keys in (none: it keeps them for the run).
struct AdSettings;
class KeyValueStore;

namespace ads {
void CreateAdService();  // settings from Application::dataPath + "/ads.json", the open profile
void CreateAdService(const AdSettings& settings, KeyValueStore* profile = nullptr);  // tests and tools
}  // namespace ads
