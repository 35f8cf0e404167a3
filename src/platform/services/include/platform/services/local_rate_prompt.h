// LocalRatePrompt: the stand-in for an outside rating package. It counts moments of play in the
// preference store and, once eventsBeforeAsking were counted, offers a dialog drawn with our UI:
//   RATE NOW   opens the store page of the link settings, and never asks again
//   LATER      asks again after as many further moments
//   NO THANKS  never asks again
#pragma once

#include <string_view>

#include "platform/core/handle.h"
#include "platform/services/rate_prompt.h"

namespace rf {

class PreferenceStore;

class LocalRatePrompt final : public RatePrompt {
  public:
    // Moments counted since the last invitation.
    static constexpr std::string_view kEventsKey = "services.rate.events";
    // 1 once the player rated or said no for good.
    static constexpr std::string_view kAnsweredKey = "services.rate.answered";

    // prefs must outlive this object; eventsBeforeAsking >= 1.
    LocalRatePrompt(PreferenceStore& prefs, int eventsBeforeAsking);
    // Removes an invitation still open, unanswered.
    ~LocalRatePrompt() override;
    LocalRatePrompt(const LocalRatePrompt&) = delete;
    LocalRatePrompt& operator=(const LocalRatePrompt&) = delete;

    void countCustomEvent() override;
    void showRatePopup() override;
    bool isShowing() const override;

  private:
    void answer(std::string_view choice);

    PreferenceStore& prefs_;
    int eventsBeforeAsking_;
    ObjectRef dialog_;
};

}  // namespace rf
