/*
 * Passes the app's advert calls to LocalAdNetwork if its header is found at compile time;
 * otherwise the same functions become stubs that fail with kMissing or do nothing. Callers
 * therefore need no conditional code. Functions that can fail write the reason through error,
 * which must not be null then.
 */
#include "app/AdsBridge.h"

#if __has_include("ads/local/LocalAdNetwork.h")
#include "ads/local/LocalAdNetwork.h"
#define KICLASH_HAVE_LOCAL_ADS 1
#endif

namespace {
[[maybe_unused]] const char* kMissing = "the local ad network is not part of this build";
}

#ifdef KICLASH_HAVE_LOCAL_ADS

bool AdsBridge::Available() { return true; }

bool AdsBridge::SetMode(const std::string& mode, std::string* error) { return LocalAdNetwork::SetMode(mode, error); }

void AdsBridge::UseInstantReports() { LocalAdNetwork::SetLatency(0); }

void AdsBridge::Settle() {
    if (LocalAdNetwork::Active()) LocalAdNetwork::Flush();
}

std::optional<AdsBridge::Status> AdsBridge::State(std::string* error) {
    if (!LocalAdNetwork::Active()) {
        *error = "no local ad network is running";
        return std::nullopt;
    }
    // Flushed before the three reads, so the status describes the network after its due reports.
    LocalAdNetwork::Flush();
    return Status{LocalAdNetwork::Showing(), LocalAdNetwork::Held(), LocalAdNetwork::Loaded()};
}

bool AdsBridge::CloseShown(std::string* error) {
    // Checked apart from Close, so the caller can tell a missing network from one with no ad on
    // screen.
    if (!LocalAdNetwork::Active()) {
        *error = "no local ad network is running";
        return false;
    }
    if (!LocalAdNetwork::Close()) {
        *error = "no ad is showing";
        return false;
    }
    return true;
}

void AdsBridge::UseTexts(const Strings* texts) { LocalAdNetwork::UseTexts(texts); }

#else

// App::StartEngine asks this before SetMode, so an --ads flag is only logged here and the game
// still starts.
bool AdsBridge::Available() { return false; }

bool AdsBridge::SetMode(const std::string&, std::string* error) {
    *error = kMissing;
    return false;
}

void AdsBridge::UseInstantReports() {}
void AdsBridge::Settle() {}

std::optional<AdsBridge::Status> AdsBridge::State(std::string* error) {
    *error = kMissing;
    return std::nullopt;
}

bool AdsBridge::CloseShown(std::string* error) {
    *error = kMissing;
    return false;
}

void AdsBridge::UseTexts(const Strings*) {}

#endif
