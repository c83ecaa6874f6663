#include "ads/AdService.h"

#include "ads/AdSettings.h"
#include "ads/AdmobBanner.h"
#include "ads/AdmobInter.h"
#include "ads/AdmobManager.h"
#include "ads/AdmobOpenApp.h"
#include "ads/AdmobReward.h"
#include "ads/local/LocalAdNetwork.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Object.h"

namespace ads {
namespace {
Ref<AdmobManager> gService;

template <class Part>
Part* AddPart(Object* root, const char* name, bool isTest, const AdUnitIds& ids) {
    Part* part = CreateObject(name, root)->AddComponent<Part>();
    part->isTest = isTest;
    part->_idtest = ids.test;
    part->_adUnitIdAndroid = ids.android;
    return part;
}
}  // namespace

void CreateAdService(std::shared_ptr<AdHistory> history) {
    CreateAdService(AdSettings::Load(Application::dataPath + "/ads.json"), std::move(history));
}

void CreateAdService(const AdSettings& settings, std::shared_ptr<AdHistory> history) {
    if (gService) return;
    AdmobManager::Sdk();  // installs the local network when no SDK was chosen
    if (LocalAdNetwork* local = LocalAdNetwork::Active()) local->UsePolicy(settings.policy, std::move(history));
    Engine::BuildScope scope;  // the parts read their settings in Awake
    Object* root = CreateObject("AdmobManager");
    // Marked now as well as on its first frame: a scene change before that frame must not lose it.
    root->DontDestroyOnLoad();
    auto* manager = root->AddComponent<AdmobManager>();
    manager->openApp = AddPart<AdmobOpenApp>(root, "AdmobOpenApp", settings.isTest, settings.appOpen);
    manager->banner = AddPart<AdmobBanner>(root, "AdmobBanner", settings.isTest, settings.banner);
    manager->banner->scenes = settings.bannerScenes;
    manager->inter = AddPart<AdmobInter>(root, "AdmobInter", settings.isTest, settings.interstitial);
    manager->inter->_adUnitIdIos = settings.interstitial.ios;
    manager->reward = AddPart<AdmobReward>(root, "AdmobReward", settings.isTest, settings.rewarded);
    manager->reward->_adUnitIdIOS = settings.rewarded.ios;
    gService = Ref<AdmobManager>(manager);
}
}  // namespace ads
