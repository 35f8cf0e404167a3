// The toolkit's title menu: building the entries, moving the selection with the vertical input
// and the pointer, and choosing an entry.
#include <gtest/gtest.h>

#include "front_end_fixture.h"
#include "modes/vex_main_menu.h"
#include "modes/vex_title_id.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace modes::test {
namespace {

using Mode = VexPlayerSettings::GameMode;

// The position of a name is its menu ID and also picks its scene in kScenes, so the two lists must
// keep the same order and length.
const std::vector<std::string> kEntries{"Single",   "Coop",   "Deathmatch",
                                        "Survival", "Towers", "Back"};
// Five entries share a scene, so the scene alone can't tell which of them was chosen; the tests
// look at the selected mode as well.
const std::vector<std::string> kScenes{"Selection", "Selection", "Selection",
                                       "Selection", "Selection", "Menu"};

// Each test builds its menu with build(), drives it with queued input or direct calls, and reads
// menuSelected, the built entries, the settings and the engine's load history.
class TitleMenu : public FrontEndTest {
  protected:
    // A canvas holding the entry template (centred, 50 units above the middle, 400 x 80), and the
    // menu. The menu is created last, as a scene loader creates it after the template.
    VexMainMenu& build(std::vector<std::string> entries, bool withTemplate = true,
                       bool uiTemplate = true) {
        rf::SceneObject& canvas = scene().createObject("Canvas");
        canvas.addComponent<rf::Canvas>();
        rf::SceneObject* entry = nullptr;
        if (withTemplate) {
            entry = &scene().createObject("Entry", &canvas);
            entry->setTag("Canvas");
            if (uiTemplate) {
                auto* rect = entry->addComponent<rf::UiRect>();
                rect->anchoredPosition = {0, 50};
                rect->sizeDelta = {400, 80};
                entry->addComponent<rf::UiText>()->raycastTarget = true;
            } else {
                // The same height as the UI template's anchored position, so one expected value
                // serves both kinds.
                entry->transform().setLocalPosition({0, 50, 0});
            }
            // A constant curve gives a scale of 1.2 at any moment of the animation, so a test
            // needn't know how far it has run.
            entry->addComponent<VexTitleID>()->scaleCurve = rf::AnimationCurve::constant(1.2f);
        }
        rf::SceneObject& host = scene().createObject("Title", &canvas);
        // The host stays inactive until every field is filled. Activated sooner, the menu could
        // come up before it had its names, scenes and template.
        host.setActive(false);
        auto* menu = host.addComponent<VexMainMenu>();
        menu->playersSettings = settings;
        menu->menus = std::move(entries);
        menu->levelsToLoad = kScenes;
        // Without a template the menu gets an empty reference, which is the case the last test
        // checks.
        menu->menuText = entry ? entry->ref() : rf::ObjectRef();
        host.setActive(true);
        return *menu;
    }
    // The index is checked by at(), so an entry that was not built fails with an exception instead
    // of reading past the end.
    rf::SceneObject& entry(const VexMainMenu& menu, int i) {
        return *menu.actualMenus.at(static_cast<size_t>(i)).get();
    }
    // Works only for entries made from the UI template, since the plain one has no UiText to read.
    rf::Color colourOf(const VexMainMenu& menu, int i) {
        return entry(menu, i).getComponent<rf::UiText>()->color;
    }
};

TEST_F(TitleMenu, EntriesSitMenusOffsetApartBelowTheTemplateWithTheFirstSelected) {
    // The menu has to place its entries by the UI rectangle when the template has one and by the
    // plain transform otherwise.
    for (const bool ui : {true, false}) {
        SCOPED_TRACE(ui ? "UI template" : "plain template");
        VexMainMenu& menu = build({"Single", "Coop", "Deathmatch"}, true, ui);
        ASSERT_EQ(menu.actualMenus.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            rf::SceneObject& e = entry(menu, i);
            const float y = ui ? e.getComponent<rf::UiRect>()->anchoredPosition.y
                               : e.transform().localPosition().y;
            // The template's height is that of entry 0, and each further entry lies 100 lower: 50,
            // -50 and -150.
            EXPECT_FLOAT_EQ(y, 50.0f - 100.0f * float(i));
            EXPECT_EQ(e.name(), menu.menus[static_cast<size_t>(i)] + "_GameObj");
            EXPECT_EQ(e.getComponent<VexTitleID>()->menuID, i);
            if (ui) {
                EXPECT_EQ(e.getComponent<rf::UiText>()->text, menu.menus[static_cast<size_t>(i)]);
            }
        }
        EXPECT_FALSE(scene().find("Entry"));  // the template is hidden
        EXPECT_EQ(menu.menuSelected, 0);
        if (ui) {
            EXPECT_EQ(colourOf(menu, 0), settings->SelectedTextColor);
            EXPECT_EQ(colourOf(menu, 1), settings->UnselectedTextColor);
        }
        EXPECT_TRUE(entry(menu, 0).getComponent<VexTitleID>()->animate);
        // Removes this round's canvas and menu so that the next round finds only its own; the menu
        // reference must not be used after this.
        scene().clearAll();
    }
}

TEST_F(TitleMenu, TheVerticalInputStepsOncePerPushAndWrapsAtBothEnds) {
    VexMainMenu& menu = build(kEntries);
    frame();
    tap("Up");  // up on the first entry: the last
    EXPECT_EQ(menu.menuSelected, 5);
    EXPECT_EQ(colourOf(menu, 5), settings->SelectedTextColor);
    EXPECT_EQ(colourOf(menu, 0), settings->UnselectedTextColor);
    tap("Down");  // down on the last: the first
    EXPECT_EQ(menu.menuSelected, 0);
    // A stick held down steps once; back at rest and down again steps once more.
    frame({rf::InputEvent::gamepadConnected(1), rf::InputEvent::gamepadAxis(1, "lefty", 1)});
    // The stick is still held through these two frames, which must add no further step.
    frame();
    frame();
    EXPECT_EQ(menu.menuSelected, 1);
    // Returning to rest is what readies the input for another step, so the next push counts again.
    frame({rf::InputEvent::gamepadAxis(1, "lefty", 0)});
    tap("S");
    EXPECT_EQ(menu.menuSelected, 2);
    padTap(1, "dpup");
    EXPECT_EQ(menu.menuSelected, 1);
    // One line for each step taken: Up, Down, the stick, S and the pad. The frames with the stick
    // held added none.
    EXPECT_EQ(logCount(rf::LogLevel::Info, "Changing menu"), 5);
    // The step restarts the new entry's animation.
    EXPECT_FLOAT_EQ(entry(menu, 1).getComponent<VexTitleID>()->timer, 2 * kFrame);
    // This is the value of the template's constant curve, so the built entry carries the curve and
    // applies it.
    EXPECT_FLOAT_EQ(entry(menu, 1).transform().localScale().x, 1.2f);
}

TEST_F(TitleMenu, ThePointerMovingOverAnEntrySelectsItButARestingPointerDoesNotHoldIt) {
    // Placed before the menu exists, so the menu's first frame sees a pointer that lies over entry
    // 2 but has not moved.
    frame({rf::InputEvent::mouseMove({640, 210})});  // the cursor rests where entry 2 will be
    VexMainMenu& menu = build(kEntries);
    frame();
    EXPECT_EQ(menu.menuSelected, 0);
    // Entry 2 is centred 150 units below the middle: y = 360 - 150 on a 1280x720 screen.
    frame({rf::InputEvent::mouseMove({640, 211})});
    // One unit of movement is enough, as the entry is 80 high and reaches from y = 170 to 250.
    EXPECT_EQ(menu.menuSelected, 2);
    EXPECT_EQ(colourOf(menu, 2), settings->SelectedTextColor);
    EXPECT_EQ(colourOf(menu, 0), settings->UnselectedTextColor);
    tap("Down");
    EXPECT_EQ(menu.menuSelected, 3);                 // the cursor still rests on entry 2
    // The entries span x = 440 to 840, so this point misses them all, and the selection stays
    // where the key left it.
    frame({rf::InputEvent::mouseMove({900, 600})});  // over nothing
    EXPECT_EQ(menu.menuSelected, 3);
    // Neither hovering nor stepping chooses an entry, so no scene has been asked for.
    EXPECT_EQ(lastLoad(), "");
}

// Each way of choosing, on each entry: entries 0-4 set the mode, every entry loads its scene.
TEST_F(TitleMenu, ASelectedEntryWithoutAScaleCurveKeepsItsSize) {
    VexMainMenu& menu = build(kEntries);
    // An empty curve evaluates to 0, so applying it would shrink the entry to nothing. Only entry
    // 1 loses its curve.
    entry(menu, 1).getComponent<VexTitleID>()->scaleCurve = rf::AnimationCurve();
    menu.ChangeSelection(1);
    frame();
    frame();
    // The entry is still marked as animating, so the unchanged size comes from the missing curve
    // and not from a selection that failed.
    EXPECT_TRUE(entry(menu, 1).getComponent<VexTitleID>()->animate);
    EXPECT_FLOAT_EQ(entry(menu, 1).transform().localScale().x, 1.0f);
}

TEST_F(TitleMenu, ChoosingAnEntrySetsItsModeAndLoadsItsScene) {
    struct Way {
        const char* name;
        std::vector<rf::InputEvent> events;
    };
    // The mouse press is made at (5, 5), away from every entry, so it acts on the current
    // selection and not on something under the pointer.
    const std::vector<Way> ways{
        {"Use (E)", {rf::InputEvent::keyDown("E")}},
        {"Submit (Return)", {rf::InputEvent::keyDown("Return")}},
        {"Fire held (mouse)", {rf::InputEvent::mouseButtonDown(0, {5, 5})}},
        {"Use (pad A)", {rf::InputEvent::gamepadButtonDown(1, "a")}},
    };
    // Connected once, ahead of all the rounds, so that the pad's button has a device to come from.
    frame({rf::InputEvent::gamepadConnected(1)});
    // Indexed by entry. There is no sixth mode, because "Back" only loads its scene.
    const Mode modes[] = {Mode::SinglePlayer, Mode::Cooperative, Mode::DeathMatch, Mode::Survival,
                          Mode::TowerDefense};
    for (const Way& way : ways) {
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(std::string(way.name) + ", entry " + std::to_string(i));
            // Set anew each round because the round before may have changed it. Entry 5 must leave
            // this value alone.
            settings->TypeSelected = Mode::Survival;
            VexMainMenu& menu = build(kEntries);
            frame();
            menu.ChangeSelectionMouse(i);
            for (const rf::InputEvent& e : way.events) {
                input.queue(e);
            }
            // The history grows from round to round, so only the difference shows that this press
            // loaded exactly one scene.
            const size_t loadsBefore = engine.loadHistory().size();
            frame();
            ASSERT_EQ(engine.loadHistory().size(), loadsBefore + 1);
            EXPECT_EQ(lastLoad(), kScenes[static_cast<size_t>(i)]);
            EXPECT_EQ(settings->TypeSelected, i < 5 ? modes[i] : Mode::Survival);
            EXPECT_EQ(logCount(rf::LogLevel::Info, "selected " + std::to_string(i)), 1);
            // The next way of choosing logs the same text for the same entry, so the count has to
            // begin at zero again.
            rf::clearLog();
            // Releases every input that any of the ways may have pressed. One left down would keep
            // the next round's press from being a new one.
            frame({rf::InputEvent::keyUp("E"), rf::InputEvent::keyUp("Return"),
                   rf::InputEvent::mouseButtonUp(0, {5, 5}),
                   rf::InputEvent::gamepadButtonUp(1, "a")});
            scene().clearAll();
        }
    }
}

