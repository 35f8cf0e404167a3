/*
 * Runs timed sequences written as C++ coroutines. start() takes the coroutine out of its Task and
 * runs it to its first wait; resumeDue() and resumeEndOfFrame() continue it once that wait is
 * over. A sequence may start or stop others while it runs, so entries are looked up again by id
 * after a resume, and a running entry is only marked cancelled. Finished entries keep their slot
 * with id 0 until compact() can remove them.
 */
#include "platform/core/coroutine_scheduler.h"

#include <algorithm>
#include <string>

#include "platform/core/component.h"
#include "platform/core/fault.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace rf {

// The old coroutine is destroyed before the new one is taken, and the source is emptied so that
// only one Task ever destroys a handle.
Task& Task::operator=(Task&& o) noexcept {
    if (this != &o) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Task::~Task() {
    if (handle_) {
        handle_.destroy();
    }
}

bool CoroutineHandle::isRunning() const {
    return CoroutineScheduler::get().isRunning(*this);
}

CoroutineScheduler& CoroutineScheduler::get() {
    static CoroutineScheduler s;
    return s;
}

CoroutineHandle CoroutineScheduler::start(Component& owner, Task task) {
    // release() ends the Task's ownership, so from here on each path must store the handle or
    // destroy it.
    Task::Handle h = task.release();
    if (!h) {
        return {};
    }
    if (!owner.object().activeInHierarchy() || owner.removed()) {
        // An inactive object cannot run sequences.
        h.destroy();
        return {};
    }
    Entry e;
    e.id = nextId_++;
    e.handle = h;
    e.owner = Ref<Component>(&owner);
    // The two plain pointers serve only for comparison when stopping by owner; whether the owner
    // still exists is asked through the Ref.
    e.ownerAddress = &owner;
    e.ownerObject = &owner.object();
    entries_.push_back(e);
    const uint64_t id = e.id;
    // Run to the first wait at once; the entry may move while it runs, so find it by id.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].id == id) {
            resume(entries_[i], Time::frameCount());
            break;
        }
    }
    compact();
    return {id};
}

// Returns true while the sequence still waits. The id and handle are copied first because entry
// may dangle once the coroutine has run.
bool CoroutineScheduler::resume(Entry& entry, int64_t frame) {
    const uint64_t id = entry.id;
    Task::Handle h = entry.handle;
    entry.running = true;
    // While depth_ is above zero compact() does nothing, so this entry is still in the list after
    // the resume, even if other sequences ended meanwhile.
    ++depth_;
    h.resume();
    --depth_;
    // The vector may have grown during the resume: look the entry up again.
    Entry* e = nullptr;
    for (Entry& candidate : entries_) {
        if (candidate.id == id) {
            e = &candidate;
            break;
        }
    }
    e->running = false;
    // The error lives in the coroutine's promise, so it has to be reported before finish()
    // destroys the coroutine.
    if (h.promise().error) {
        std::string where = "a timed sequence";
        if (Component* c = e->owner.get()) {
            where += " of " + c->type().name() + " on \"" + c->object().name() + "\"";
        }
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& ex) {
            reportFault(where, ex.what());
        }
        finish(*e);
        return false;
    }
    // A sequence that was stopped while running is destroyed here, now that it is suspended or
    // done.
    if (e->cancelled || h.done()) {
        finish(*e);
        return false;
    }
    e->suspendedFrame = frame;
    return true;
}

// Only marks the slot as free, since callers are often looping over the list. Clearing the handle
// prevents a second destroy in clear().
void CoroutineScheduler::finish(Entry& e) {
    if (e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
    e.id = 0;
}

void CoroutineScheduler::compact() {
    if (depth_ == 0) {
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [](const Entry& e) { return e.id == 0; }),
                       entries_.end());
    }
}

