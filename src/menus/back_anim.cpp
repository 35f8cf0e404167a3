/*
 * Button handlers of the links panel, nearly all of which hand one address to the link opener.
 * Site and social addresses are read from the link settings at each press, while the rate, more
 * games and share texts are fields filled once at creation.
 */
#include "menus/back_anim.h"

#include "menus/link_defaults.h"
#include "menus/share_sequence.h"
#include "platform/audio/audio_system.h"
#include "platform/services/outside_links.h"

void BackAnim::onCreate() {
    menus::takeLinkDefaults(RateUsUrl, MoreGamesURL, Subject, Body);
}

void BackAnim::Terms() {
    rf::openLink(rf::pageUnderSite(rf::linkSettings().site, rf::kTermsPagePath));
}

void BackAnim::Privacy() {
    rf::openLink(rf::pageUnderSite(rf::linkSettings().site, rf::kPrivacyPagePath));
}

void BackAnim::Web() {
    rf::openLink(rf::linkSettings().site);
}

void BackAnim::FB() {
    rf::openLink(rf::linkSettings().facebook);
}

void BackAnim::gMAIL() {
    rf::openLink(rf::linkSettings().mail);
}

void BackAnim::YOUtube() {
    rf::openLink(rf::linkSettings().youtube);
}

void BackAnim::ShareClick() {
    startCoroutine(menus::shareAtEndOfFrame(Subject, Body));
}

void BackAnim::RateUs() {
    rf::openLink(RateUsUrl);
}

void BackAnim::MoreGames() {
    rf::openLink(MoreGamesURL);
}

// toog holds the state before the press: false becomes true and sets volume 0, and the next press
// sets 1.
void BackAnim::SoundChnage() {
    const bool wasMuted = toog;
    toog = !wasMuted;
    rf::AudioSystem::setListenerVolume(wasMuted ? 1.0f : 0.0f);
}
