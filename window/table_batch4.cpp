// Fifth creation batch (controls 121-150): the rest of the calculator keypad and function
// keys, the page-3 key-name label and file fields with their captions, the last page-2 keys,
// the page titles, the memo's picture strip and the page-2 captions.

#include "window/records.h"

// Each record keeps its entries packed, in record order:
// clang-format off

namespace kestrin::records {

// Designated initialisers must follow the member order of the record, and that order differs
// between kinds: a BevelButtonRec takes tabPanelIndex before tabIndex and bold after the font,
// while a LabelRec takes tabIndex first and bold before the font. Copying a line from one kind to
// another therefore needs reordering. Members left out keep the schema's default. The tab order
// does not follow the list: SBB 3 comes late but has tabIndex 49, between BB 29 with 48 and SBB 7
// with 50. The picture name given with CV 0 must be a key of the table in pictureNamed, or
// construction throws.
Batch buildBatch4() {
    // batchOf appends its arguments in written order. As this is a call and not a braced list, no
    // comma may follow the last control. Keypad keys are 45 wide and touch, hence the lefts 274,
    // 319 and 364; insert keys are 60 wide with gaps of 2, hence 109, 171, 233 and 295. CV 0 ends
    // at 36 + 20 = 56, exactly where the memo EF0 of the previous batch begins, with the same left
    // and width, so the two must move together. The fields EF4, EF5 and EF6 are 42 points apart,
    // at 288, 330 and 372, each with its caption directly above.
    return batchOf(
        // Page 1: keypad keys in the Rnd/e row and function keys of the grid's right column
        // and bottom row. SBB 11, 15 and 19 stand one point below their rows.
        control(BevelButtonRec{.tooltip = "0 ~1の乱数を入力", .name = "BB", .index = 28, .left = 274,
                            .top = 198, .width = 45, .height = 35, .tabPanelIndex = kPage1,
                            .tabIndex = 47, .initialParent = "PP", .caption = "Rnd",
                            .bevelStyle = kKeypadBevel, .fontName = "Osaka", .fontSize = 12.0f,
                            .bold = true}),
        // The digits of e are 2.718.
        control(BevelButtonRec{.tooltip = "e(2.718...)を入力", .name = "BB", .index = 29, .left = 319,
                            .top = 198, .width = 45, .height = 35, .tabPanelIndex = kPage1,
                            .tabIndex = 48, .initialParent = "PP", .caption = "e",
                            .bevelStyle = kKeypadBevel, .fontName = "Osaka", .fontSize = 14.0f,
                            .bold = true}),
        control(BevelButtonRec{.tooltip = "y乗根", .name = "SBB", .index = 7, .left = 364, .top = 296,
                            .width = 45, .height = 27, .tabPanelIndex = kPage1, .tabIndex = 50,
                            .initialParent = "PP", .caption = "y√X", .bevelStyle = kKeypadBevel,
                            .fontName = "Osaka", .fontSize = 11.0f, .bold = true}),
        control(BevelButtonRec{.tooltip = "yの対数", .name = "SBB", .index = 11, .left = 364,
                            .top = 324, .width = 45, .height = 27, .tabPanelIndex = kPage1,
                            .tabIndex = 52, .initialParent = "PP", .caption = "LogyX",
                            .bevelStyle = kKeypadBevel, .fontName = "Osaka", .fontSize = 11.0f,
                            .bold = true}),
        control(BevelButtonRec{.tooltip = "商", .name = "SBB", .index = 15, .left = 364, .top = 351,
                            .width = 45, .height = 27, .tabPanelIndex = kPage1, .tabIndex = 53,
                            .initialParent = "PP", .caption = "X \\ Y", .bevelStyle = kKeypadBevel,
                            .fontName = "Osaka", .fontSize = 11.0f, .bold = true}),
        control(BevelButtonRec{.name = "BB", .index = 30, .left = 364, .top = 233, .width = 45,
                            .height = 34, .tabPanelIndex = kPage1, .tabIndex = 54,
                            .initialParent = "PP", .caption = "Del", .bevelStyle = kKeypadBevel,
                            .fontName = "Osaka", .fontSize = 12.0f, .bold = true}),
        control(BevelButtonRec{.tooltip = "アークサイン", .name = "SBB", .index = 19, .left = 364,
                            .top = 378, .width = 45, .height = 27, .tabPanelIndex = kPage1,
                            .tabIndex = 55, .initialParent = "PP", .caption = "Sin-1X",
                            .bevelStyle = kKeypadBevel, .fontName = "Osaka", .fontSize = 11.0f,
                            .bold = true}),
        // The leading blank of this tooltip is stored so.
        control(BevelButtonRec{.tooltip = " サンイン", .name = "SBB", .index = 16, .left = 229,
                            .top = 377, .width = 45, .height = 27, .tabPanelIndex = kPage1,
                            .tabIndex = 56, .initialParent = "PP", .caption = "SinX",
                            .bevelStyle = kKeypadBevel, .fontName = "Osaka", .fontSize = 11.0f,
                            .bold = true}),
        control(BevelButtonRec{.tooltip = "コサイン", .name = "SBB", .index = 17, .left = 274,
                            .top = 377, .width = 45, .height = 27, .tabPanelIndex = kPage1,
                            .tabIndex = 57, .initialParent = "PP", .caption = "CosX",
                            .bevelStyle = kKeypadBevel, .fontName = "Osaka", .fontSize = 11.0f,
                            .bold = true}),
        control(BevelButtonRec{.tooltip = "タンジェント", .name = "SBB", .index = 18, .left = 319,
                            .top = 377, .width = 45, .height = 27, .tabPanelIndex = kPage1,
                            .tabIndex = 58, .initialParent = "PP", .caption = "TanX",
                            .bevelStyle = kKeypadBevel, .fontName = "Osaka", .fontSize = 11.0f,
                            .bold = true}),

        // Page 3: key-name label of the key-code monitor, then the file fields with their
        // captions. The fields are read-only and disabled until page 3 is shown.
        control(LabelRec{.name = "ST1", .index = 5, .left = 246, .top = 130, .width = 75,
                      .height = 24, .tabIndex = 20, .tabPanelIndex = kPage3, .textAlignment = 2,
                      .textColor = stored(0xFE, 0x02, 0xFB), .bold = true, .fontName = "Osaka",
                      .fontSize = 18.0f, .initialParent = "PP"}),
        control(TextFieldRec{.name = "EF4", .left = 55, .top = 288, .width = 80, .height = 22,
                          .tabIndex = 21, .tabPanelIndex = kPage3,
                          .backgroundColor = stored(0xE6, 0xE6, 0xE6), .hasBorder = false,
                          .enabled = false, .textColor = stored(0x33, 0x33, 0x33),
                          .allowFocusRing = false, .fontName = "Osaka", .fontSize = 12.0f,
                          .bold = true, .textAlignment = 2, .readOnly = true,
                          .initialParent = "PP"}),
        control(TextFieldRec{.name = "EF5", .left = 55, .top = 330, .width = 80, .height = 22,
                          .tabIndex = 22, .tabPanelIndex = kPage3,
                          .backgroundColor = stored(0xE6, 0xE6, 0xE6), .hasBorder = false,
                          .enabled = false, .textColor = stored(0x33, 0x33, 0x33),
                          .allowFocusRing = false, .fontName = "Osaka", .fontSize = 12.0f,
                          .bold = true, .textAlignment = 2, .readOnly = true,
                          .initialParent = "PP"}),
        control(LabelRec{.name = "ST1", .index = 6, .left = 68, .top = 269, .width = 60,
                      .height = 20, .tabIndex = 23, .tabPanelIndex = kPage3,
                      .textColor = stored(0xB3, 0xB3, 0xB3), .value = "FileName",
                      .fontName = "Osaka", .fontSize = 12.0f, .initialParent = "PP"}),
        control(LabelRec{.name = "ST1", .index = 8, .left = 68, .top = 311, .width = 50,
                      .height = 20, .tabIndex = 24, .tabPanelIndex = kPage3,
                      .textColor = stored(0xB3, 0xB3, 0xB3), .value = "Creator",
                      .fontName = "Osaka", .fontSize = 12.0f, .initialParent = "PP"}),
        control(LabelRec{.name = "ST1", .index = 9, .left = 68, .top = 352, .width = 50,
                      .height = 20, .tabIndex = 26, .tabPanelIndex = kPage3,
                      .textColor = stored(0xB3, 0xB3, 0xB3), .value = "Type", .fontName = "Osaka",
                      .fontSize = 12.0f, .initialParent = "PP"}),
        control(TextFieldRec{.name = "EF6", .left = 55, .top = 372, .width = 80, .height = 22,
                          .tabIndex = 27, .tabPanelIndex = kPage3,
                          .backgroundColor = stored(0xE6, 0xE6, 0xE6), .hasBorder = false,
                          .enabled = false, .textColor = stored(0x33, 0x33, 0x33),
                          .allowFocusRing = false, .fontName = "Osaka", .fontSize = 12.0f,
                          .bold = true, .textAlignment = 2, .readOnly = true,
                          .initialParent = "PP"}),

        // Page 2: the last radix key and the random-number key of the insert grid's top row.
        control(BevelButtonRec{.name = "FBB", .index = 25, .left = 233, .top = 189, .width = 60,
                            .height = 24, .tabPanelIndex = kPage2, .tabIndex = 53,
                            .initialParent = "PP", .caption = "&&b", .bevelStyle = kInsertBevel}),
        control(BevelButtonRec{.name = "FBB", .index = 26, .left = 295, .top = 189, .width = 60,
                            .height = 24, .tabPanelIndex = kPage2, .tabIndex = 54,
                            .initialParent = "PP", .caption = "Rnd", .bevelStyle = kInsertBevel}),

        // Page titles of pages 2 and 3.
        control(LabelRec{.name = "ST1", .index = 2, .left = 180, .top = 40, .width = 300,
                      .height = 20, .tabIndex = 55, .tabPanelIndex = kPage2, .textAlignment = 2,
                      .textColor = stored(0xFE, 0xFE, 0xFF), .value = "関数計算機", .bold = true,
                      .fontName = "Osaka", .fontSize = 16.0f, .initialParent = "PP"}),
        control(LabelRec{.name = "ST1", .index = 10, .left = 210, .top = 40, .width = 239,
                      .height = 20, .tabIndex = 28, .tabPanelIndex = kPage3, .textAlignment = 2,
                      .textColor = stored(0x66, 0xFF, 0xFF), .value = "バイナリ計算機", .bold = true,
                      .fontName = "Osaka", .fontSize = 16.0f, .initialParent = "PP"}),

        // Page 1: the strip above the memo; its picture is set before the record.
        control(CanvasRec{.name = "CV", .index = 0, .left = 23, .top = 36, .width = 190,
                       .height = 20, .tabIndex = 60, .tabPanelIndex = kPage1,
                       .allowFocusRing = true, .initialParent = "PP"}, "note"),
        control(BevelButtonRec{.tooltip = "底と指数", .name = "SBB", .index = 3, .left = 364,
                            .top = 269, .width = 45, .height = 27, .tabPanelIndex = kPage1,
                            .tabIndex = 49, .initialParent = "PP", .caption = "XY",
                            .bevelStyle = kKeypadBevel, .fontName = "Osaka", .fontSize = 11.0f,
                            .bold = true}),

        // Page 2: "^" of the narrow row above the keypad, then the text-function keys of
        // the insert grid's last row (index 51 is skipped there).
        control(BevelButtonRec{.name = "FBB", .index = 51, .left = 446, .top = 189, .width = 39,
                            .height = 35, .tabPanelIndex = kPage2, .tabIndex = 56,
                            .initialParent = "PP", .caption = "^", .bevelStyle = kKeypadBevel}),
        control(BevelButtonRec{.name = "FBB", .index = 52, .left = 109, .top = 377, .width = 60,
                            .height = 24, .tabPanelIndex = kPage2, .tabIndex = 57,
                            .initialParent = "PP", .caption = "Asc()", .bevelStyle = kInsertBevel,
                            .fontSize = 12.0f}),
        control(BevelButtonRec{.name = "FBB", .index = 53, .left = 171, .top = 377, .width = 60,
                            .height = 24, .tabPanelIndex = kPage2, .tabIndex = 58,
                            .initialParent = "PP", .caption = "Chr()", .bevelStyle = kInsertBevel}),
        control(BevelButtonRec{.name = "FBB", .index = 54, .left = 233, .top = 377, .width = 60,
                            .height = 24, .tabPanelIndex = kPage2, .tabIndex = 59,
                            .initialParent = "PP", .caption = "Format()",
                            .bevelStyle = kInsertBevel}),
        control(BevelButtonRec{.name = "FBB", .index = 55, .left = 295, .top = 377, .width = 60,
                            .height = 24, .tabPanelIndex = kPage2, .tabIndex = 60,
                            .initialParent = "PP", .caption = "Mid()", .bevelStyle = kInsertBevel}),

        // Page 2: captions of the result row and of the expression field.
        control(LabelRec{.name = "ST1", .index = 11, .left = 131, .top = 130, .width = 40,
                      .height = 32, .tabIndex = 61, .tabPanelIndex = kPage2,
                      .textColor = stored(0xCC, 0xCC, 0xCC), .value = "結果", .bold = true,
                      .fontName = "Osaka", .fontSize = 18.0f, .initialParent = "PP"}),
        control(LabelRec{.name = "ST1", .index = 12, .left = 27, .top = 76, .width = 28,
                      .height = 32, .tabIndex = 62, .tabPanelIndex = kPage2, .textAlignment = 2,
                      .textColor = stored(0xB3, 0xB3, 0xB3), .value = "式", .bold = true,
                      .fontName = "Osaka", .fontSize = 18.0f, .initialParent = "PP"})
    );
}

}  // namespace kestrin::records
