/*
 * Fills the global type registry with the render types and then with this area's components, each
 * under a text name.
 */
#include "enemies/enemies_types.h"

#include "enemies/camera_width_fit.h"
#include "enemies/top_down_camera.h"
#include "enemies/vex_blood_splatter.h"
#include "enemies/vex_character_ik.h"
#include "enemies/vex_character_ragdoll.h"
#include "enemies/vex_decal_creator.h"
#include "enemies/vex_destroy_timer.h"
#include "enemies/vex_destroyable_actor.h"
#include "enemies/vex_enemy_ai.h"
#include "enemies/vex_waypoints_route.h"
#include "platform/core/type_registry.h"
#include "platform/render/render_registration.h"

void registerEnemyTypes() {
    rf::registerRenderTypes();
    rf::TypeRegistry& r = rf::TypeRegistry::global();
    // The string is the registered name and is independent of the C++ identifier. Renaming a class
    // leaves it as it is, while editing the string changes the name the type is known by, so keep
    // even the odd spellings unless everything using them changes too.
    r.add<enemies::VexTopDownCamera>("VexTopDownCamera");
    r.add<enemies::VexTopDownMutiplayerCam>("VexTopDownMutiplayerCam");
    r.add<enemies::CameraWidthFit>("CameraWidthFit");
    r.add<enemies::VexWaypointsRoute>("VexWaypointsRoute");
    r.add<enemies::VexCharacterIK>("VexCharacterIK");
    r.add<enemies::VexCharacterRagdoll>("VexCharacterRagdoll");
    r.add<enemies::VexBloodSplatter>("VexBloodSplatter");
    r.add<enemies::VexDecalCreator>("VexDecalCreator");
    r.add<enemies::VexDestroyTimer>("VexDestroyTimer");
    r.add<enemies::VexDestroyableActor>("VexDestroyableActor");
    r.add<enemies::VexEnemyAI>("VexEnemyAI");
}
