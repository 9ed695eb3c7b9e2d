/*
 * Looks up the handler for a record's function number and runs it on the playback's device and
 * canvas. A function number without a handler is skipped and is not damage.
 */
#include "platform/wmf/WmfPlayback.h"

#include "platform/wmf/WmfRecordHandlers.h"

namespace glimmer {

WmfPlayback::WmfPlayback() : canvas_(device_) {}

WmfPlayback::WmfPlayback(QImage& picture, const WmfFrame& frame)
    : device_(picture.size(), frame), canvas_(device_, picture) {}

void WmfPlayback::play(const WmfRecord& record) {
    const WmfHandlerTable& handlers = wmfRecordHandlers();
    const auto handler = handlers.find(record.function());
    if (handler == handlers.end())
        return;
    WmfContext context{device_, canvas_, patternPixels_};
    handler->second(context, record);
}

} // namespace glimmer
