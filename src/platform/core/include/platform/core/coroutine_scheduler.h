// Runs the timed sequences of the live scene: resumes the due ones in the engine's coroutine
// phase, the end-of-frame ones after rendering, and ends those whose owner goes away.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/coroutine.h"
#include "platform/core/handle.h"

namespace rf {

class Component;
class SceneObject;

class CoroutineScheduler {
  public:
    static CoroutineScheduler& get();

    CoroutineHandle start(Component& owner, Task task);
    void stop(CoroutineHandle handle);
    void stopAllOf(const Component& owner);
    void stopAllOn(const SceneObject& object);
    bool isRunning(CoroutineHandle handle) const;

    // Resumes sequences waiting for seconds, the next frame or a condition.
    void resumeDue(double now, int64_t frame);
    // Resumes sequences waiting for the end of the frame.
    void resumeEndOfFrame(int64_t frame);
    void clear();
    size_t runningCount() const;

  private:
    struct Entry {
        uint64_t id = 0;
        Task::Handle handle;
        Ref<Component> owner;
        const Component* ownerAddress = nullptr;
        const SceneObject* ownerObject = nullptr;
        int64_t suspendedFrame = 0;
        bool running = false;
        bool cancelled = false;
    };
    // Resumes one entry; returns false when it finished or was cancelled (the entry is freed).
    bool resume(Entry& e, int64_t frame);
    void finish(Entry& e);
    void compact();

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    int depth_ = 0;
};

}  // namespace rf
