// adsstart: the start-up consent flow. When it starts it decides, from the stored consent and the
// region test, whether to show the terms-of-service dialog (Show_TOS_Type) or the
// ads-personalisation consent dialog, hands the answer to the ad mediation and the ad network,
// initialises the mediation and, when switched on, shows the ad network's splash:
//   1. logs the stored terms acceptance, consent state and region test;
//   2. a consent answer stored in the mediation already: initialise, report that answer to the
//      network, splash (step 5);
//   3. terms mode: not yet accepted → the terms dialog when Show_for_All or possibly in the EEA,
//      and stop (nothing more in this run unless the dialog closes); accepted → consent = the
//      stored state is not "declined", initialise;
//   4. consent mode: no stored state → the consent dialog when Show_for_All or possibly in the
//      EEA, and stop; a stored state → consent = "granted", initialise;
//   5. with Use_Pelora and Activate_Pelora_Splash_Ads: no return ads, the default splash.
// After either dialog the ad network's consent and splash are left alone in that run.
//
// TOS_Link and Privacy_Link left empty take the maker's terms and privacy pages of the link
// settings. A disabled adsstart runs nothing: scenes that place ads carry one to hold the
// switches their placements read (cekadstart). Without installed consent and mediation services
// the flow logs a warning and shows nothing.
//
// By name: ShowTOS, TermsOfServiceDialogClosed, OpenAdsConsent (re-opens the consent dialog, for
// a settings button), Pelora, gdprpeloratrue, gdprpelorafalse.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class adsstart : public rf::Component {
  public:
    static constexpr std::string_view ADS_PERSONALIZATION_CONSENT = "Ads";

    bool Show_TOS_Type = false;  // true: terms-of-service mode; false: consent-dialog mode
    bool Show_for_All = false;   // ask everybody, not only players possibly in the EEA
    bool Show_TOS_Link = false;
    std::string TOS_Link;
    bool Show_Privacy_Link = false;
    std::string Privacy_Link;
    bool Use_Pelora = false;  // the ad network is used besides the mediation
    bool Activate_Pelora_Splash_Ads = false;

    void ShowTOS();
    void TermsOfServiceDialogClosed();
    rf::Task ShowGDPRConsentDialogAndWait();
    void OpenAdsConsent();
    void Pelora();
    void gdprpeloratrue();
    void gdprpelorafalse();

    void onStart() override;

    static void describe(rf::TypeBuilder<adsstart>& t) {
        t.field("Show_TOS_Type", &adsstart::Show_TOS_Type);
        t.field("Show_for_All", &adsstart::Show_for_All);
        t.field("Show_TOS_Link", &adsstart::Show_TOS_Link).field("TOS_Link", &adsstart::TOS_Link);
        t.field("Show_Privacy_Link", &adsstart::Show_Privacy_Link);
        t.field("Privacy_Link", &adsstart::Privacy_Link);
        t.field("Use_Pelora", &adsstart::Use_Pelora);
        t.field("Activate_Pelora_Splash_Ads", &adsstart::Activate_Pelora_Splash_Ads);
        t.op("ShowTOS", &adsstart::ShowTOS);
        t.op("TermsOfServiceDialogClosed", &adsstart::TermsOfServiceDialogClosed);
        t.op("OpenAdsConsent", &adsstart::OpenAdsConsent).op("Pelora", &adsstart::Pelora);
        t.op("gdprpeloratrue", &adsstart::gdprpeloratrue);
        t.op("gdprpelorafalse", &adsstart::gdprpelorafalse);
    }

  private:
    void takeLinkDefaults();
    void reportConsentToNetwork(bool enabled);
};
