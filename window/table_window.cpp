#include "window/records.h"

namespace kestrin::records {

const Entries& windowRecord() {
    static const Entries record = toEntries(WindowRec{
        .width = 660, .height = 460, .minimumWidth = 64, .minimumHeight = 64,
        .maximumWidth = 32000, .maximumHeight = 32000, .type = 4,
        .title = "Kestrin",
        .hasCloseButton = true, .hasMaximizeButton = false, .hasMinimizeButton = false,
        .hasFullScreenButton = false, .resizeable = false, .composite = true,
        .macProcID = 0,
        .fullScreen = false,
        .defaultLocation = 0,
        .visible = true, .hasBackgroundColor = true,
        .backgroundColor = Colour{{0xFF, 0xFF, 0xFF, 0x00}},
        .menuBarVisible = true, .liveResize = false,
    });
    return record;
}

}  // namespace kestrin::records
