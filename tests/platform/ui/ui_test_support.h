// A running engine with the input and UI systems installed, and small builders for canvases,
// elements and buttons, shared by the UI tests.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_screen.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_types.h"

namespace rf::test {

inline std::vector<std::string>& pointerJournal() {
    static std::vector<std::string> j;
    return j;
}

// Writes "label.down(id)", "label.up(id)" and "label.click(id)" into the pointer journal.
class PointerProbe : public Component {
  public:
    std::string label = "probe";
    void onPointerDown(const PointerEvent& e) override { note("down", e); }
    void onPointerUp(const PointerEvent& e) override { note("up", e); }
    void onPointerClick(const PointerEvent& e) override { note("click", e); }

  private:
    void note(const char* what, const PointerEvent& e) {
        pointerJournal().push_back(label + "." + what + "(" + std::to_string(e.pointerId) + ")");
    }
};

// Counts the operations a button binding can call.
class MenuActions : public Component {
  public:
    int loads = 0;
    int shops = 0;
    void LoadLevel() { ++loads; }
    void Shop() { ++shops; }
    static void describe(TypeBuilder<MenuActions>& t) {
        t.field("loads", &MenuActions::loads).field("shops", &MenuActions::shops);
        t.op("LoadLevel", &MenuActions::LoadLevel).op("Shop", &MenuActions::Shop);
    }
};

class UiTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    UiTest() {
        registerUiTypes();
        TypeRegistry::global().add<PointerProbe>("PointerProbe");
        TypeRegistry::global().add<MenuActions>("MenuActions");
        setUiScreenSize(1280, 720);
        pointerJournal().clear();
        clearLog();
    }
    ~UiTest() override { setUiScreenSize(1280, 720); }

    Scene& scene() { return engine.scene(); }

    SceneObject& canvas(const std::string& name = "Canvas", int sortOrder = 0) {
        SceneObject& o = scene().createObject(name);
        o.addComponent<Canvas>()->sortOrder = sortOrder;
        return o;
    }
    // An element centred at `centre` (canvas units from the canvas centre) of `size`, with an
    // image that takes pointer events.
    SceneObject& element(const std::string& name, SceneObject& parent, Vec2 centre,
                         Vec2 size = {100, 100}) {
        SceneObject& o = scene().createObject(name, &parent);
        UiRect* r = o.addComponent<UiRect>();
        r->anchoredPosition = centre;
        r->sizeDelta = size;
        o.addComponent<UiImage>();
        return o;
    }
    PointerProbe& probe(SceneObject& o, const std::string& label) {
        PointerProbe* p = o.addComponent<PointerProbe>();
        p->label = label;
        return *p;
    }
    UiButton& button(SceneObject& o, SceneObject& target, const std::string& operation) {
        UiButton* b = o.addComponent<UiButton>();
        b->onClick.push_back({target.ref(), operation});
        return *b;
    }

    // Screen pixels of a canvas point at the reference size (canvas centre at 640, 360).
    static Vec2 px(Vec2 canvasPoint) { return {640 + canvasPoint.x, 360 + canvasPoint.y}; }

    void frame(std::initializer_list<InputEvent> events = {}) {
        for (const InputEvent& e : events) {
            input.queue(e);
        }
        engine.runFrame(kFrame);
    }

    BuiltEngine built_ = buildEngine({.systems = {EngineSystemKind::Input, EngineSystemKind::Ui}});
    InputSystem& input = *built_.input();
    UiSystem& ui = *built_.ui();
    Engine& engine = built_.engine();
};

}  // namespace rf::test
