// LookAtCamera: keeps a flat sprite turned towards the main camera. At start its object's local
// scale becomes (-1, 1, 1); each frame the object turns so that its forward axis points at the
// main camera. The mirrored x makes the face that looks away from the forward axis (the one the
// camera sees) read the right way round. Without a main camera it holds still.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class LookAtCamera : public rf::Component {
  public:
    void onStart() override;
    void onFrame() override;

    static void describe(rf::TypeBuilder<LookAtCamera>&) {}
};
