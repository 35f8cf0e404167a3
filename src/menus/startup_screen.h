// StartupScreen: the start-up scene's way on. It waits at least minimumSeconds, then until no
// outside service covers the screen (consent dialogs, a splash advertisement, the rating
// invitation), and loads nextScene.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class StartupScreen : public rf::Component {
  public:
    std::string nextScene = "Menu";  // a scene of the scene list
    float minimumSeconds = 1;        // scaled seconds the screen shows at least, >= 0

    void onStart() override;

    static void describe(rf::TypeBuilder<StartupScreen>& t) {
        t.field("nextScene", &StartupScreen::nextScene);
        t.field("minimumSeconds", &StartupScreen::minimumSeconds);
    }

  private:
    rf::Task moveOn();
};
