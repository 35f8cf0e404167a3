// VexUsableDevice: a console, switch or lock a player uses by holding still for UseDelay
// seconds. It may demand a coloured key, taken from the user's inventory (the matching colour
// first, else a key that opens any lock); a key taken unlocks the device for good. When the use
// completes it sends MessageToSend to its target (the player standing in it when none is set)
// and "StopUse" to the user; a use without the key is cancelled and sends nothing to the target.
//
// The hint under MeshSelector reads "Use" when the player near it holds the key the device needs
// (or one that opens any lock), else "Need <colour> Key" in that colour. The use bar under
// UseBar grows with the use's progress.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"
#include "platform/render/text_mesh.h"

namespace modes {

class VexUsableDevice : public rf::Component {
  public:
    enum class Key : int32_t { None, Blue, Yellow, Red };

    bool IsEnabled = true;
    rf::ObjectRef AffectedTarget;
    std::string MessageToSend = "Action";
    float UseDelay = 1;
    bool InUse = false;
    float InUseTimer = 0;
    rf::ObjectRef User;
    Key KeyType = Key::None;
    rf::ObjectRef MeshSelector;
    rf::ObjectRef UseBar;
    rf::Color UseBaseColor = rf::Color::white();
    rf::ObjectRef UseBarParent;
    rf::Ref<rf::TextMesh> UseText;

    void Use();
    void CancelUse();
    void ResetUse();

    void onStart() override;
    void onFrame() override;
    void onTriggerStay(rf::Collider& other) override;
    void onTriggerExit(rf::Collider& other) override;

    static void describe(rf::TypeBuilder<VexUsableDevice>& t);

  private:
    bool takeKey();
    void showBar(bool shown);
    void scaleBar(rf::Vec3 scale);
    void endUse();
};

}  // namespace modes

namespace rf {
template <>
struct EnumNames<modes::VexUsableDevice::Key> {
    static constexpr const char* names[] = {"None", "Blue", "Yellow", "Red"};
};
}  // namespace rf
