#pragma once
// Engine: owns every object, runs the frame, and holds the scene manager, physics, event system
// and audio output. One engine exists at a time; scripts reach it through the free functions
// below (CreateObject, Instantiate, Destroy) or Engine::Get().
//
// The frame, in order (docs/ARCHITECTURE.md, "The frame"):
//   0. time         Time::* advanced; frame hooks (e.g. the ad report queue) run
//   1. input        pointer and keys latched; the event system delivers press/drag/release
//   2. scene switch an allowed, finished background load replaces the scene
//   3. start        Start for components not yet started whose object is shown (a list of
//                   those pending, not a walk over every component)
//   4. physics      colliders placed, the field swept, contact begins delivered (Physics2D.h)
//   5. update       Update of every started, enabled component on a shown object (those whose
//                   Update is the base's empty one are visited once, then no more)
//   6. routines     waits that are over resume; delayed calls run
//   7. animators    advance and fire their events
//   8. teardown     removed objects are freed with their children, routines and colliders
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ComponentList.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Screen.h"
#include "platform/Template.h"

class SceneManager;
class Physics2D;
class EventSystem;
class AudioOutput;
class Animator;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    // --- objects ---
    Object* CreateObject(std::string name, Object* parent = nullptr);
    Object* Instantiate(const Template& tmpl, Vector3 position, Object* parent = nullptr);
    void Destroy(Object* object);
    Object* Find(std::string_view nameOrPathTail) const;  // first shown match
    std::vector<Object*> FindAll(std::string_view nameOrPathTail, bool includeHidden = true) const;
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
    size_t ObjectCount() const;  // live (not removed) objects

    // Defers Awake until the outermost scope closes, so Awake sees the whole tree.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
    };

    // --- the frame ---
    void Step(float unscaledDeltaTime);
    void AddFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }

    SceneManager& scenes() { return *scenes_; }
    Physics2D& physics() { return *physics_; }
    EventSystem& events() { return *events_; }
    AudioOutput& audio() { return *audio_; }
    void SetAudioOutput(AudioOutput* output);  // not owned; nullptr restores the recorder

    // --- bookkeeping used by the platform's own classes ---
    void OnComponentAdded(Component* c);
    std::shared_ptr<RoutineState> AddRoutine(Component* owner, Routine routine);
    void RemoveAllNow();  // tear down every object (scene switch and shutdown)
    void StopRoutinesOwnedBy(const Component* owner);
    void RemoveSceneObjects();

private:
    void RunFrameHooks();
    void RunStarts();
    void RunUpdates();
    void RunRoutines();
    void RunAnimators();
    void Teardown();
    void MarkRemoved(Object* o);
    void StopRoutinesOf(const Object* o);
    bool Resume(RoutineState& s);
    void FlushAwake();

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Component*> pendingAwake_;
    // Components whose Start has not run; hidden or switched-off ones wait here until they can.
    ComponentList pendingStart_;
    // Components that may have an Update: one whose Update turns out to be the base's empty
    // one leaves the list, so a frame calls only the Updates that do something.
    ComponentList updaters_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<Animator*> animators_;
    std::vector<std::function<void()>> frameHooks_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Physics2D> physics_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<AudioOutput> recorder_;
    AudioOutput* audio_ = nullptr;
    uint64_t nextId_ = 1;
    int buildDepth_ = 0;
    bool anyRemoved_ = false;
};

// Script-facing shorthands.
Object* CreateObject(std::string name, Object* parent = nullptr);
Object* Instantiate(const Template& tmpl, Vector3 position, Object* parent = nullptr);
void Destroy(Object* object);
