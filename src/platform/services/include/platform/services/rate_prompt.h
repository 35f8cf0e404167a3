// The rate-the-app service: counts moments of play and, when asked, may invite the player to
// rate the game in its store; the service decides whether the invitation is shown. The local
// stand-in (local_rate_prompt.h) draws it with our UI; a real rating package replaces it by
// implementing this interface and providing it to the engine.
#pragma once

namespace rf {

class RatePrompt {
  public:
    virtual ~RatePrompt() = default;
    // One more moment of play (a finished mission, say).
    virtual void countCustomEvent() = 0;
    // Shows the invitation if the service thinks it is time; otherwise nothing happens.
    virtual void showRatePopup() = 0;
    // True while the invitation is on screen.
    virtual bool isShowing() const = 0;
};

// The running engine's rating service, or nullptr (then nobody is asked).
RatePrompt* ratePrompt();

}  // namespace rf
