// The main window's own layout record (its kind, title, fixed size, composite drawing and
// background colour), applied before any control is made.

#include "window/records.h"

namespace kestrin::records {

Entries buildWindowRecord() {
    return toEntries(WindowRec{.type = 4, .title = "Kestrin", .resizeable = false,
                               .composite = true, .hasBackgroundColor = true});
}

}  // namespace kestrin::records
