// The settings of the outside services, read once at start-up from two files of the assets
// folder (the format is described in assets/settings/README.md):
//   settings/links.json     the maker's site, the store pages, the share text, the social and
//                           advertising-provider addresses (LinkSettings, outside_links.h)
//   settings/services.json  the region test and the timings of the local stand-ins
// Every error names the file, the place in the document and what was expected there; a bad value
// keeps its default.
#pragma once

#include <filesystem>

#include "platform/core/data_error.h"
#include "platform/services/outside_links.h"

namespace rf {

struct ServiceSettings {
    LinkSettings links;
    // The region test of the consent service: true = the player may be in the European Economic
    // Area, so consent is asked before personalised ads.
    bool possiblyInEea = true;
    // House advertisements of the local stand-ins close by themselves after these many seconds
    // of real time (> 0); the player may close them earlier.
    float splashSeconds = 3;
    float interstitialSeconds = 5;
    // The local rating invitation is first offered once this many moments were counted (>= 1).
    int rateEventsBeforeAsking = 3;
};

// Reads both files from settingsDir into out. False when a file is missing or holds an error
// (all reported); out then holds every value that could be read and defaults for the rest.
bool loadServiceSettings(const std::filesystem::path& settingsDir, ServiceSettings& out,
                         DataReport& report);

}  // namespace rf
