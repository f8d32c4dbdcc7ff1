#include "window/records.h"

namespace kestrin::records {

const Entries& windowRecord() {
    static const Entries record = toEntries(WindowRec{.type = 4, .title = "Kestrin",
        .resizeable = false, .composite = true, .hasBackgroundColor = true});
    return record;
}

}  // namespace kestrin::records
