// RenderComponent: the base of the render area's components (cameras, lights, renderers,
// particle systems, the scene environment). While it is enabled on an active object, a component
// is listed with the installed RenderSystem, which reads it when it builds each frame; disabled,
// deactivated or destroyed, it leaves that list at once. Without an installed system it is simply
// not drawn.
//
// A subclass that overrides onEnable, onDisable or onDestroy calls the base version too.
#pragma once

#include <cstdint>

#include "platform/core/component.h"

namespace rf {

class RenderSystem;

class RenderComponent : public Component {
  public:
    // Which list of the render system a component sits in.
    enum class Kind : uint8_t {
        Camera,
        Light,
        Mesh,
        Line,
        Trail,
        Particles,
        Text,
        Sprite,
        Decal,
        Environment,
    };
    static constexpr int kKindCount = 10;

    ~RenderComponent() override;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  protected:
    explicit RenderComponent(Kind kind) : kind_(kind) {}

  private:
    friend class RenderSystem;
    void leaveSystem();

    Kind kind_;
    RenderSystem* system_ = nullptr;
    int slot_ = -1;  // index in the system's list of this kind
};

}  // namespace rf
