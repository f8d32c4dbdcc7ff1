#include "window/records.h"

namespace kestrin::records {

Entries buildWindowRecord() {
    return toEntries(WindowRec{.type = 4, .title = "Kestrin", .resizeable = false,
                               .composite = true, .hasBackgroundColor = true});
}

}  // namespace kestrin::records
