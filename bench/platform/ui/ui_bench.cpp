// Cost of laying out a HUD, of a tap going through the whole input and pointer path in a frame,
// and of a named-input read through the facade.
#include <benchmark/benchmark.h>

#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_types.h"

namespace {

class Taps : public rf::Component {
  public:
    int count = 0;
    void Tap() { ++count; }
    static void describe(rf::TypeBuilder<Taps>& t) { t.op("Tap", &Taps::Tap); }
};

// An engine with the input and UI systems and a HUD of `panels` panels holding a button, an
// icon and a label each.
struct Hud {
    rf::BuiltEngine built =
        rf::buildEngine({.systems = {rf::EngineSystemKind::Input, rf::EngineSystemKind::Ui}});
    rf::InputSystem& input = *built.input();
    rf::UiSystem& ui = *built.ui();
    rf::Engine& engine = built.engine();
    rf::SceneObject* target = nullptr;

    explicit Hud(int panels) {
        rf::registerUiTypes();
        rf::TypeRegistry::global().add<Taps>("Taps");
        target = &engine.scene().createObject("Target");
        target->addComponent<Taps>();
        rf::SceneObject& canvas = engine.scene().createObject("Hud");
        canvas.addComponent<rf::Canvas>();
        for (int i = 0; i < panels; ++i) {
            rf::SceneObject& panel = element("Panel", canvas, {-600.0f + 24 * (i % 50), 0});
            rf::SceneObject& button = element("Button", panel, {0, 0});
            button.addComponent<rf::UiButton>()->onClick.push_back({target->ref(), "Tap"});
            element("Icon", button, {-10, 0});
            rf::SceneObject& label = element("Label", button, {0, 0});
            label.addComponent<rf::UiText>()->text = "LABEL";
        }
    }
    ~Hud() {}
    rf::SceneObject& element(const char* name, rf::SceneObject& parent, rf::Vec2 at) {
        rf::SceneObject& o = engine.scene().createObject(name, &parent);
        rf::UiRect* r = o.addComponent<rf::UiRect>();
        r->anchoredPosition = at;
        r->sizeDelta = {20, 20};
        o.addComponent<rf::UiImage>();
        return o;
    }
};

void BM_UiLayout(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(hud.ui.layout().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 4);
}
BENCHMARK(BM_UiLayout)->Arg(10)->Arg(50);

// One frame in which a finger taps a button: two layouts, two hit tests, the hooks and the
// bound operation.
void BM_TapFrame(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)));
    const rf::Vec2 onButton{640 - 600 + 24 * 3, 360};
    for (auto _ : state) {
        hud.input.queue(rf::InputEvent::fingerDown(0, onButton));
        hud.input.queue(rf::InputEvent::fingerUp(0, onButton));
        hud.engine.runFrame(1.0f / 60);
    }
    if (hud.target->getComponent<Taps>()->count != static_cast<int>(state.iterations())) {
        state.SkipWithError("taps did not reach the button");
    }
}
BENCHMARK(BM_TapFrame)->Arg(10)->Arg(50);

void BM_InputFacadeAxis(benchmark::State& state) {
    rf::InputMap map;
    for (const char* name : {"Horizontal", "Vertical", "Fire1", "Fire2", "Jump", "Mouse X"}) {
        map.inputs.push_back({name, 3, 3, false, {}});
    }
    rf::InputSystem input(std::move(map));
    for (auto _ : state) {
        benchmark::DoNotOptimize(rf::Input::getAxis("Horizontal"));
    }
}
BENCHMARK(BM_InputFacadeAxis);

}  // namespace
