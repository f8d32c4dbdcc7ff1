// Fourth creation batch (controls 91-120): the last template keys of page 2, its expression
// frame, the page-3 conversion panel and key-code labels, the memo of page 1, the dump area
// with its header and open key, the F16-F19 hint and the "(" key of the calculator keypad.

#include "window/records.h"

// Each record keeps its entries packed, in record order:
// clang-format off

namespace kestrin::records {

// List order is creation order and is independent of index and tabIndex: FBB 48 to 50 are made
// before FBB 22 to 24, and page-1 EF0 with tabIndex 44 stands between page-3 entries. tabIndex
// runs separately for each page, so the same number may occur on several pages. Name and index
// together must identify one control, because createBatch finds it by them right after adding it.
// Check the other batches before giving out an index: FBB continues in buildBatch4 with 25, 26 and
// 51 to 55. ST and ST1 are different names, each with its own indexes.
Batch buildBatch3() {
    // Positions depend on each other, so moving one control usually means moving its neighbours.
    // The narrow DBB keys are 81 wide with gaps of 2, hence the lefts 93, 176, 259, 342, 425 and
    // 508. A wide key spans two of them: 81 + 2 + 81 = 164. OBB 0 spans two rows: 27 + 2 + 27 =
    // 56. ST 7 lies inside frame RA 1 with 6 points free at each side and 10 above and below. The
    // arrow label has 5 points free on both sides, from EF2 ending at 313 and to the frame
    // starting at 343.
    return batchOf(
        // Page 2: end of the insert grid's row 6.
        control(BevelButtonRec{.name = "FBB", .index = 48, .left = 171, .top = 350, .width = 60,
                            .height = 24, .tabPanelIndex = kPage2, .tabIndex = 45,
                            .initialParent = "PP", .caption = "aCos()",
                            .bevelStyle = kInsertBevel}),
        control(BevelButtonRec{.name = "FBB", .index = 49, .left = 233, .top = 350, .width = 60,
                            .height = 24, .tabPanelIndex = kPage2, .tabIndex = 46,
                            .initialParent = "PP", .caption = "aTan()",
                            .bevelStyle = kInsertBevel}),
        control(BevelButtonRec{.name = "FBB", .index = 50, .left = 295, .top = 350, .width = 60,
                            .height = 24, .tabPanelIndex = kPage2, .tabIndex = 47,
                            .initialParent = "PP", .caption = "aTan2(,)",
                            .bevelStyle = kInsertBevel}),

        // Frame of the expression field; the field comes later so that it lies above.
        control(RectangleRec{.name = "RA", .index = 0, .left = 59, .top = 70, .width = 570,
                          .height = 45, .tabIndex = 48, .tabPanelIndex = kPage2,
                          .bottomRightColor = stored(0x80, 0x80, 0x80),
                          .fillColor = stored(0xFF, 0x00, 0x00), .initialParent = "PP"}),

        control(BevelButtonRec{.name = "FBB", .index = 22, .left = 467, .top = 369, .width = 50,
                            .height = 35, .tabPanelIndex = kPage2, .tabIndex = 50,
                            .initialParent = "PP", .caption = ",", .bevelStyle = kKeypadBevel}),
        // "&&" shows one "&".
        control(BevelButtonRec{.name = "FBB", .index = 23, .left = 109, .top = 189, .width = 60,
                            .height = 24, .tabPanelIndex = kPage2, .tabIndex = 51,
                            .initialParent = "PP", .caption = "&&h", .bevelStyle = kInsertBevel}),
        control(BevelButtonRec{.name = "FBB", .index = 24, .left = 171, .top = 189, .width = 60,
                            .height = 24, .tabPanelIndex = kPage2, .tabIndex = 52,
                            .initialParent = "PP", .caption = "&&o", .bevelStyle = kInsertBevel}),

        // Page 3: the conversion panel. The frame precedes the result label it frames.
        control(RectangleRec{.name = "RA", .index = 1, .left = 343, .top = 66, .width = 290,
                          .height = 40, .tabPanelIndex = kPage3, .borderThickness = 3.0,
                          .fillColor = stored(0xFF, 0x00, 0x00),
                          .topLeftColor = stored(0x88, 0x88, 0x88), .initialParent = "PP"}),
        // Disabled until page 3 is shown.
        control(TextFieldRec{.name = "EF2", .left = 33, .top = 68, .width = 280, .height = 37,
                          .tabIndex = 1, .tabPanelIndex = kPage3,
                          .backgroundColor = stored(0xFF, 0x00, 0x00), .enabled = false,
                          .textColor = stored(0xE6, 0xE6, 0xE6), .fontName = "Osaka",
                          .fontSize = 18.0f, .bold = true, .initialParent = "PP"}),
        control(LabelRec{.name = "ST1", .index = 3, .left = 318, .top = 76, .width = 20,
                      .height = 22, .tabIndex = 2, .tabPanelIndex = kPage3,
                      .textColor = stored(0xB3, 0xB3, 0xB3), .value = "→", .bold = true,
                      .fontName = "Osaka", .fontSize = 20.0f, .initialParent = "PP"}),
        // 25 blanks put "ASCII" over ST 8 and "KeyCode" over ST 9.
        control(LabelRec{.name = "ST1", .index = 4, .left = 377, .top = 107, .width = 189,
                      .height = 25, .tabIndex = 3, .tabPanelIndex = kPage3,
                      .textColor = stored(0xB3, 0xB3, 0xB3),
                      .value = "ASCII                         KeyCode", .bold = true,
                      .fontName = "Osaka", .fontSize = 14.0f, .initialParent = "PP"}),
        control(LabelRec{.name = "ST", .index = 7, .left = 349, .top = 76, .width = 278,
                      .height = 20, .tabIndex = 4, .tabPanelIndex = kPage3, .textAlignment = 3,
                      .textColor = stored(0xFF, 0x00, 0xFF), .bold = true, .fontName = "Osaka",
                      .fontSize = 18.0f, .initialParent = "PP"}),
        control(LabelRec{.name = "ST", .index = 8, .left = 322, .top = 130, .width = 150,
                      .height = 24, .tabIndex = 5, .tabPanelIndex = kPage3, .textAlignment = 2,
                      .textColor = stored(0xFE, 0xFE, 0x20), .bold = true, .fontName = "Osaka",
                      .fontSize = 18.0f, .initialParent = "PP"}),
        // Overlaps the last 3 points of ST 8, as laid out.
        control(LabelRec{.name = "ST", .index = 9, .left = 469, .top = 130, .width = 140,
                      .height = 24, .tabIndex = 6, .tabPanelIndex = kPage3, .textAlignment = 2,
                      .textColor = stored(0xFE, 0xFE, 0x20), .bold = true, .fontName = "Osaka",
                      .fontSize = 18.0f, .initialParent = "PP"}),

        // Conversion keys; their places do not follow their indexes (4 stands before 3).
        control(BevelButtonRec{.name = "DBB", .index = 0, .left = 93, .top = 162, .width = 81,
                            .height = 27, .tabPanelIndex = kPage3, .tabIndex = 7,
                            .initialParent = "PP", .caption = "2 →10進",
                            .bevelStyle = kInsertBevel}),
        control(BevelButtonRec{.name = "DBB", .index = 1, .left = 176, .top = 162, .width = 81,
                            .height = 27, .tabPanelIndex = kPage3, .tabIndex = 8,
                            .initialParent = "PP", .caption = "2 →16進",
                            .bevelStyle = kInsertBevel}),
        control(BevelButtonRec{.name = "DBB", .index = 2, .left = 259, .top = 162, .width = 81,
                            .height = 27, .tabPanelIndex = kPage3, .tabIndex = 9,
                            .initialParent = "PP", .caption = "10→2進", .bevelStyle = kInsertBevel}),
        control(BevelButtonRec{.name = "DBB", .index = 3, .left = 425, .top = 162, .width = 81,
                            .height = 27, .tabPanelIndex = kPage3, .tabIndex = 10,
                            .initialParent = "PP", .caption = "10→16 進",
                            .bevelStyle = kInsertBevel}),
        control(BevelButtonRec{.name = "DBB", .index = 4, .left = 342, .top = 162, .width = 81,
                            .height = 27, .tabPanelIndex = kPage3, .tabIndex = 11,
                            .initialParent = "PP", .caption = "16→2進", .bevelStyle = kInsertBevel}),
        control(BevelButtonRec{.name = "DBB", .index = 5, .left = 508, .top = 162, .width = 81,
                            .height = 27, .tabPanelIndex = kPage3, .tabIndex = 12,
                            .initialParent = "PP", .caption = "16→10進",
                            .bevelStyle = kInsertBevel}),
        control(BevelButtonRec{.name = "DBB", .index = 6, .left = 93, .top = 220, .width = 164,
                            .height = 27, .tabPanelIndex = kPage3, .tabIndex = 13,
                            .initialParent = "PP", .caption = "文字列 → ASCII 値 (16進) ",
                            .bevelStyle = kInsertBevel, .fontSize = 12.0f}),
        control(BevelButtonRec{.name = "DBB", .index = 7, .left = 93, .top = 191, .width = 164,
                            .height = 27, .tabPanelIndex = kPage3, .tabIndex = 14,
                            .initialParent = "PP", .caption = "ASCII 値 (16進) → 文字列",
                            .bevelStyle = kInsertBevel, .fontSize = 12.0f}),
        control(BevelButtonRec{.name = "DBB", .index = 8, .left = 259, .top = 191, .width = 164,
                            .height = 27, .tabPanelIndex = kPage3, .tabIndex = 15,
                            .initialParent = "PP", .caption = "4バイト16進数 → 可変数値",
                            .bevelStyle = kInsertBevel, .fontSize = 12.0f}),
        control(BevelButtonRec{.name = "DBB", .index = 9, .left = 259, .top = 220, .width = 164,
                            .height = 27, .tabPanelIndex = kPage3, .tabIndex = 16,
                            .initialParent = "PP", .caption = "可変数値 → 4バイト16進数",
                            .bevelStyle = kInsertBevel, .fontSize = 12.0f}),

        // Page 1: the calculation memo. Its Enabled flag doubles as "pointer over the memo",
        // so it starts disabled.
        control(TextAreaRec{.name = "EF0", .left = 23, .top = 56, .width = 190, .height = 338,
                         .tabIndex = 44, .tabPanelIndex = kPage1,
                         .backgroundColor = stored(0xE6, 0xE6, 0xE6), .hasBorder = false,
                         .enabled = false, .allowFocusRing = false, .bold = true,
                         .fontName = "Osaka", .fontSize = 14.0f, .readOnly = true,
                         .initialParent = "PP"}),

        // Page 3: the binary file panel.
        control(TextAreaRec{.name = "EF3", .left = 144, .top = 264, .width = 455, .height = 150,
                         .tabIndex = 17, .tabPanelIndex = kPage3,
                         .backgroundColor = stored(0xFF, 0x00, 0x00), .enabled = false,
                         .textColor = stored(0xE6, 0xE6, 0xE6), .bold = true, .fontName = "Osaka",
                         .fontSize = 16.0f, .allowSpellChecking = true, .readOnly = true,
                         .initialParent = "PP"}),
        control(LabelRec{.name = "ST", .index = 10, .left = 242, .top = 248, .width = 300,
                      .height = 18, .tabIndex = 18, .tabPanelIndex = kPage3,
                      .textColor = stored(0xB3, 0xB3, 0xB3),
                      .value = "0001 0203 0405 0607 0809 0A0B 0C0D 0E0F", .bold = true,
                      .fontName = "Osaka", .fontSize = 10.0f, .initialParent = "PP"}),
        control(BevelButtonRec{.name = "OBB", .index = 0, .left = 425, .top = 191, .width = 164,
                            .height = 56, .tabPanelIndex = kPage3, .tabIndex = 19,
                            .initialParent = "PP", .caption = "バイナリファイルを開く",
                            .bevelStyle = kInsertBevel}),

        // Page 1: hardware keys that drive MC, M+, M- and MR; seven blanks between names.
        control(LabelRec{.name = "ST", .index = 11, .left = 470, .top = 182, .width = 180,
                      .height = 12, .tabIndex = 45, .tabPanelIndex = kPage1,
                      .textColor = stored(0xB3, 0xB3, 0xB3),
                      .value = "F16       F17       F18       F19", .bold = true,
                      .fontName = "Osaka", .fontSize = 12.0f, .initialParent = "PP"}),
        // "(" works in formula mode only; calculator mode is selected at start.
        control(BevelButtonRec{.name = "BB", .index = 23, .left = 229, .top = 233, .width = 45,
                            .height = 34, .tabPanelIndex = kPage1, .tabIndex = 46,
                            .initialParent = "PP", .enabled = false, .caption = "(",
                            .bevelStyle = kKeypadBevel, .fontName = "Osaka", .fontSize = 12.0f,
                            .bold = true})
    );
}

}  // namespace kestrin::records
