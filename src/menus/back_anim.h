// BackAnim: the links panel: the maker's terms, privacy and home pages, three social buttons,
// share, rate, more games and the sound switch.
//
// The maker's site comes from the link settings (assets/settings/links.json, "site"); the terms
// and privacy pages are the fixed paths "tos-skyspin.html" and "privacypolicy-skyspin.html" under
// it. The social buttons open the settings' social addresses, which ship empty: the opener then
// refuses them with a warning and nothing opens. RateUsUrl, MoreGamesURL, Subject and Body are as
// in MenuManager (empty = the link settings).
//
// The sound switch flips the global listener volume between 0 and 1. Its state lives in the
// panel (toog starts false with every panel), not in the store, so after a scene change the first
// press sets 0 whatever the volume was.
//
// By name (button bindings): Terms, Privacy, Web, FB, gMAIL, YOUtube, ShareClick, RateUs,
// MoreGames, SoundChnage.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class BackAnim : public rf::Component {
  public:
    bool toog = false;  // true = muted by this panel
    std::string RateUsUrl;
    std::string MoreGamesURL;
    std::string Subject;
    std::string Body;

    void Terms();
    void Privacy();
    void Web();
    void FB();
    void gMAIL();
    void YOUtube();
    void ShareClick();
    void RateUs();
    void MoreGames();
    void SoundChnage();

    void onCreate() override;

    static void describe(rf::TypeBuilder<BackAnim>& t) {
        t.field("toog", &BackAnim::toog).field("RateUsUrl", &BackAnim::RateUsUrl);
        t.field("MoreGamesURL", &BackAnim::MoreGamesURL);
        t.field("Subject", &BackAnim::Subject).field("Body", &BackAnim::Body);
        t.op("Terms", &BackAnim::Terms).op("Privacy", &BackAnim::Privacy);
        t.op("Web", &BackAnim::Web).op("FB", &BackAnim::FB).op("gMAIL", &BackAnim::gMAIL);
        t.op("YOUtube", &BackAnim::YOUtube).op("ShareClick", &BackAnim::ShareClick);
        t.op("RateUs", &BackAnim::RateUs).op("MoreGames", &BackAnim::MoreGames);
        t.op("SoundChnage", &BackAnim::SoundChnage);
    }
};
