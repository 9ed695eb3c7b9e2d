/*
 * Builds the lookup from record function to handler once, on first use, and shares it afterwards.
 */
#include "platform/wmf/WmfRecordHandlers.h"

namespace glimmer {

const WmfHandlerTable& wmfRecordHandlers() {
    static const WmfHandlerTable table = [] {
        WmfHandlerTable handlers;
        addStateRecordHandlers(handlers);
        addDrawingRecordHandlers(handlers);
        return handlers;
    }();
    return table;
}

} // namespace glimmer
