/*
 * Owns the objects and takes them through one fixed sequence of phases per Step. New components
 * join the waiting lists at once, but their Awake may be held until a build scope closes, and
 * Start and Update follow from the lists. Destroy marks a subtree and calls its OnDestroy, while
 * the memory stays until Teardown, so pointers held by a running phase remain valid. Routines work
 * alike: stopping one sets a flag, and a later sweep frees it. The constructor registers the
 * engine globally, and the free functions and Component's routine methods at the end go through
 * that pointer.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/Animator.h"
#include "platform/AudioOutput.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Collider2D.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

// Sections: lifetime / objects / build scopes / the frame / routines / teardown / shorthands

namespace {
Engine* gEngine = nullptr;
constexpr double kWaitEpsilon = 1e-6;  // float frame times summed in double: absorb rounding
}  // namespace

// ---------------------------------------------------------------- lifetime

Engine::Engine() {
    assert(!gEngine && "one engine at a time");
    gEngine = this;
    Time::Reset();
    Input::Reset();
    Camera::main = nullptr;
    scenes_ = std::make_unique<SceneManager>(*this);
    physics_ = std::make_unique<Physics2D>();
    events_ = std::make_unique<EventSystem>(*this);
    recorder_ = std::make_unique<RecordingAudioOutput>();
    audio_ = recorder_.get();
}

Engine::~Engine() {
    // Objects go while gEngine is still set, because an OnDestroy may reach the engine through
    // Get.
    RemoveAllNow();
    routines_.clear();
    gEngine = nullptr;
}

Engine& Engine::Get() {
    assert(gEngine && "no engine");
    return *gEngine;
}

bool Engine::Exists() { return gEngine != nullptr; }

void Engine::SetAudioOutput(AudioOutput* output) { audio_ = output ? output : recorder_.get(); }

// ---------------------------------------------------------------- objects

Object* Engine::CreateObject(std::string name, Object* parent) {
    // Ids grow with creation and are not reused, so ComponentList can sort by id to get creation
    // order.
    auto owned = std::unique_ptr<Object>(new Object(nextId_++));
    Object* o = owned.get();
    o->name = std::move(name);
    objects_.push_back(std::move(owned));
    if (parent) o->SetParent(parent);
    return o;
}

Object* Engine::Instantiate(const Template& tmpl, Vector3 position, Object* parent) {
    Object* root = nullptr;
    {
        // The scope holds back Awake until the parent, position and rotation below are set. Inside
        // another scope it waits for the outermost one.
        BuildScope scope;
        root = tmpl.build();
        assert(root && "a template builds a root");
        if (parent) root->SetParent(parent);
        root->SetPosition(position);
        root->SetRotation(0);
    }
    return root;
}

void Engine::Destroy(Object* object) {
    // A second Destroy of an object awaiting teardown does nothing, so its OnDestroy is not
    // repeated.
    if (!object || object->removed_) return;
    std::vector<Object*> marked;
    std::vector<Object*> stack{object};
    while (!stack.empty()) {  // mark the whole subtree first: OnDestroy sees it all gone
        Object* o = stack.back();
        stack.pop_back();
        if (o->removed_) continue;
        o->removed_ = true;
        o->life_.reset();
        marked.push_back(o);
        for (Object* c : o->children_) stack.push_back(c);
    }
    anyRemoved_ = true;
    // A parent was marked before its children, so its OnDestroy runs before theirs.
    for (Object* o : marked) {
        StopRoutinesOf(o);
        for (size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->OnDestroy();
    }
}

static bool MatchesTail(const Object& o, std::string_view tail) {
    if (tail.find('/') == std::string_view::npos) return o.name == tail;
    std::string path = o.Path();
    if (path.size() < tail.size()) return false;
    if (path.compare(path.size() - tail.size(), tail.size(), tail) != 0) return false;
    // The match must begin at a path step: "Panel/Button" fits "Root/Panel/Button" but not
    // "Root/SidePanel/Button", where the character before the tail is 'e'.
    return path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/';
}

Object* Engine::Find(std::string_view tail) const {
    for (const auto& o : objects_)
        if (!o->removed_ && o->activeInHierarchy() && MatchesTail(*o, tail)) return o.get();
    return nullptr;
}

std::vector<Object*> Engine::FindAll(std::string_view tail, bool includeHidden) const {
    std::vector<Object*> out;
    for (const auto& o : objects_)
        if (!o->removed_ && (includeHidden || o->activeInHierarchy()) && MatchesTail(*o, tail)) out.push_back(o.get());
    return out;
}

size_t Engine::ObjectCount() const {
    return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o->removed_; }));
}

// ---------------------------------------------------------------- build scopes

Engine::BuildScope::BuildScope() { ++Engine::Get().buildDepth_; }

Engine::BuildScope::~BuildScope() {
    Engine& e = Engine::Get();
    // Scopes nest by count; just the close that brings the depth back to 0 runs the waiting
    // Awakes.
    if (--e.buildDepth_ == 0) e.FlushAwake();
}

void Engine::OnComponentAdded(Component* c) {
    if (auto* a = dynamic_cast<Animator*>(c)) animators_.push_back(a);
    if (auto* col = dynamic_cast<Collider2D*>(c)) physics_->Register(col);
    // Both lists take the component before its Awake has run; RunStarts leaves it waiting until
    // awoken_ is set, and RunUpdates skips it until it has started.
    pendingStart_.Add(c);
    updaters_.Add(c);
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(c);
        return;
    }
    // Set before the call, so the flag already holds for whatever Awake itself sets off.
    c->awoken_ = true;
    c->Awake();
}

void Engine::FlushAwake() {
    ++buildDepth_;  // objects created inside Awake join the same flush
    // Walked by index with the size read anew each time, as an Awake can append to this list and
    // move its storage.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        if (c->awoken_ || c->gameObject->removed_) continue;
        c->awoken_ = true;
        c->Awake();
    }
    pendingAwake_.clear();
    --buildDepth_;
}

// ---------------------------------------------------------------- the frame

void Engine::Step(float dt) {
    Time::unscaledDeltaTime = dt;
    // Game time is scaled and unscaled time is not: with timeScale 0 deltaTime is 0, while
    // unscaledTime and a pinned Clock still move on by dt.
    Time::deltaTime = dt * Time::timeScale;
    Time::time += Time::deltaTime;
    Time::unscaledTime += dt;
    ++Time::frameCount;
    Clock::Tick(dt);
    RunFrameHooks();

    Input::BeginFrame();
    events_->Process();
    scenes_->ProcessActivation();
    RunStarts();
    physics_->Step(Time::deltaTime);
    RunUpdates();
    RunRoutines();
    RunAnimators();
    Teardown();
}

void Engine::RunFrameHooks() {
    for (size_t i = 0; i < frameHooks_.size(); ++i) frameHooks_[i]();
}

namespace {
// Whether an object is shown is asked once, when the walk reaches its first component, as a
// walk over every object would: a component that hides its own object does not stop the rest
// of that object's components this frame; removal does.
class ShownOnce {
public:
    bool operator()(const Object* o) {
        // One remembered object is enough because the sorted lists keep an object's components
        // next to each other.
        if (o != object_) {
            object_ = o;
            shown_ = o->activeInHierarchy();
        }
        return shown_;
    }

private:
    const Object* object_ = nullptr;
    bool shown_ = false;
};
}  // namespace

// The components waiting when the phase began, in their objects' order; those added meanwhile
// wait for the next frame, and an object removed by a Start starts nothing more.
void Engine::RunStarts() {
    if (pendingStart_.empty()) return;
    pendingStart_.Sort();
    // Start may add components to this same list. They land beyond walked, and reading items[i] by
    // index survives the vector growing.
    std::vector<Component*>& items = pendingStart_.items();
    const size_t walked = items.size();
    size_t waiting = 0;
    ShownOnce shown;
    for (size_t i = 0; i < walked; ++i) {
        Component* c = items[i];
        Object* o = c->gameObject;
        if (c->started_ || o->removed()) continue;
        if (!shown(o) || !c->awoken_ || !c->enabled) {
            // Waiting components are packed to the front in order. waiting cannot pass i, so no
            // entry is overwritten before it is read.
            items[waiting++] = c;
            continue;
        }
        // Marked before the call, so Start runs once even if it leads back to this component.
        c->started_ = true;
        c->Start();
    }
    // With 5 walked, 2 still waiting and 1 added meanwhile, entries 2 to 4 are erased and 3
    // remain.
    pendingStart_.KeepWalked(waiting, walked);
}

// The same order and rules for the Updates.
void Engine::RunUpdates() {
    updaters_.Sort();
    std::vector<Component*>& items = updaters_.items();
    const size_t walked = items.size();
    size_t kept = 0;
    ShownOnce shown;
    for (size_t i = 0; i < walked; ++i) {
        Component* c = items[i];
        Object* o = c->gameObject;
        if (o->removed()) continue;
        if (shown(o) && c->started_ && c->enabled) c->Update();
        // The flag is read after the Update, since the base version clears it. A component that is
        // hidden, disabled or not started keeps the flag it had, so it is not dropped for being
        // skipped.
        if (c->hasUpdate_) items[kept++] = c;
    }
    updaters_.KeepWalked(kept, walked);
}

void Engine::RunAnimators() {
    // The count is taken once: animators added by an event during this walk first advance in the
    // next frame.
    size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i];
        if (a && !a->gameObject->removed_ && a->gameObject->activeInHierarchy()) a->Advance();
    }
}

// ---------------------------------------------------------------- routines

std::shared_ptr<RoutineState> Engine::AddRoutine(Component* owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->owner = owner;
    if (!state->handle || !owner->gameObject || owner->gameObject->removed_) return nullptr;
    // Listed before its first stretch runs, so that if the body destroys its own owner,
    // StopRoutinesOf finds it here.
    routines_.push_back(state);
    Resume(*state);
    return state;
}

bool Engine::Resume(RoutineState& s) {
    // While this is set the sweeps leave the state in routines_, even if the body stops itself or
    // sets off a teardown; freeing a coroutine frame that is still executing would be undefined.
    s.running = true;
    s.handle.resume();
    s.running = false;
    return !s.Done();
}

void Engine::StopRoutinesOf(const Object* o) {
    // Only flags are set here. Erasing would upset RunRoutines, which may be walking the list when
    // a routine destroys an object.
    for (auto& s : routines_)
        if (s->owner && s->owner->gameObject == o) s->stopped = true;
}

void Engine::RunRoutines() {
    const int64_t frame = Time::frameCount;
    size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineState> s = routines_[i];  // keep alive through a self-stop
        if (s->Done()) continue;
        auto& p = s->handle.promise();
        // A routine armed in frame 10 is passed over through frame 10 and considered from frame
        // 11.
        if (frame <= p.armedFrame) continue;
        bool due = true;
        // With resumeAt 1.0 a clock of 0.9999995 counts as due, so a rounding error does not cost
        // another frame. A wait of neither timed kind is due at once.
        if (p.wait == WaitKind::GameTime) due = Time::time + kWaitEpsilon >= p.resumeAt;
        if (p.wait == WaitKind::RealTime) due = Time::unscaledTime + kWaitEpsilon >= p.resumeAt;
        if (due) Resume(*s);
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const auto& s) { return s->Done() && !s->running; }),
                    routines_.end());
}

// ---------------------------------------------------------------- teardown

void Engine::Teardown() {
    if (!anyRemoved_) return;
    anyRemoved_ = false;
    // Routines of removed owners were stopped at removal; free their frames before the owners.
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const auto& s) { return s->Done() && !s->running; }),
                    routines_.end());
    // These lists read gameObject to decide, so they must be cleared before the objects are freed
    // below.
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(),
                                    [](Animator* a) { return a->gameObject->removed_; }),
                     animators_.end());
    pendingStart_.DropRemoved();
    updaters_.DropRemoved();
    for (auto& o : objects_) {
        // Only the top of a removed subtree is unlinked, as its parent lives on; the objects below
        // it have a removed parent and go along with it.
        if (!o->removed_ || !o->parent_ || o->parent_->removed_) continue;
        auto& siblings = o->parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), o.get()), siblings.end());
        o->parent_ = nullptr;
    }
    if (Camera::main && Camera::main->gameObject->removed_) Camera::main = nullptr;
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->removed_; }),
                   objects_.end());
}

void Engine::RemoveSceneObjects() {
    for (auto& o : objects_)
        if (!o->parent_ && !o->persistent()) Destroy(o.get());
    Teardown();
}

void Engine::RemoveAllNow() {
    for (auto& o : objects_)
        if (!o->parent_) Destroy(o.get());
    Teardown();
}

// ---------------------------------------------------------------- shorthands

Object* CreateObject(std::string name, Object* parent) { return Engine::Get().CreateObject(std::move(name), parent); }
Object* Instantiate(const Template& tmpl, Vector3 position, Object* parent) {
    return Engine::Get().Instantiate(tmpl, position, parent);
}
void Destroy(Object* object) { Engine::Get().Destroy(object); }

// Component members that need the engine.

RoutineHandle Component::StartRoutine(Routine routine) {
    return RoutineHandle(Engine::Get().AddRoutine(this, std::move(routine)));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (auto s = handle.Lock()) s->stopped = true;
    // The caller's handle is emptied even when the routine had already ended.
    handle.Reset();
}

void Component::StopAllRoutines() { Engine::Get().StopRoutinesOwnedBy(this); }

void Engine::StopRoutinesOwnedBy(const Component* owner) {
    for (auto& s : routines_)
        if (s->owner == owner) s->stopped = true;
}

namespace {
// The parameters are taken by value because a coroutine keeps its own copies in its frame;
// references could dangle by the time the wait ends.
Routine DelayedCall(std::function<void()> fn, double seconds, bool realtime) {
    if (realtime) {
        co_await WaitRealtime(seconds);
    } else {
        co_await WaitSeconds(seconds);
    }
    fn();
}
}  // namespace

RoutineHandle Component::Invoke(std::function<void()> fn, float seconds, bool realtime) {
    // As a routine of this component, the pending call is dropped by StopRoutine, StopAllRoutines
    // or the removal of its object.
    return StartRoutine(DelayedCall(std::move(fn), seconds, realtime));
}
