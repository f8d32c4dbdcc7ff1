#include "window/records.h"

// Each record keeps its entries packed, in record order:
// clang-format off

// Controls 181-187: what belongs to the window itself rather than to a page. Created last,
// they lie above every other control.
namespace kestrin::records {

Batch buildBatch6() {
    return batchOf(
        control("TM1", TimerRec{.period = 200}),
        // The borderless window's own close, minimise and (inert) zoom buttons.
        control(CanvasRec{.name = "SystemCV", .index = 0, .left = 23, .top = 4, .width = 19,
                       .height = 24, .lockLeft = true, .lockTop = true, .tabIndex = 8,
                       .allowFocusRing = true},
             "ButtonR"),
        control(CanvasRec{.name = "SystemCV", .index = 1, .left = 42, .top = 4, .width = 19,
                       .height = 24, .lockLeft = true, .lockTop = true, .tabIndex = 9,
                       .allowFocusRing = true},
             "ButtonY"),
        control(CanvasRec{.name = "SystemCV", .index = 2, .left = 61, .top = 4, .width = 19,
                       .height = 24, .lockLeft = true, .lockTop = true, .tabIndex = 10,
                       .allowFocusRing = true},
             "ButtonG"),
        // The window has no title bar, so the title is drawn by this label.
        control(LabelRec{.name = "ST", .index = 15, .left = 244, .top = 3, .width = 175,
                      .height = 30, .tabIndex = 11, .textAlignment = 2,
                      .textColor = stored(0xFE, 0xFE, 0x20), .value = "Kestrin", .bold = true,
                      .fontName = "Osaka", .fontSize = 22}),
        // The read-aloud switch starts showing "off"; the preferences set it when the window opens.
        control(CanvasRec{.name = "Speaker", .left = 92, .width = 32, .height = 32,
                       .lockLeft = true, .lockTop = true, .tabIndex = 12,
                       .tooltip = "クリックで読み上げ機能On/Off", .allowFocusRing = true},
             "Speaker1"),
        // The page number between the two arrows; page stepping rewrites its caption.
        control(BevelButtonRec{.tooltip = "1.電卓モード、2.関数計算モード、3.バイナリーモード、4.エンコードモード", .name = "PBB",
                            .index = 2, .left = 561, .top = 420, .width = 16, .height = 16,
                            .tabIndex = 13, .caption = "1", .bevelStyle = 2, .fontName = "Osaka",
                            .fontSize = 12, .bold = true})
    );
}

}  // namespace kestrin::records
