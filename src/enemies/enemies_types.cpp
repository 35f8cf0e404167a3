#include "enemies/enemies_types.h"

#include "enemies/top_down_camera.h"
#include "platform/core/type_registry.h"
#include "platform/render/render_registration.h"

void registerEnemyTypes() {
    rf::registerRenderTypes();
    rf::TypeRegistry& r = rf::TypeRegistry::global();
    r.add<enemies::VexTopDownCamera>("VexTopDownCamera");
    r.add<enemies::VexTopDownMutiplayerCam>("VexTopDownMutiplayerCam");
}
