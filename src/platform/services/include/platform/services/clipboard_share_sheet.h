// ClipboardShareSheet: the desktop stand-in for a phone's share sheet. Each request puts the
// subject and the text (a blank line between them) on the clipboard and says so in a short note
// at the bottom of the screen, drawn with our UI above the game; where no clipboard can be
// reached (headless) the note says that nothing was copied. Either way the request is logged.
#pragma once

#include "platform/services/clipboard.h"
#include "platform/services/share_sheet.h"

namespace rf {

class ClipboardShareSheet final : public ShareSheet {
  public:
    // Real seconds the note stays on screen.
    static constexpr float kNoteSeconds = 2.5f;

    explicit ClipboardShareSheet(ClipboardWriter writer = writeClipboardText);
    void present(const ShareRequest& request) override;

  private:
    ClipboardWriter writer_;
};

}  // namespace rf
