/*
 * Keeps the writer and last text in a per-engine service slot, which Set, Last and Install share.
 */
#include "platform/Clipboard.h"

#include "platform/Engine.h"

namespace platform {

namespace {
struct ClipboardSlot {
    Clipboard::Writer writer;
    std::string last;
};
ClipboardSlot& Slot() { return Engine::Current().Service<ClipboardSlot>(); }
} // namespace

bool Clipboard::Set(const std::string& utf8) {
    ClipboardSlot& slot = Slot();
    // Stored before the writer runs, so Last() returns the text even when the writer fails.
    slot.last = utf8;
    return slot.writer ? slot.writer(utf8) : true;
}

const std::string& Clipboard::Last() { return Slot().last; }

void Clipboard::Install(Writer writer) { Slot().writer = std::move(writer); }

} // namespace platform
