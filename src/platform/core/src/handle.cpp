/*
 * Keeps separate tables for objects and components, each built on first use.
 */
#include "platform/core/handle.h"

namespace rf {

HandleTable& HandleTable::objects() {
    static HandleTable table;
    return table;
}

HandleTable& HandleTable::components() {
    static HandleTable table;
    return table;
}

}  // namespace rf
