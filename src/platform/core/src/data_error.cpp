/*
 * Turns data errors into one-line messages, naming the whole document when the pointer is empty,
 * and logs a report's errors before its warnings.
 */
#include "platform/core/data_error.h"

#include "platform/core/log.h"

namespace rf {

std::string DataError::describe() const {
    return file + ": " + (pointer.empty() ? "(document)" : pointer) + ": expected " + expected;
}

void DataReport::log() const {
    for (const DataError& e : errors) {
        logError(e.describe());
    }
    for (const DataError& w : warnings) {
        logWarning(w.describe());
    }
}

}  // namespace rf
