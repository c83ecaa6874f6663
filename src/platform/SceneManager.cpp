/*
 * Switches scenes by removing the current scene's objects and running the builder registered for
 * the new number. LoadScene does this at once, while LoadSceneAsync queues a load that
 * ProcessActivation completes once it is allowed, prepared and at least one frame old. Only the
 * preparer runs on another thread; builders run on the caller's.
 */
#include "platform/SceneManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"

SceneManager::~SceneManager() {
    // The workers write to their loads through raw pointers, so they must finish first.
    for (auto& load : pending_)
        if (load->preparing_.valid()) load->preparing_.wait();
}

void SceneManager::Register(int scene, std::function<void()> builder) { builders_[scene] = std::move(builder); }

void SceneManager::LoadScene(int scene) {
    for (auto& load : pending_) load->dropped_ = true;
    pending_.clear();
    Activate(scene);
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(int scene) {
    auto load = std::make_shared<SceneLoad>(scene);
    load->readyFrame_ = Time::frameCount + 1;  // a load never finishes within the frame it began
    if (preparer_) {
        auto* raw = load.get();
        auto prepare = preparer_;
        load->preparing_ = std::async(std::launch::async, [raw, prepare, scene] {
            prepare(scene);
            raw->prepared_ = true;
        });
    } else {
        load->prepared_ = true;
    }
    pending_.push_back(load);
    return load;
}

void SceneManager::ProcessActivation() {
    for (size_t i = 0; i < pending_.size(); ++i) {
        // A copy of the shared pointer, not a reference: it keeps the load alive past
        // pending_.clear() below.
        auto load = pending_[i];
        // The first load in request order that passes all three tests wins.
        if (!load->allowSceneActivation || !load->prepared() || Time::frameCount < load->readyFrame_) continue;
        // Any other pending load is dropped: its requester is about to be removed.
        for (auto& other : pending_)
            if (other != load) {
                if (other->preparing_.valid()) other->preparing_.wait();
                other->dropped_ = true;
            }
        pending_.clear();
        Activate(load->scene_);
        load->done_ = true;
        return;
    }
}

void SceneManager::Activate(int scene) {
    // The old objects go before the lookup, so an unregistered number leaves the scene empty with
    // current_ already changed.
    engine_.RemoveSceneObjects();
    current_ = scene;
    auto it = builders_.find(scene);
    if (it == builders_.end()) {
        Log::Error("no scene registered under number " + std::to_string(scene));
        return;
    }
    Engine::BuildScope scope;
    it->second();
}
