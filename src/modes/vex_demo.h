// Two small helpers of the toolkit's demo scenes.
//   VexDemoLoad     any player's start button ("Player1Start".."Player4Start") loads the second
//                   scene of the build's scene list.
//   VexDemoControl  the `quitInput` named input (the input map binds "Quit" to Escape) quits the
//                   application.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace modes {

class VexDemoLoad : public rf::Component {
  public:
    void onFrame() override;
    static void describe(rf::TypeBuilder<VexDemoLoad>&) {}
};

class VexDemoControl : public rf::Component {
  public:
    std::string quitInput = "Quit";

    void onFrame() override;
    static void describe(rf::TypeBuilder<VexDemoControl>& t) {
        t.field("quitInput", &VexDemoControl::quitInput);
    }
};

}  // namespace modes
