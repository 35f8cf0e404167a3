// LocalServices: every outside service the game calls, as local stand-ins made and provided to
// the running engine together for one application run (see each stand-in's header):
//   link opener + link settings   outside_links.h  (the real desktop opener, or in headless
//                                                    runs one that only logs the address)
//   share sheet                   clipboard_share_sheet.h
//   consent dialogs               local_consent_dialogs.h
//   ad mediation, ad network      local_ads.h
//   rate prompt                   local_rate_prompt.h
//
//   ServiceSettings settings;  loadServiceSettings(assets / "settings", settings, report);
//   LocalServices services(prefs, settings, LinkMode::Desktop);
//   services.install();   ...run...   services.uninstall();  // or let it go out of scope
//
// install() provides each stand-in to the running engine; a real SDK replaces one by providing
// its own implementation afterwards (`engine.provide<AdNetwork>(&sdk)`).
#pragma once

#include "platform/services/clipboard_share_sheet.h"
#include "platform/services/link_opener.h"
#include "platform/services/local_ads.h"
#include "platform/services/local_consent_dialogs.h"
#include "platform/services/local_rate_prompt.h"
#include "platform/services/service_settings.h"

namespace rf {

class PreferenceStore;

// Desktop: addresses go to the desktop's opener. LogOnly: they are checked as usual and logged
// instead (headless runs and tests start no program).
enum class LinkMode { Desktop, LogOnly };

class LocalServices {
  public:
    // prefs must outlive this object; the settings are copied.
    LocalServices(PreferenceStore& prefs, const ServiceSettings& settings, LinkMode links);
    // Withdraws whatever of this object the engine still holds.
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    void install();
    void uninstall();

    const ServiceSettings& settings() const { return settings_; }
    LocalConsentDialogs& consent() { return consent_; }
    LocalAdMediation& mediation() { return mediation_; }
    LocalAdNetwork& network() { return network_; }
    LocalRatePrompt& rate() { return rate_; }

  private:
    ServiceSettings settings_;
    LinkOpener opener_;
    ClipboardShareSheet share_;
    LocalConsentDialogs consent_;
    LocalAdMediation mediation_;
    LocalAdNetwork network_;
    LocalRatePrompt rate_;
};

}  // namespace rf
