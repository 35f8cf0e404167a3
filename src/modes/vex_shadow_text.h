// VexShadowText: a text that copies another one (a drop shadow under a HUD label): shown exactly
// when the other is active, with the same string.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_text.h"

namespace modes {

class VexShadowText : public rf::Component {
  public:
    rf::ObjectRef text;                 // the text object copied
    rf::Ref<rf::UiText> textComponent;  // own text

    void onCreate() override;
    void onFrame() override;

    static void describe(rf::TypeBuilder<VexShadowText>& t) {
        t.field("text", &VexShadowText::text).field("textComponent", &VexShadowText::textComponent);
    }
};

}  // namespace modes
