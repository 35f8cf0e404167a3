// MenuFocus: moves a visible focus over the active, interactable buttons below its object with a
// gamepad's d-pad or left stick or the arrow keys (the "MenuUp", "MenuDown", "MenuLeft" and
// "MenuRight" inputs), clicks the focused one with "Submit" (A, Return) and clicks `backButton`
// with "Cancel" (B, Escape). The focus appears with the first move, so touch players never see
// it; the focused button is drawn brighter and a little larger. Moves go to the nearest button
// in that direction on screen.
//
// Of several enabled MenuFocus (a settings panel over the menu), only the one with the highest
// `order` acts. It reads the device state directly, so it also works on a paused game's panels.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

class MenuFocus : public rf::Component {
  public:
    int order = 0;
    rf::ObjectRef first;       // focused by the first move; none: the button nearest the top left
    rf::ObjectRef backButton;  // clicked by "Cancel"; none: Cancel does nothing here
    rf::ObjectRef focused;     // the focused button, once the focus shows

    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

    static void describe(rf::TypeBuilder<MenuFocus>& t) {
        t.field("order", &MenuFocus::order).field("first", &MenuFocus::first);
        t.field("backButton", &MenuFocus::backButton);
        t.field("focused", &MenuFocus::focused);
    }

  private:
    bool onTop() const;
    rf::Vec2 wantedMove();
    void moveFocus(rf::Vec2 direction);
    void setFocus(rf::SceneObject* button);
    void click(rf::SceneObject& button);

    rf::Color focusedColor_;
    bool stickWasOut_ = false;
};
