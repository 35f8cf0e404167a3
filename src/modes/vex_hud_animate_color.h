// VexHUDAnimateImageColor and VexHUDAnimateTextColor: blend a UI image's or text's colour from the
// one it had at creation towards `targetColor` by `colorCurve`(time x `Speed`) (blinking
// warnings, pulsing prompts).
#pragma once

#include "platform/core/animation_curve.h"
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace modes {

// The shared part: `Graphic` is the UI component whose `color` is animated.
template <typename Graphic>
class VexHUDAnimateColor : public rf::Component {
  public:
    float Speed = 1;
    rf::AnimationCurve colorCurve;  // blend factor over time, clamped to 0..1 when applied
    rf::Color targetColor = {0, 0, 0, 1};
    rf::Color tempColor;
    rf::Color originalColor;

    void onCreate() override {
        graphic_ = getComponent<Graphic>();
        if (graphic_) {
            originalColor = graphic_->color;
        }
    }
    void onFrame() override {
        if (Graphic* graphic = graphic_.get()) {
            tempColor =
                rf::lerp(originalColor, targetColor, colorCurve.evaluate(rf::Time::time() * Speed));
            graphic->color = tempColor;
        }
    }

  protected:
    // Member pointers of the base are converted to the subclass the registry builds.
    template <typename T>
    static void describeShared(rf::TypeBuilder<T>& t) {
        using Base = VexHUDAnimateColor<Graphic>;
        t.field("Speed", static_cast<float T::*>(&Base::Speed));
        t.field("colorCurve", static_cast<rf::AnimationCurve T::*>(&Base::colorCurve));
        t.field("targetColor", static_cast<rf::Color T::*>(&Base::targetColor));
        t.field("tempColor", static_cast<rf::Color T::*>(&Base::tempColor));
        t.field("originalColor", static_cast<rf::Color T::*>(&Base::originalColor));
    }
    rf::Ref<Graphic> graphic_;
};

class VexHUDAnimateImageColor : public VexHUDAnimateColor<rf::UiImage> {
  public:
    rf::UiImage* imageComponent() const { return graphic_.get(); }
    static void describe(rf::TypeBuilder<VexHUDAnimateImageColor>& t) { describeShared(t); }
};

class VexHUDAnimateTextColor : public VexHUDAnimateColor<rf::UiText> {
  public:
    rf::UiText* textComponent() const { return graphic_.get(); }
    static void describe(rf::TypeBuilder<VexHUDAnimateTextColor>& t) { describeShared(t); }
};

}  // namespace modes
