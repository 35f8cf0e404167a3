#include "app/register_types.h"

#include "app/sample/sample_components.h"
#include "platform/animation/animation_registration.h"
#include "platform/audio/audio_registration.h"
#include "platform/ui/ui_types.h"

namespace rf::app {

void registerAllTypes() {
    sample::registerSampleTypes();
}

}  // namespace rf::app
