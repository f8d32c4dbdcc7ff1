#include "window/records.h"

// Controls 181-187: what belongs to the window itself rather than to a page. Created last,
// they lie above every other control.
namespace kestrin::records {

const Batch& batch6() {
    static const Batch batch = {
        control("TM1", TimerRec{.runMode = 2, .period = 200}),
        // The borderless window's own close, minimise and (inert) zoom buttons.
        control(CanvasRec{.name = "SystemCV", .index = 0,
                       .left = 23, .top = 4, .width = 19, .height = 24,
                       .lockLeft = true, .lockTop = true,
                       .tabIndex = 8, .tabPanelIndex = 0, .enabled = true, .tooltip = "",
                       .allowFocusRing = true, .visible = true, .allowFocus = false,
                       .allowTabs = false, .transparent = true, .doubleBuffer = false,
                       .transparent2 = true, .initialParent = ""},
             "ButtonR"),
        control(CanvasRec{.name = "SystemCV", .index = 1,
                       .left = 42, .top = 4, .width = 19, .height = 24,
                       .lockLeft = true, .lockTop = true,
                       .tabIndex = 9, .tabPanelIndex = 0, .enabled = true, .tooltip = "",
                       .allowFocusRing = true, .visible = true, .allowFocus = false,
                       .allowTabs = false, .transparent = true, .doubleBuffer = false,
                       .transparent2 = true, .initialParent = ""},
             "ButtonY"),
        control(CanvasRec{.name = "SystemCV", .index = 2,
                       .left = 61, .top = 4, .width = 19, .height = 24,
                       .lockLeft = true, .lockTop = true,
                       .tabIndex = 10, .tabPanelIndex = 0, .enabled = true, .tooltip = "",
                       .allowFocusRing = true, .visible = true, .allowFocus = false,
                       .allowTabs = false, .transparent = true, .doubleBuffer = false,
                       .transparent2 = true, .initialParent = ""},
             "ButtonG"),
        // The window has no title bar, so the title is drawn by this label.
        control(LabelRec{.name = "ST", .index = 15,
                      .left = 244, .top = 3, .width = 175, .height = 30,
                      .tabIndex = 11, .tabPanelIndex = 0, .tooltip = "",
                      .multiline = false, .textAlignment = 2,
                      .textColor = Colour{{0xFE, 0xFE, 0x20, 0x00}}, .transparent = false,
                      .value = "Kestrin",
                      .bold = true, .fontName = "Osaka", .fontSize = 22, .initialParent = ""}),
        // The read-aloud switch starts showing "off"; the preferences set it when the window opens.
        control(CanvasRec{.name = "Speaker", .index = kNoIndex,
                       .left = 92, .top = 0, .width = 32, .height = 32,
                       .lockLeft = true, .lockTop = true,
                       .tabIndex = 12, .tabPanelIndex = 0, .enabled = true,
                       .tooltip = "クリックで読み上げ機能On/Off",
                       .allowFocusRing = true, .visible = true, .allowFocus = false,
                       .allowTabs = false, .transparent = true, .doubleBuffer = false,
                       .transparent2 = true, .initialParent = ""},
             "Speaker1"),
        // The page number between the two arrows; page stepping rewrites its caption.
        control(BevelButtonRec{.tooltip = "1.電卓モード、2.関数計算モード、3.バイナリーモード、4.エンコードモード",
                            .name = "PBB", .index = 2,
                            .left = 561, .top = 420, .width = 16, .height = 16,
                            .tabPanelIndex = 0, .tabIndex = 13, .initialParent = "",
                            .enabled = true, .caption = "1",
                            .captionAlignment = 3, .captionPosition = 1, .bevelStyle = 2,
                            .textColor = kBlack,
                            .fontName = "Osaka", .fontSize = 12, .bold = true}),
    };
    return batch;
}

}  // namespace kestrin::records