void CoroutineScheduler::stop(CoroutineHandle handle) {
    for (Entry& e : entries_) {
        // Finished slots have id 0 too, so an empty handle must not be allowed to match them.
        if (e.id == handle.id && handle.id != 0) {
            if (e.running) {
                e.cancelled = true;
            } else {
                finish(e);
            }
        }
    }
    compact();
}

// Compares addresses only. A running sequence cannot be destroyed from inside itself, so it is
// flagged and resume() finishes it.
void CoroutineScheduler::stopAllOf(const Component& owner) {
    for (Entry& e : entries_) {
        if (e.id != 0 && e.ownerAddress == &owner) {
            if (e.running) {
                e.cancelled = true;
            } else {
                finish(e);
            }
        }
    }
    compact();
}

void CoroutineScheduler::stopAllOn(const SceneObject& object) {
    for (Entry& e : entries_) {
        if (e.id != 0 && e.ownerObject == &object) {
            if (e.running) {
                e.cancelled = true;
            } else {
                finish(e);
            }
        }
    }
    compact();
}

bool CoroutineScheduler::isRunning(CoroutineHandle handle) const {
    if (handle.id == 0) {
        return false;
    }
    for (const Entry& e : entries_) {
        if (e.id == handle.id) {
            // A cancelled sequence counts as stopped although its coroutine may still be on its
            // way to the next wait.
            return !e.cancelled;
        }
    }
    return false;
}

void CoroutineScheduler::resumeDue(double now, int64_t frame) {
    // Only entries that exist now take part; sequences started during this pass wait.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        // The frame test makes every wait last into a later frame: a sequence suspended in frame
        // 10 is first looked at in frame 11, even for a wait of zero seconds.
        if (e.id == 0 || e.running || e.cancelled || e.suspendedFrame >= frame) {
            continue;
        }
        // The body may use its owner, so a sequence whose owner is gone is ended without being
        // resumed.
        if (!e.owner.get()) {
            finish(e);
            continue;
        }
        WaitState& w = e.handle.promise().wait;
        bool due = false;
        switch (w.kind) {
            case WaitKind::Seconds:
                due = now >= w.untilTime;
                break;
            // Due at once, because the frame test above has already made it wait.
            case WaitKind::NextFrame:
            case WaitKind::None:
                due = true;
                break;
            case WaitKind::Until: {
                // Starts false, so a condition that fails to give an answer leaves the sequence
                // waiting.
                bool ready = false;
                runGuarded("a timed sequence's condition", [&] { ready = w.predicate(); });
                due = ready;
                break;
            }
            case WaitKind::EndOfFrame:
                break;
        }
        if (due) {
            // Cleared before the resume, since the coroutine sets its next wait while running. w
            // points into the coroutine and must not be used afterwards.
            w = {};
            resume(entries_[i], frame);
        }
    }
    compact();
}

// Has no frame test, unlike resumeDue(), so a sequence that began waiting for the end of this
// frame continues in the same frame.
void CoroutineScheduler::resumeEndOfFrame(int64_t frame) {
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.id == 0 || e.running || e.cancelled) {
            continue;
        }
        WaitState& w = e.handle.promise().wait;
        if (w.kind != WaitKind::EndOfFrame) {
            continue;
        }
        if (!e.owner.get()) {
            finish(e);
            continue;
        }
        w = {};
        // Resumed in this frame's end: the next wait starts counting from the next frame.
        resume(entries_[i], frame);
    }
    compact();
}

// Destroys coroutines whatever they wait for. That is valid only while they are suspended, so this
// must not be called from within a sequence.
void CoroutineScheduler::clear() {
    for (Entry& e : entries_) {
        if (e.handle) {
            e.handle.destroy();
        }
    }
    entries_.clear();
}

size_t CoroutineScheduler::runningCount() const {
    size_t n = 0;
    for (const Entry& e : entries_) {
        n += e.id != 0 && !e.cancelled;
    }
    return n;
}

}  // namespace rf
