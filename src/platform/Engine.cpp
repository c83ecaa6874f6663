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
    if (--e.buildDepth_ == 0) e.FlushAwake();
}

void Engine::OnComponentAdded(Component* c) {
    if (auto* a = dynamic_cast<Animator*>(c)) animators_.push_back(a);
    if (auto* col = dynamic_cast<Collider2D*>(c)) physics_->Register(col);
    AddPendingStart(c);
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(c);
        return;
    }
    c->awoken_ = true;
    c->Awake();
}

void Engine::FlushAwake() {
    ++buildDepth_;  // objects created inside Awake join the same flush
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

// Every component of every shown object that existed when the phase began, in creation order;
// stops early on an object removed meanwhile.
template <class F>
static void ForEachShownComponent(const std::vector<std::unique_ptr<Object>>& objects, F f) {
    size_t count = objects.size();
    for (size_t i = 0; i < count; ++i) {
        Object* o = objects[i].get();
        if (o->removed() || !o->activeInHierarchy()) continue;
        size_t n = o->components().size();
        for (size_t k = 0; k < n && !o->removed(); ++k) f(o->components()[k].get());
    }
}

void Engine::AddPendingStart(Component* c) {
    if (!pendingStart_.empty() && pendingStart_.back()->gameObject->id() > c->gameObject->id())
        pendingStartUnsorted_ = true;
    pendingStart_.push_back(c);
}

// The components waiting when the phase began, in their objects' order; those added meanwhile
// wait for the next frame, and an object removed by a Start starts nothing more.
void Engine::RunStarts() {
    if (pendingStart_.empty()) return;
    if (pendingStartUnsorted_) {
        std::stable_sort(pendingStart_.begin(), pendingStart_.end(), [](const Component* a, const Component* b) {
            return a->gameObject->id() < b->gameObject->id();
        });
        pendingStartUnsorted_ = false;
    }
    std::vector<Component*>& batch = startBatch_;
    batch.swap(pendingStart_);
    size_t waiting = 0;
    for (size_t i = 0; i < batch.size(); ++i) {
        Component* c = batch[i];
        Object* o = c->gameObject;
        if (c->started_ || o->removed()) continue;
        if (!c->awoken_ || !c->enabled || !o->activeInHierarchy()) {
            batch[waiting++] = c;
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    // The waiting ones keep their order; what the starts added joins behind them.
    batch.resize(waiting);
    batch.swap(pendingStart_);
    pendingStartUnsorted_ = false;
    for (Component* c : batch) AddPendingStart(c);
    batch.clear();
}

void Engine::RunUpdates() {
    ForEachShownComponent(objects_, [](Component* c) {
        if (c->started_ && c->enabled) c->Update();
    });
}

void Engine::RunAnimators() {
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
    routines_.push_back(state);
    Resume(*state);
    return state;
}

bool Engine::Resume(RoutineState& s) {
    s.running = true;
    s.handle.resume();
    s.running = false;
    return !s.Done();
}

void Engine::StopRoutinesOf(const Object* o) {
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
        if (frame <= p.armedFrame) continue;
        bool due = true;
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
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(),
                                    [](Animator* a) { return a->gameObject->removed_; }),
                     animators_.end());
    std::erase_if(pendingStart_, [](const Component* c) { return c->gameObject->removed_; });
    for (auto& o : objects_) {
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
    handle.Reset();
}

void Component::StopAllRoutines() { Engine::Get().StopRoutinesOwnedBy(this); }

void Engine::StopRoutinesOwnedBy(const Component* owner) {
    for (auto& s : routines_)
        if (s->owner == owner) s->stopped = true;
}

namespace {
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
    return StartRoutine(DelayedCall(std::move(fn), seconds, realtime));
}
