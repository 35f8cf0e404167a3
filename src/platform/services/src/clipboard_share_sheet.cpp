/*
 * Joins a share's subject and text into one string, passes it to the injected writer, then reports
 * the outcome in the log and, when an engine exists, in a note on screen. The constructor
 * registers the panel components because the note relies on a ServicePanel timer to remove itself.
 */
#include "platform/services/clipboard_share_sheet.h"

#include <string>
#include <utility>

#include "panel_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/service_panel.h"
#include "platform/ui/ui_image.h"

namespace rf {
namespace {

namespace ui = service_ui;

void showNote(const std::string& text) {
    SceneObject& root = ui::overlayCanvas("Share Note");
    root.addComponent<ServicePanel>()->secondsLeft = ClipboardShareSheet::kNoteSeconds;
    SceneObject& note = ui::box(root, "Note", {0, -240}, {820, 76}, ui::kWindow);
    // The note informs; it must not swallow a tap meant for the screen below.
    note.getComponent<UiImage>()->raycastTarget = false;
    ui::label(note, "Text", text, {0, 0}, {790, 70}, 24);
}

}  // namespace

ClipboardShareSheet::ClipboardShareSheet(ClipboardWriter writer) : writer_(std::move(writer)) {
    registerServiceTypes();
}

void ClipboardShareSheet::present(const ShareRequest& request) {
    std::string shared = request.subject;
    // The blank line goes in only between two non-empty parts: "Hi" and "Play" give "Hi", an empty
    // line and "Play", while an empty subject gives "Play" alone.
    if (!request.subject.empty() && !request.text.empty()) {
        shared += "\n\n";
    }
    shared += request.text;
    const bool copied = writer_ && writer_(shared);
    logInfo(copied ? "share: subject and text copied to the clipboard"
                   : "share: no clipboard here, nothing was copied");
    if (Engine::exists()) {
        showNote(copied ? "Copied to the clipboard: " + request.subject
                        : "Sharing is not available here: nothing was copied");
    }
}

}  // namespace rf
