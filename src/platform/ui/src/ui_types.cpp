/*
 * Enters the UI component types in the global registry under their names. UiSystem tells
 * components apart by these records, so its type tests depend on this registration.
 */
#include "platform/ui/ui_types.h"

#include "platform/ui/canvas.h"
#include "platform/ui/portrait_rect.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace rf {

void registerUiTypes() {
    TypeRegistry& r = TypeRegistry::global();
    r.add<Canvas>("Canvas");
    r.add<UiRect>("UiRect");
    r.add<PortraitRect>("PortraitRect");
    r.add<UiText>("UiText");
    r.add<UiImage>("UiImage");
    r.add<UiButton>("UiButton");
}

}  // namespace rf