TEST_F(TitleMenu, ATapOnAnEntryChoosesIt) {
    build(kEntries);
    frame();
    // Entry 3 is centred 250 units below the middle, which gives y = 360 - 250 = 110. The finger
    // goes down and up in separate frames.
    frame({rf::InputEvent::fingerDown(0, {640, 110})});  // entry 3
    frame({rf::InputEvent::fingerUp(0, {640, 110})});
    EXPECT_EQ(settings->TypeSelected, Mode::Survival);
    EXPECT_EQ(lastLoad(), "Selection");
}

TEST_F(TitleMenu, ATitleWithoutEntriesOrTemplateBuildsNothingAndIgnoresInput) {
    // Two ways of ending up with no entries: a template without names, then names without a
    // template.
    for (const bool withTemplate : {true, false}) {
        SCOPED_TRACE(withTemplate ? "no entries" : "no template");
        VexMainMenu& menu =
            build(withTemplate ? std::vector<std::string>{} : kEntries, withTemplate);
        frame();
        tap("Up");
        tap("E");
        // Entry 0 would be centred here, at y = 360 + 50, if it had been built.
        frame({rf::InputEvent::mouseButtonDown(0, {640, 410})});
        frame({rf::InputEvent::mouseButtonUp(0, {640, 410})});
        EXPECT_TRUE(menu.actualMenus.empty());
        EXPECT_EQ(menu.menuSelected, 0);
        // Choosing entry 0 would give this mode too, so it is the empty load history below that
        // shows nothing was chosen.
        EXPECT_EQ(settings->TypeSelected, Mode::SinglePlayer);
        EXPECT_TRUE(engine.loadHistory().empty());
        EXPECT_EQ(logCount(rf::LogLevel::Info, "Changing menu"), 0);
        scene().clearAll();
    }
}

}  // namespace
}  // namespace modes::test
