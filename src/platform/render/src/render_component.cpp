/*
 * Attaches a component to the render system, if there is one, on enable and detaches it on
 * disable, destroy and destruction, using system_ to tell whether it is attached.
 */
#include "platform/render/render_component.h"

#include "platform/render/render_system.h"

namespace rf {

RenderComponent::~RenderComponent() {
    leaveSystem();
}

void RenderComponent::onEnable() {
    if (system_ == nullptr) {
        if (RenderSystem* system = renderSystem()) {
            system->attach(*this);
        }
    }
}

void RenderComponent::onDisable() {
    leaveSystem();
}

void RenderComponent::onDestroy() {
    leaveSystem();
}

void RenderComponent::leaveSystem() {
    if (system_ != nullptr) {
        system_->detach(*this);
    }
}

}  // namespace rf
