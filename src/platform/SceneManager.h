#pragma once
// Scenes by number. A builder registered under a number creates the scene's objects; a
// background load prepares the scene's resources and waits for allowSceneActivation.
#include <atomic>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <vector>

class Engine;

class SceneLoad {
public:
    explicit SceneLoad(int scene) : scene_(scene) {}
    int scene() const { return scene_; }
    bool allowSceneActivation = false;
    bool isDone() const { return done_; }   // the scene has been activated
    bool prepared() const { return prepared_.load(); }
    bool dropped() const { return dropped_; }
    float progress() const { return done_ ? 1.0f : prepared() ? 0.9f : 0.0f; }

private:
    friend class SceneManager;
    int scene_;
    bool done_ = false;
    bool dropped_ = false;
    int64_t readyFrame_ = 0;
    std::atomic<bool> prepared_{false};
    std::future<void> preparing_;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}
    ~SceneManager();

    void Register(int scene, std::function<void()> builder);
    bool Has(int scene) const { return builders_.count(scene) != 0; }
    // Prepares a scene's resources off the frame (the SDL backend rasterises sprites here).
    void SetPreparer(std::function<void(int scene)> preparer) { preparer_ = std::move(preparer); }

    void LoadScene(int scene);  // at once: remove the current scene and build this one
    std::shared_ptr<SceneLoad> LoadSceneAsync(int scene);
    int current() const { return current_; }
    size_t pendingLoads() const { return pending_.size(); }
    void ProcessActivation();  // frame phase 2

private:
    void Activate(int scene);

    Engine& engine_;
    std::map<int, std::function<void()>> builders_;
    std::function<void(int)> preparer_;
    std::vector<std::shared_ptr<SceneLoad>> pending_;
    int current_ = -1;
};
