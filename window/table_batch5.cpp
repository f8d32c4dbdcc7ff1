/*
 * Builds a fixed table of control records, with no input, branch or state of its own. The
 * control() calls each wrap one record, and batchOf gathers the results in the order written. That
 * order is the order of creation and so also of stacking, with later controls drawn over earlier
 * ones, while tabIndex sets the keyboard order separately. Records refer to each other by text
 * alone: a child names its parent in initialParent, and members of a group share a name and differ
 * by index. A misspelt name therefore still compiles.
 */
#include "window/records.h"

// Each record keeps its entries packed, in record order:
// clang-format off

// Controls 151-180: the expression field, the encoding page, the angle-mode label, the
// calculator display with its frame, the memo clear key, the page arrows, the rulers, the
// script engine and the key-highlight timer.
namespace kestrin::records {

namespace {

// Used by the two operator labels of the display, the ones that start as "+" and "=". Each of
// these shared colours spells out four bytes with the last one zero, whereas a colour needed once
// in this batch is written in place through stored(), which takes three. It is FE FE FF rather
// than pure white, so a search for FF FF FF will not find it.
constexpr Colour kDisplayText{{0xFE, 0xFE, 0xFF, 0x00}};
// Shared by the "M :" caption and the memory text to its right, so that the two read as one line.
// They are separate labels: the caption spans x 240 to 260 and the text starts at 268, both at top
// 41 with height 16. Change their position or font size together.
constexpr Colour kMemory{{0xFF, 0xCC, 0x66, 0x00}};
// Colours the two column headings of the encoding page and the 変換 heading on kPage3, so a change
// here shows on two pages. The title of the encoding page does not use it and sets its own colour
// in place.
constexpr Colour kGrey{{0xB3, 0xB3, 0xB3, 0x00}};
// Plays two opposite roles: it is the text colour of EF1, on a red background, but the background
// colour of both EnCordText fields, which leave their text colour at the record's default.
// Darkening it to suit the encoding fields would also make the expression text harder to read
// against the red.
constexpr Colour kFieldGrey{{0xE6, 0xE6, 0xE6, 0x00}};

}  // namespace

// Designated initialisers must follow the order in which each record type declares its fields, or
// the code does not compile. The order differs by type: a bevel button puts tabPanelIndex before
// tabIndex, a text field the reverse. Fields left out take the record's defaults. A control is
// identified by name and index together, so ST1 with index 13 and ST with index 13 are two
// different labels, and neither is ST with index 1. The parent "RR$0" means member 0 of RR, which
// has to come earlier in the list than the eight labels naming it.
Batch buildBatch5() {
    // Positions share one origin even for nested labels: the frame covers x 225 to 645 and y 36 to
    // 156, and the first display line, at 238, 58, falls inside it without any offset. Moving the
    // frame therefore means editing its labels too. The X, Y, Z column is one multiline label
    // split by carriage returns, spanning y 58 to 143 to match rows at 58, 85 and 114, so moving a
    // single row breaks the match. Ruler1 ends at 17 + 425 = 442, exactly where Ruler0 begins. The
    // arrows leave x 560 to 579 free for the page number.
    return batchOf(
        // The expression field sits on its red frame without a border of its own; page
        // activation enables it.
        control(TextFieldRec{.name = "EF1", .left = 63, .top = 81, .width = 560, .height = 30,
                          .tabIndex = 49, .tabPanelIndex = kPage2,
                          .backgroundColor = stored(0xFE, 0x00, 0x00), .hasBorder = false,
                          .enabled = false, .textColor = kFieldGrey, .allowFocusRing = false,
                          .fontName = "Osaka", .fontSize = 18, .bold = true,
                          .initialParent = "PP"}),
        control(TextFieldRec{.name = "EnCordText", .index = 0, .left = 56, .top = 77, .width = 575,
                          .height = 70, .lockLeft = true, .lockTop = true, .tabPanelIndex = kPage4,
                          .backgroundColor = kFieldGrey, .fontSize = 14, .initialParent = "PP"}),
        control(TextFieldRec{.name = "EnCordText", .index = 1, .left = 56, .top = 202, .width = 575,
                          .height = 70, .lockLeft = true, .lockTop = true, .tabIndex = 1,
                          .tabPanelIndex = kPage4, .backgroundColor = kFieldGrey,
                          .initialParent = "PP"}),
        control(LabelRec{.name = "ST", .index = 16, .left = 246, .top = 40, .width = 175,
                      .height = 30, .tabIndex = 2, .tabPanelIndex = kPage4, .textAlignment = 2,
                      .textColor = stored(0x66, 0xFF, 0xFF), .value = "エンコード計算機", .bold = true,
                      .fontName = "Osaka", .fontSize = 16, .initialParent = "PP"}),
        // Member 1 is created before member 0.
        control(BevelButtonRec{.name = "EnCordBB", .index = 1, .left = 93, .top = 360, .width = 200,
                            .height = 29, .lockLeft = true, .lockTop = true,
                            .tabPanelIndex = kPage4, .tabIndex = 3, .initialParent = "PP",
                            .caption = "Encord URL (夢) ↑", .allowFocus = true}),
        control(BevelButtonRec{.name = "EnCordBB", .index = 0, .left = 93, .top = 320, .width = 200,
                            .height = 29, .lockLeft = true, .lockTop = true,
                            .tabPanelIndex = kPage4, .tabIndex = 4, .initialParent = "PP",
                            .caption = "Decord URL (%E5%A4%A2) ↓", .allowFocus = true}),
        control(CanvasRec{.name = "Canvas1", .left = 317, .top = 152, .width = 48, .height = 48,
                       .lockLeft = true, .lockTop = true, .tabIndex = 5, .tabPanelIndex = kPage4,
                       .allowFocusRing = true, .initialParent = "PP"},
             "Translate"),
        control(BevelButtonRec{.name = "UniCordBB", .index = 0, .left = 380, .top = 320,
                            .width = 200, .height = 29, .lockLeft = true, .lockTop = true,
                            .tabPanelIndex = kPage4, .tabIndex = 6, .initialParent = "PP",
                            .caption = "文字列 (愛) ↓", .allowFocus = true}),
        control(BevelButtonRec{.name = "UniCordBB", .index = 1, .left = 380, .top = 360,
                            .width = 200, .height = 29, .lockLeft = true, .lockTop = true,
                            .tabPanelIndex = kPage4, .tabIndex = 7, .initialParent = "PP",
                            .caption = "ユニコード列 (E6849B) ↑", .allowFocus = true}),
        control(LabelRec{.name = "ST", .index = 17, .left = 103, .top = 285, .width = 175,
                      .height = 26, .tabIndex = 8, .tabPanelIndex = kPage4, .textAlignment = 2,
                      .textColor = kGrey, .value = "URLエンコード", .bold = true, .fontName = "Osaka",
                      .fontSize = 14, .initialParent = "PP"}),
        control(LabelRec{.name = "ST", .index = 18, .left = 386, .top = 285, .width = 175,
                      .height = 26, .tabIndex = 9, .tabPanelIndex = kPage4, .textAlignment = 2,
                      .textColor = kGrey, .value = "ユニコードに変換", .bold = true, .fontName = "Osaka",
                      .fontSize = 14, .initialParent = "PP"}),
        // The angle mode starts in degrees.
        control(LabelRec{.name = "ST", .index = 12, .left = 218, .top = 179, .width = 60,
                      .height = 16, .tabIndex = 63, .tabPanelIndex = kPage1, .multiline = true,
                      .textAlignment = 2, .textColor = stored(0xFE, 0x02, 0xFB), .value = "( 度 )",
                      .bold = true, .fontName = "Osaka", .fontSize = 12, .initialParent = "PP"}),
        control(LabelRec{.name = "ST1", .index = 13, .left = 28, .top = 162, .width = 60,
                      .height = 25, .tabIndex = 29, .tabPanelIndex = kPage3, .textAlignment = 2,
                      .textColor = kGrey, .value = "変換", .bold = true, .fontName = "Osaka",
                      .fontSize = 14, .initialParent = "PP"}),

        // The display frame comes directly before the labels it holds, so they draw above it.
        control(RoundRectangleRec{.name = "RR", .index = 0, .left = 225, .top = 36, .width = 420,
                               .height = 120, .tabIndex = 1, .tabPanelIndex = kPage1,
                               .borderColor = stored(0x99, 0x99, 0x99),
                               .fillColor = stored(0xFF, 0x00, 0x00), .initialParent = "PP"}),
        // The display texts stand only until the window's Open event resets the calculator.
        control(LabelRec{.name = "ST", .index = 0, .left = 238, .top = 58, .width = 380,
                      .height = 24, .tabPanelIndex = kPage1, .textAlignment = 3,
                      .textColor = stored(0xFF, 0xFF, 0x00), .value = "number0", .bold = true,
                      .fontName = "Osaka", .fontSize = 22, .initialParent = "RR$0"}),
        control(LabelRec{.name = "ST", .index = 1, .left = 289, .top = 85, .width = 330,
                      .height = 24, .tabIndex = 1, .tabPanelIndex = kPage1, .textAlignment = 3,
                      .textColor = stored(0x00, 0xFF, 0xFF), .value = "number1",
                      .fontName = "Osaka", .fontSize = 22, .initialParent = "RR$0"}),
        control(LabelRec{.name = "ST", .index = 2, .left = 289, .top = 114, .width = 330,
                      .height = 30, .tabIndex = 2, .tabPanelIndex = kPage1,
                      .tooltip = "計算結果、クリップボードにコピーされます。", .textAlignment = 3,
                      .textColor = stored(0xFF, 0x00, 0xFF), .value = "number2", .bold = true,
                      .fontName = "Osaka", .fontSize = 26, .initialParent = "RR$0"}),
        control(LabelRec{.name = "ST", .index = 3, .left = 268, .top = 41, .width = 330,
                      .height = 16, .tabIndex = 3, .tabPanelIndex = kPage1, .textColor = kMemory,
                      .value = "number3", .bold = true, .fontName = "Osaka", .fontSize = 12,
                      .initialParent = "RR$0"}),
        control(LabelRec{.name = "ST", .index = 4, .left = 230, .top = 86, .width = 50,
                      .height = 24, .tabIndex = 4, .tabPanelIndex = kPage1, .textAlignment = 3,
                      .textColor = kDisplayText, .value = "+", .fontName = "Osaka", .fontSize = 18,
                      .initialParent = "RR$0"}),
        control(LabelRec{.name = "ST", .index = 5, .left = 230, .top = 115, .width = 50,
                      .height = 24, .tabIndex = 5, .tabPanelIndex = kPage1, .textAlignment = 3,
                      .textColor = kDisplayText, .value = "=", .fontName = "Osaka", .fontSize = 18,
                      .initialParent = "RR$0"}),
        control(LabelRec{.name = "ST", .index = 6, .left = 240, .top = 41, .width = 20,
                      .height = 16, .tabIndex = 6, .tabPanelIndex = kPage1, .textAlignment = 3,
                      .textColor = kMemory, .value = "M :", .bold = true, .fontName = "Osaka",
                      .fontSize = 12, .initialParent = "RR$0"}),
        // Row names beside the three display lines, one per line.
        control(LabelRec{.name = "ST", .index = 13, .left = 625, .top = 58, .width = 16,
                      .height = 85, .tabIndex = 8, .tabPanelIndex = kPage1, .multiline = true,
                      .textColor = stored(0x80, 0x3F, 0x07), .value = "X\rY\rZ",
                      .fontName = "Osaka", .fontSize = 22, .initialParent = "RR$0"}),

        control(BevelButtonRec{.name = "DeletePB", .left = 128, .top = 398, .width = 80,
                            .height = 16, .lockLeft = true, .lockTop = true,
                            .tabPanelIndex = kPage1, .tabIndex = 64, .initialParent = "PP",
                            .caption = "メモ消去", .captionPosition = 0,
                            .textColor = stored(0x4C, 0x4C, 0x4C), .fontSize = 12, .bold = true}),
        // The page arrows stand on the window below the page panel, shown on every page.
        control(BevelButtonRec{.tooltip = "項目変更", .name = "PBB", .index = 0, .left = 539,
                            .top = 420, .width = 21, .height = 16, .tabIndex = 1, .caption = "←",
                            .bevelStyle = 2, .fontName = "Osaka", .fontSize = 12, .bold = true}),
        control(BevelButtonRec{.tooltip = "項目変更", .name = "PBB", .index = 1, .left = 579,
                            .top = 420, .width = 21, .height = 16, .tabIndex = 2, .caption = "→",
                            .bevelStyle = 2, .fontName = "Osaka", .fontSize = 12, .bold = true}),
        control(CanvasRec{.name = "RCV", .index = 0, .left = 18, .top = 442, .width = 623,
                       .height = 18, .tabIndex = 3},
             "Ruler0"),
        control(CanvasRec{.name = "RCV", .index = 1, .top = 17, .width = 18, .height = 425,
                       .tabIndex = 4},
             "Ruler1"),
        // A spare caption that lies wholly left of the window and is never seen.
        control(LabelRec{.name = "ST1", .index = 7, .left = -224, .top = 382, .width = 50,
                      .height = 25, .tabIndex = 7, .value = "Creator", .fontName = "Osaka",
                      .fontSize = 14}),
        // The expression calculator sets the source before each run.
        control("XJS", ScriptEngineRec{}),
        control("TM0", TimerRec{.period = 100})
    );
}

}  // namespace kestrin::records
