// A class-wide event: handlers subscribe and are called in subscription order when it is raised.
// Handlers may subscribe or unsubscribe while it is raised; the change applies to the next raise.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace menus {

template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    explicit Event(Handler first) { subscribe(std::move(first)); }

    // Returns the subscription's number for unsubscribe().
    int subscribe(Handler handler) {
        handlers_.push_back({nextId_, std::move(handler)});
        return nextId_++;
    }
    void unsubscribe(int id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    bool hasSubscribers() const { return !handlers_.empty(); }
    void raise(Args... args) const {
        const std::vector<Entry> current = handlers_;
        for (const Entry& e : current) {
            e.handler(args...);
        }
    }

  private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int nextId_ = 1;
};

}  // namespace menus
