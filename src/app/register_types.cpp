#include "app/register_types.h"

#include "app/sample/sample_components.h"

namespace rf::app {

void registerAllTypes() {
    sample::registerSampleTypes();
}

}  // namespace rf::app
