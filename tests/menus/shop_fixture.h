// The shop scene built in code: four character templates (one free), the three persistent
// managers, the scroller and its texts and buttons.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "menus/character.h"
#include "menus/character_manager.h"
#include "menus/character_scroller.h"
#include "menus/coin_manager.h"
#include "menus/sound_manager.h"
#include "menus_fixture.h"
#include "platform/input/input_event.h"
#include "platform/render/mesh_renderer.h"

namespace menus::test {

// Builds a complete shop in code and drives it with mouse events, so tests can check the row in
// exact numbers. The constructor turns the figure table into templates; openShop hands them to the
// character manager, wires the scroller to its texts and buttons, and runs one frame. After that
// the helpers read positions and tints from the clones in the scroller's list. Stored preferences
// that should affect the opening shop must be set before openShop is called.
struct Figure {
    const char* name;
    int price;
    bool isFree;
};

inline const std::vector<Figure> kFigures = {
    {"Ranger", 0, true}, {"Viper", 300, false}, {"Falcon", 750, false}, {"Ghost", 1500, false}};

class ShopTest : public MenusTest {
  protected:
    ShopTest() {
        for (const Figure& f : kFigures) {
            rf::SceneObject& t = engine.templates().createObject(f.name);
            Character& c = *t.addComponent<Character>();
            c.price = f.price;
            c.isFree = f.isFree;
            // tintOf finds this child by name in the clones, so renaming it here alone would leave
            // that lookup with nothing to read.
            engine.templates().createObject("Body", &t).addComponent<rf::MeshRenderer>();
            templates.push_back(t.ref());
        }
    }

    // Loads "Shop" and runs its first frame (the scroller builds the row when it starts).
    CharacterScroller& openShop(const std::function<void(CharacterScroller&)>& configure = {}) {
        loadScene("Shop", [this, &configure](rf::Scene& s) {
            s.createObject("Characters").addComponent<CharacterManager>()->characters = templates;
            s.createObject("Coins").addComponent<Kopa::CoinManager>();
            rf::SceneObject& sounds = s.createObject("Sounds");
            sounds.addComponent<rf::AudioSource>();
            sounds.addComponent<Kopa::SoundManager>();
            rf::SceneObject& o = s.createObject("Scroller");
            CharacterScroller& sc = *o.addComponent<CharacterScroller>();
            sc.totalCoins = &text(s, "TotalCoins");
            sc.priceText = &text(s, "Price");
            sc.priceImg = s.createObject("CoinIcon").addComponent<rf::UiImage>();
            sc.selectButon = s.createObject("Select").addComponent<rf::UiButton>();
            sc.unlockButton = s.createObject("Unlock").addComponent<rf::UiButton>();
            sc.lockButton = s.createObject("Locked").addComponent<rf::UiButton>();
            sc.audio = o.addComponent<rf::AudioSource>();
            // Runs after the default wiring and before the first frame, so a test can override a
            // setting before the row is built from it.
            if (configure) {
                configure(sc);
            }
            scroller = &sc;
        });
        frames(1);
        return *scroller;
    }

    // Valid only once openShop has set the scroller and its first frame has built the row; at()
    // throws for an index past the end.
    rf::SceneObject& clone(size_t index) const { return *scroller->listCharacter.at(index); }
    float x(size_t index) const { return clone(index).transform().position().x; }
    rf::Color tintOf(size_t index) const {
        return clone(index).findChild("Body")->getComponent<rf::MeshRenderer>()->getColor(
            "_TintColor");
    }
    static bool shown(const rf::Component* element) { return element->object().activeSelf(); }

    // The mouse: one event per frame, positions in pixels.
    void press(rf::Vec2 at) { pointerFrame(rf::InputEvent::mouseButtonDown(0, at)); }
    void moveTo(rf::Vec2 at) { pointerFrame(rf::InputEvent::mouseMove(at)); }
    void release(rf::Vec2 at) { pointerFrame(rf::InputEvent::mouseButtonUp(0, at)); }
    // Giving each event a frame of its own fixes the time between pointer positions. The expected
    // swipe speeds rely on that: two moves are 1/60 s apart, never in the same frame.
    void pointerFrame(const rf::InputEvent& e) {
        input.queue(e);
        frames(1);
    }

    std::vector<rf::ObjectRef> templates;
    CharacterScroller* scroller = nullptr;
};

}  // namespace menus::test
