/*
 * Runs as a coroutine that owns its texts: taken by value, they outlive the wait even if the
 * caller's strings do not.
 */
#include "menus/share_sequence.h"

#include "platform/core/log.h"
#include "platform/services/share_sheet.h"

namespace menus {

rf::Task shareAtEndOfFrame(std::string subject, std::string body) {
    co_await rf::endOfFrame();
    if (rf::ShareSheet* sheet = rf::shareSheet()) {
        sheet->present({std::move(subject), std::move(body)});
    } else {
        rf::logWarning("share: no share sheet is installed");
    }
}

}  // namespace menus
