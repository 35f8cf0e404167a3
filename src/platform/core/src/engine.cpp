/*
 * Keeps the one engine of the process, its systems and the frame loop. Systems are sorted by phase
 * when added, and runFrame() goes through the phases in a fixed order, with the scene's hooks, the
 * physics steps and the coroutines in between. requestLoad() only notes a scene name; the load
 * itself waits until the frame's work is done, so the scene is not replaced under running hooks.
 * If that load fails, the first listed scene is tried instead.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/coroutine_scheduler.h"
#include "platform/core/fault.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace rf {

namespace {
// A long frame feeds at most this much time to the physics steps, so it cannot spiral.
constexpr double kMaxStepTimePerFrame = 1.0 / 3.0;
}  // namespace

Engine* Engine::current_ = nullptr;

Engine::Engine() {
    if (current_) {
        std::fprintf(stderr, "only one engine may exist at a time\n");
        std::abort();
    }
    current_ = this;
    // Time is global, so it is reset here to keep an earlier engine's clock from carrying over.
    Time::state() = {};
}

Engine::~Engine() {
    live_.clearAll();
    CoroutineScheduler::get().clear();
    templates_.clearAll();
    // Cleared only after the scenes and coroutines are gone, so code run by their teardown can
    // still call Engine::get(). Systems destroyed later see that no engine exists and skip
    // removing themselves.
    current_ = nullptr;
}

Engine& Engine::get() {
    if (!current_) {
        std::fprintf(stderr, "no engine is running\n");
        std::abort();
    }
    return *current_;
}

bool Engine::exists() {
    return current_ != nullptr;
}

EngineSystem::~EngineSystem() {
    if (Engine::exists()) {
        Engine::get().removeSystem(*this);
    }
}

namespace detail {
int nextServiceIndex() {
    static int next = 0;
    return next++;
}
}  // namespace detail

// The phases are asked for once, so a later change in what phases() returns has no effect.
// attached() comes last, when the system is already listed and can be found as a service.
void Engine::addSystem(EngineSystem& system, int serviceIndex) {
    systems_.push_back(&system);
    const FramePhases phases = system.phases();
    for (int p = 0; p < kFramePhaseCount; ++p) {
        if (phases.contains(static_cast<FramePhase>(p))) {
            byPhase_[p].push_back(&system);
        }
    }
    setService(serviceIndex, &system);
    system.attached(*this);
}

void Engine::removeSystem(EngineSystem& system) {
    // Removing a system that is not listed does nothing, so an explicit removal followed by the
    // destructor calls detached() once.
    if (std::erase(systems_, &system) == 0) {
        return;
    }
    for (auto& list : byPhase_) {
        std::erase(list, &system);
    }
    // Slots are set to null rather than erased, because the other services are found by their
    // index.
    std::replace(services_.begin(), services_.end(), static_cast<void*>(&system),
                 static_cast<void*>(nullptr));
    system.detached(*this);
}

void Engine::setService(int index, void* service) {
    if (static_cast<size_t>(index) >= services_.size()) {
        services_.resize(static_cast<size_t>(index) + 1, nullptr);
    }
    services_[static_cast<size_t>(index)] = service;
}

// Walks the list directly; adding or removing a system of this phase from inside run() would
// invalidate the loop.
void Engine::runPhase(FramePhase phase, float dtSeconds) {
    for (EngineSystem* s : byPhase_[static_cast<int>(phase)]) {
        s->run(phase, dtSeconds);
    }
}

void Engine::requestLoad(std::string_view name) {
    if (source_) {
        const auto& names = source_->sceneNames();
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            logError("scene \"" + std::string(name) + "\" is not in the scene list");
            return;
        }
    }
    // One name is kept, so the last request in a frame wins. An empty string means that nothing is
    // pending.
    pendingLoad_ = std::string(name);
}

void Engine::requestLoad(int buildIndex) {
    if (!source_ || buildIndex < 0 ||
        buildIndex >= static_cast<int>(source_->sceneNames().size())) {
        logError("no scene has build index " + std::to_string(buildIndex));
        return;
    }
    pendingLoad_ = source_->sceneNames()[buildIndex];
}

bool Engine::loadNow(std::string_view name) {
    if (!source_) {
        logError("no scene source to load \"" + std::string(name) + "\" from");
        return false;
    }
    // Systems are told before the scene is cleared, while its objects still exist.
    for (EngineSystem* s : systems_) {
        s->sceneUnloading();
    }
    live_.clearForLoad();
    const bool ok = source_->loadInto(live_, name);
    if (ok) {
        loadHistory_.emplace_back(name);
    }
    // Runs after a failed load as well: the old scene is gone either way, and systems must not
    // stay in the unloading state.
    for (EngineSystem* s : systems_) {
        s->sceneLoaded();
    }
    if (onSceneChange_) {
        onSceneChange_();
    }
    return ok;
}

void Engine::runFrame(float dtSeconds) {
    Time::State& t = Time::state();
    // A negative, infinite or NaN duration becomes zero; the frame is still counted and its phases
    // still run.
    const float dt = std::isfinite(dtSeconds) && dtSeconds > 0 ? dtSeconds : 0.0f;
    ++t.frame;
    t.unscaledDelta = dt;
    t.unscaledTime += dt;
    t.delta = dt * t.scale;
    t.time += t.delta;

    runPhase(FramePhase::Input, t.delta);
    runPhase(FramePhase::EarlyUpdate, t.delta);
    live_.runPendingStarts();

    // Saves up scaled time and spends it in whole steps. With a step of 0.02, a frame of 0.05 runs
    // two steps and keeps 0.01, while a frame of one second is cut to 1/3 and runs 16. The step
    // must be above zero or the loop would not end.
    accumulator_ = std::min(accumulator_ + t.delta, kMaxStepTimePerFrame);
    const double step = t.fixedDelta;
    // The small margin keeps a step from slipping to the next frame when rounding leaves the sum
    // just short.
    while (accumulator_ + 1e-9 >= step) {
        accumulator_ -= step;
        t.inStep = true;
        live_.runPhysicsStepHooks();
        runPhase(FramePhase::FixedStep, static_cast<float>(step));
        t.inStep = false;
    }

    runPhase(FramePhase::Update, t.delta);
    live_.runFrameHooks();
    CoroutineScheduler::get().resumeDue(t.time, t.frame);
    runPhase(FramePhase::Animation, t.delta);
    runPhase(FramePhase::Navigation, t.delta);
    runPhase(FramePhase::LateUpdate, t.delta);
    live_.runLateFrameHooks();
    // Comes after all the update hooks and before rendering, so objects due for destruction by now
    // are not drawn.
    live_.runDueDestructions(t.time, true);
    runPhase(FramePhase::Render, t.delta);
    runPhase(FramePhase::EndOfFrame, t.delta);
    CoroutineScheduler::get().resumeEndOfFrame(t.frame);
    // Destructions requested by end-of-frame sequences take effect before the next frame.
    live_.runDueDestructions(t.time, true);

    if (!pendingLoad_.empty()) {
        std::string name;
        // The swap empties the pending name before loading, so a request made during the load is
        // kept for the next frame.
        name.swap(pendingLoad_);
        loadRequested(name);
    }
}

void Engine::loadRequested(const std::string& name) {
    if (loadNow(name)) {
        return;
    }
    sceneLoadFailed_ = true;
    const std::vector<std::string>& names = source_ ? source_->sceneNames() : loadHistory_;
    // If the first scene is the one that just failed, trying it again would be pointless, so the
    // engine stops here.
    if (names.empty() || names.front() == name) {
        logError("the scene \"" + name + "\" failed to load; nothing to fall back on");
        return;
    }
    logError("the scene \"" + name + "\" failed to load; loading \"" + names.front() +
             "\" instead");
    if (!loadNow(names.front())) {
        logError("the scene \"" + names.front() + "\" failed to load too");
    }
}

}  // namespace rf
