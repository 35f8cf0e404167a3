// Private to the local services: the house panels shown in place of advertisements, and what
// every panel of theirs is asked. A house panel is marked with an "AD" badge and the words
// "HOUSE AD", and names the service that showed it. Full-screen panels close by their button or
// by themselves after `seconds` of real time.
#pragma once

#include <string>

#include "platform/core/handle.h"

namespace rf::service_ui {

// source: who shows it, as the panel names it ("ad mediation").
ObjectRef houseInterstitial(const std::string& source, float seconds);
ObjectRef houseSplash(const std::string& source, const std::string& theme, float seconds);
ObjectRef houseBanner(const std::string& source, bool atTop);

// True while the panel is on screen.
bool isShowing(const ObjectRef& panel);
// Removes the panel at once without closing it (its callback does not run).
void removeNow(const ObjectRef& panel);

}  // namespace rf::service_ui
