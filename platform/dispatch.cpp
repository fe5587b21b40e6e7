// Table lookup: the most derived table first, then its bases.
#include "platform/dispatch.h"

namespace kr::ui {

const DispatchEntry* Lookup(const DispatchTable& table, const Message& message) {
    for (const DispatchTable* t = &table; t != nullptr; t = t->base) {
        for (const DispatchEntry& entry : t->entries) {
            if (entry.kind != message.kind || entry.handler == nullptr) {
                continue;
            }
            if (message.kind != MessageKind::Command ||
                (message.number >= entry.first && message.number <= entry.last)) {
                return &entry;
            }
        }
    }
    return nullptr;
}

} // namespace kr::ui
