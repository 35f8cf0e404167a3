// The share sheet: hands a subject and a text to whatever the platform shares with (a phone's
// share sheet; on the desktop the local stand-in puts them on the clipboard and says so on
// screen, see clipboard_share_sheet.h). A real share service replaces the stand-in by
// implementing ShareSheet and providing it to the engine.
//
//     if (ShareSheet* sheet = shareSheet()) sheet->present({"Subject", "Text to share"});
#pragma once

#include <string>

namespace rf {

// One share: a subject line and a body text, both UTF-8, either may be empty.
struct ShareRequest {
    std::string subject;
    std::string text;
};

class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    // Shares at once; each call is one request (two calls share twice).
    virtual void present(const ShareRequest& request) = 0;
};

// The running engine's share sheet, or nullptr (then sharing is not offered).
ShareSheet* shareSheet();

}  // namespace rf
