/*
 * Gives each test a running ad service whose network answers only on request. Start registers the
 * fake SDK, creates the service and runs the frame on which its parts register and send their
 * loads, which stay open until a test answers them. A test then raises reports through the fake
 * and calls Deliver to let the service act on them.
 */
#pragma once
// The ad service on a headless engine over the scripted SDK, its first frame already run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeSdk.h"
#include "ads/AdService.h"
#include "ads/AdSettings.h"
#include "ads/AdmobBanner.h"
#include "ads/AdmobInter.h"
#include "ads/AdmobManager.h"
#include "ads/AdmobOpenApp.h"
#include "ads/AdmobReward.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessRunner.h"

inline AdSettings TestSettings(bool isTest) {
    AdSettings s;
    s.isTest = isTest;
    s.interstitial = {"inter-test", "inter-android", "inter-ios"};
    s.rewarded = {"reward-test", "reward-android", "reward-ios"};
    s.banner = {"banner-test", "banner-android", "banner-ios"};
    s.appOpen = {"open-test", "open-android", "open-ios"};
    s.bannerScenes = {1, 2, 3, 4};
    return s;
}

// Draining empties the log, so each call returns just the lines written since the last drain or
// clear.
inline std::vector<std::string> LogTexts() {
    std::vector<std::string> texts;
    for (const auto& l : Log::Drain()) texts.push_back((l.level == LogLevel::Error ? "E " : "I ") + l.text);
    return texts;
}

struct AdsTest : ::testing::Test {
    // The SDK is declared first and so destroyed last, after the engine whose objects use it.
    fake::Sdk sdk;
    Engine engine;
    HeadlessRunner run{engine};
    int completes = 0, fails = 0, closes = 0;

    void SetUp() override { Start(false); }
    void TearDown() override { sdk::MobileAds::Use(nullptr); }

    void Start(bool isTest) {
        sdk::MobileAds::Use(&sdk);
        ads::CreateAdService(TestSettings(isTest));
        run.RunFrames(1);
        Log::Clear();
    }
    AdmobManager& ads() { return *AdmobManager::instance; }
    bool backFromAd() { return ads().openApp->backFromAd; }
    void ShowReward() {
        ads().ShowReward([this] { ++completes; }, [this] { ++fails; }, "test");
    }
    // Runs the frame whose start hands the network's reports over.
    void Deliver() { run.RunFrames(1); }
};
