// Test components that record the hooks and messages they receive into one shared journal.
#pragma once

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"

namespace rf::test {

// The static local in an inline function gives one journal to the whole program, whichever source
// file calls it. It outlives each test, so it has to be cleared between them.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public Component {
  public:
    std::string label = "r";
    // Together with peer, this lets clone tests check that references to objects and to components
    // are both redirected.
    ObjectRef other;
    Ref<Recorder> peer;
    int hits = 0;

    void onCreate() override { journal().push_back(label + ".create"); }
    void onEnable() override { journal().push_back(label + ".enable"); }
    void onStart() override { journal().push_back(label + ".start"); }
    void onFrame() override { journal().push_back(label + ".frame"); }
    void onLateFrame() override { journal().push_back(label + ".late"); }
    void onPhysicsStep() override { journal().push_back(label + ".step"); }
    void onDisable() override { journal().push_back(label + ".disable"); }
    void onDestroy() override { journal().push_back(label + ".destroy"); }

    void Hit(int amount) {
        hits += amount;
        journal().push_back(label + ".Hit(" + std::to_string(amount) + ")");
    }
    void Ping() { journal().push_back(label + ".Ping"); }

    // The fields listed here are what cloning carries over, and a clone journals under its
    // template's label because of it. The ops make Hit and Ping reachable by name.
    static void describe(TypeBuilder<Recorder>& t) {
        t.field("label", &Recorder::label).field("other", &Recorder::other);
        t.field("peer", &Recorder::peer).field("hits", &Recorder::hits);
        t.op("Hit", &Recorder::Hit).op("Ping", &Recorder::Ping);
    }
};

// Only answers "Ping", to check that handlers are found per type.
class Listener : public Component {
  public:
    virtual void Ping() { journal().push_back("listener.Ping"); }
    static void describe(TypeBuilder<Listener>& t) { t.op("Ping", &Listener::Ping); }
};

class LoudListener : public Listener {
  public:
    void Ping() override { journal().push_back("loud.Ping"); }
    // Naming the base is enough to inherit its Ping entry and to be found as a Listener. No op of
    // its own is added, so Ping is not registered twice.
    static void describe(TypeBuilder<LoudListener>& t) { t.base<Listener>(); }
};

// Runs again for each test in the same process, so adding a type under the same name must be
// repeatable.
inline void registerTestTypes() {
    TypeRegistry& r = TypeRegistry::global();
    r.add<Recorder>("Recorder");
    r.add<Listener>("Listener");
    r.add<LoudListener>("LoudListener");
}

// A fresh engine per test, with the journal cleared.
class EngineTest : public ::testing::Test {
  protected:
    // The engine member is already constructed when this body runs, so types and tags are set up
    // after the engine but before a test creates any object.
    EngineTest() {
        registerTestTypes();
        journal().clear();
        setProjectTags({"Enemy", "Player"});
    }
    Scene& scene() { return engine.scene(); }
    // The label is set only after addComponent returns. On an active object the creation and
    // enable hooks have already run by then and are journaled under the default "r", so tests
    // clear the journal before comparing. Objects that are inactive, or templates, run those hooks
    // later under the given label.
    Recorder& addRecorder(SceneObject& o, const std::string& label) {
        auto* r = o.addComponent<Recorder>();
        r->label = label;
        return *r;
    }
    Engine engine;
};

}  // namespace rf::test
