/*
 * Hands property rows to a row macro that the including code supplies, so nothing is generated
 * until one is passed in. Control takes two steps: FW_LAYOUT_KINDS calls its argument with a kind
 * and the name of that kind's schema macro, and the argument then invokes the schema with a row
 * macro, as properties.cpp does with FW_KIND_ROWS and FW_ROW. Rows follow one another without
 * separators, so the row macro brings its own comma or semicolon. Defaults that name a constant
 * are fully qualified, so the rows can be expanded in any namespace.
 */
#pragma once
// The record schema of each kind, written once: one row per entry, in record order,
//     X(Name, member, Field, default, Setter)
// the property name as the record spells it, the member that holds it in a typed record, its
// field (the stored form, see fw::layout::field), the value a new record of the kind holds
// unless it says otherwise, and the control's setter that applies it. The property table and
// the orders (properties.cpp), the controls' setters and the program's typed records are all
// expanded from these rows. A name may stand twice in a kind (the canvas's Transparent): the
// rows then differ in their member.

#include "framework/layout/layout.h"

// The rows stay aligned, one entry a row:
// clang-format off

// The run every placed kind has in common.
#define FW_LAYOUT_PLACE(X)                                                        \
    X(Name, name, Text, {}, SetName)                                              \
    X(Index, index, Integer, ::fw::layout::kNoIndex, SetIndex)                    \
    X(Left, left, Integer, 0, SetLeft)                                            \
    X(Top, top, Integer, 0, SetTop)                                               \
    X(Width, width, Integer, 0, SetWidth)                                         \
    X(Height, height, Integer, 0, SetHeight)                                      \
    X(LockLeft, lockLeft, Flag, false, SetLockLeft)                               \
    X(LockTop, lockTop, Flag, false, SetLockTop)                                  \
    X(LockRight, lockRight, Flag, false, SetLockRight)                            \
    X(LockBottom, lockBottom, Flag, false, SetLockBottom)

// The window does not use the common run, so a window record with Name, Index, Left or Top is
// refused as having an unknown name. The 22 rows open with three width and height pairs, the
// minimum before the maximum. The defaults 64 and 32000 agree with each other; MinimumWidth 700
// with MaximumWidth 600 is refused at entry 4, the later of entries 2 and 4. Width itself is not
// compared with these limits when a record is read, only with 0 to 32767.
#define FW_LAYOUT_WINDOW(X)                                                       \
    X(Width, width, Integer, 660, SetWidth)                                       \
    X(Height, height, Integer, 460, SetHeight)                                    \
    X(MinimumWidth, minimumWidth, Integer, 64, SetMinimumWidth)                   \
    X(MinimumHeight, minimumHeight, Integer, 64, SetMinimumHeight)                \
    X(MaximumWidth, maximumWidth, Integer, 32000, SetMaximumWidth)                \
    X(MaximumHeight, maximumHeight, Integer, 32000, SetMaximumHeight)             \
    X(Type, type, Integer, 0, SetType)                                            \
    X(Title, title, Text, {}, SetTitle)                                           \
    X(HasCloseButton, hasCloseButton, Flag, true, SetHasCloseButton)              \
    X(HasMaximizeButton, hasMaximizeButton, Flag, false, SetHasMaximizeButton)    \
    X(HasMinimizeButton, hasMinimizeButton, Flag, false, SetHasMinimizeButton)    \
    X(HasFullScreenButton, hasFullScreenButton, Flag, false, SetHasFullScreenButton) \
    X(Resizeable, resizeable, Flag, true, SetResizeable)                          \
    X(Composite, composite, Flag, false, SetComposite)                            \
    X(MacProcID, macProcID, Integer, 0, SetMacProcID)                             \
    X(FullScreen, fullScreen, Flag, false, SetFullScreen)                         \
    X(DefaultLocation, defaultLocation, Integer, 0, SetDefaultLocation)           \
    X(Visible, visible, Flag, true, SetVisible)                                   \
    X(HasBackgroundColor, hasBackgroundColor, Flag, false, SetHasBackgroundColor) \
    X(BackgroundColor, backgroundColor, Colour, ::fw::layout::kWhite, SetBackgroundColor) \
    X(MenuBarVisible, menuBarVisible, Flag, true, SetMenuBarVisible)              \
    X(LiveResize, liveResize, Flag, false, SetLiveResize)

// TabPanelIndex stands before TabIndex here, the reverse of the group box, and checkOrder()
// refuses them swapped. PanelCount is entry 15 and SelectedPanelIndex entry 17, so apply() sets
// the number of pages before it selects one; keep that order when adding rows. The default count
// of 4 allows selections 0 to 3. The selection goes to SetValue, although the kind has no property
// called Value. TabPanelIndex may reach 64, one more than the highest selection of 63.
#define FW_LAYOUT_PAGE_PANEL(X)                                                   \
    FW_LAYOUT_PLACE(X)                                                            \
    X(TabPanelIndex, tabPanelIndex, Integer, 0, SetTabPanelIndex)                 \
    X(TabIndex, tabIndex, Integer, 0, SetTabIndex)                                \
    X(AllowAutoDeactivate, allowAutoDeactivate, Flag, true, SetAllowAutoDeactivate) \
    X(Enabled, enabled, Flag, true, SetEnabled)                                   \
    X(Tooltip, tooltip, Text, {}, SetHelpTag)                                     \
    X(PanelCount, panelCount, Integer, 4, SetPanelCount)                          \
    X(Transparent, transparent, Flag, false, SetTransparent)                      \
    X(SelectedPanelIndex, selectedPanelIndex, Integer, 0, SetValue)               \
    X(Visible, visible, Flag, true, SetVisible)                                   \
    X(InitialParent, initialParent, Text, {}, SetInitialParent)

// The common run fills entries 0 to 9 and the kind's own rows entries 10 to 25. Bold and Italic
// stand before FontName and Underline after it, which differs from the radio button: entries
// listed in that kind's order fail checkOrder() at entry 19, where Bold is expected and FontName
// found. FontSize is the four-byte Single, limited to 0 to 1000. FontUnit is a Byte and not a
// Flag, so encode() and decode() accept any value from 0 to 255 for it.
#define FW_LAYOUT_GROUP_BOX(X)                                                    \
    FW_LAYOUT_PLACE(X)                                                            \
    X(TabIndex, tabIndex, Integer, 0, SetTabIndex)                                \
    X(TabPanelIndex, tabPanelIndex, Integer, 0, SetTabPanelIndex)                 \
    X(TabStop, tabStop, Flag, true, SetTabStop)                                   \
    X(AllowAutoDeactivate, allowAutoDeactivate, Flag, true, SetAllowAutoDeactivate) \
    X(Caption, caption, Text, {}, SetCaption)                                     \
    X(Enabled, enabled, Flag, true, SetEnabled)                                   \
    X(Tooltip, tooltip, Text, {}, SetHelpTag)                                     \
    X(Transparent, transparent, Flag, false, SetTransparent)                      \
    X(Visible, visible, Flag, true, SetVisible)                                   \
    X(Bold, bold, Flag, false, SetBold)                                           \
    X(Italic, italic, Flag, false, SetItalic)                                     \
    X(FontName, fontName, Text, "System", SetFontName)                            \
    X(Underline, underline, Flag, false, SetUnderline)                            \
    X(FontSize, fontSize, Single, 0.0f, SetFontSize)                              \
    X(FontUnit, fontUnit, Byte, 0, SetFontUnit)                                   \
    X(InitialParent, initialParent, Text, {}, SetInitialParent)

// Value is a Flag here but a Text in the label and the text kinds, which is why a property must be
// looked up by kind and name together. As a Flag, the whole entry takes 7 bytes: the five letters,
// the blank and one byte that must be 0 or 1. The rows match the group box up to Visible at entry
// 18; from there the font's name, size and unit come before the three style flags, and Value is
// added before InitialParent.
#define FW_LAYOUT_RADIO_BUTTON(X)                                                 \
    FW_LAYOUT_PLACE(X)                                                            \
    X(TabIndex, tabIndex, Integer, 0, SetTabIndex)                                \
    X(TabPanelIndex, tabPanelIndex, Integer, 0, SetTabPanelIndex)                 \
    X(TabStop, tabStop, Flag, true, SetTabStop)                                   \
    X(AllowAutoDeactivate, allowAutoDeactivate, Flag, true, SetAllowAutoDeactivate) \
    X(Caption, caption, Text, {}, SetCaption)                                     \
    X(Enabled, enabled, Flag, true, SetEnabled)                                   \
    X(Tooltip, tooltip, Text, {}, SetHelpTag)                                     \
    X(Transparent, transparent, Flag, false, SetTransparent)                      \
    X(Visible, visible, Flag, true, SetVisible)                                   \
    X(FontName, fontName, Text, "System", SetFontName)                            \
    X(FontSize, fontSize, Single, 0.0f, SetFontSize)                              \
    X(FontUnit, fontUnit, Byte, 0, SetFontUnit)                                   \
    X(Bold, bold, Flag, false, SetBold)                                           \
    X(Italic, italic, Flag, false, SetItalic)                                     \
    X(Underline, underline, Flag, false, SetUnderline)                            \
    X(Value, value, Flag, false, SetValue)                                        \
    X(InitialParent, initialParent, Text, {}, SetInitialParent)

// Value holds the label's text and goes to SetText, not to SetValue as in the radio button. A Text
// entry carries a four-byte count, so Value with the text OK takes 12 bytes: six for the name and
// blank, four for the count 2, and two for the letters. An empty text still stores its count of 0.
// In the 32 rows the text and its colour come before the font, so apply() sets the text while the
// font properties of the same record are still to come.
#define FW_LAYOUT_LABEL(X)                                                        \
    FW_LAYOUT_PLACE(X)                                                            \
    X(TabIndex, tabIndex, Integer, 0, SetTabIndex)                                \
    X(TabPanelIndex, tabPanelIndex, Integer, 0, SetTabPanelIndex)                 \
    X(TabStop, tabStop, Flag, true, SetTabStop)                                   \
    X(AllowAutoDeactivate, allowAutoDeactivate, Flag, true, SetAllowAutoDeactivate) \
    X(Enabled, enabled, Flag, true, SetEnabled)                                   \
    X(Tooltip, tooltip, Text, {}, SetHelpTag)                                     \
    X(Multiline, multiline, Flag, false, SetMultiline)                            \
    X(Selectable, selectable, Flag, false, SetSelectable)                         \
    X(TextAlignment, textAlignment, Integer, 0, SetTextAlignment)                 \
    X(TextColor, textColor, Colour, ::fw::layout::kBlack, SetTextColor)           \
    X(Transparent, transparent, Flag, false, SetTransparent)                      \
    X(Value, value, Text, {}, SetText)                                            \
    X(Visible, visible, Flag, true, SetVisible)                                   \
    X(Bold, bold, Flag, false, SetBold)                                           \
    X(Italic, italic, Flag, false, SetItalic)                                     \
    X(FontName, fontName, Text, "System", SetFontName)                            \
    X(Underline, underline, Flag, false, SetUnderline)                            \
    X(FontSize, fontSize, Single, 0.0f, SetFontSize)                              \
    X(FontUnit, fontUnit, Byte, 0, SetFontUnit)                                   \
    X(DataSource, dataSource, Text, {}, SetDataSource)                            \
    X(DataField, dataField, Text, {}, SetDataField)                               \
    X(InitialParent, initialParent, Text, {}, SetInitialParent)

// The one placed kind whose record does not start with the common run: three rows come first, so
// Name is entry 3 and Left entry 5. Code that expects the place at fixed positions would read the
// wrong entries here; look entries up by name. InitialParent also stands in the middle, at entry
// 16 of 40, instead of last. The alignments, styles and deltas have no limits of their own and
// fall under the general range of -32768 to 32767. BackgroundColor starts black, while in the
// window and the text kinds it starts white.
#define FW_LAYOUT_BEVEL_BUTTON(X)                                                 \
    X(AllowAutoDeactivate, allowAutoDeactivate, Flag, true, SetAllowAutoDeactivate) \
    X(Tooltip, tooltip, Text, {}, SetHelpTag)                                     \
    X(Transparent, transparent, Flag, false, SetTransparent)                      \
    FW_LAYOUT_PLACE(X)                                                            \
    X(TabPanelIndex, tabPanelIndex, Integer, 0, SetTabPanelIndex)                 \
    X(TabIndex, tabIndex, Integer, 0, SetTabIndex)                                \
    X(TabStop, tabStop, Flag, true, SetTabStop)                                   \
    X(InitialParent, initialParent, Text, {}, SetInitialParent)                   \
    X(Visible, visible, Flag, true, SetVisible)                                   \
    X(Enabled, enabled, Flag, true, SetEnabled)                                   \
    X(Caption, caption, Text, {}, SetCaption)                                     \
    X(CaptionAlignment, captionAlignment, Integer, 3, SetCaptionAlignment)        \
    X(CaptionPosition, captionPosition, Integer, 1, SetCaptionPosition)           \
    X(CaptionDelta, captionDelta, Integer, 0, SetCaptionDelta)                    \
    X(IconAlignment, iconAlignment, Integer, 0, SetIconAlignment)                 \
    X(IconDeltaX, iconDeltaX, Integer, 0, SetIconDeltaX)                          \
    X(IconDeltaY, iconDeltaY, Integer, 0, SetIconDeltaY)                          \
    X(BevelStyle, bevelStyle, Integer, 0, SetBevelStyle)                          \
    X(MenuStyle, menuStyle, Integer, 0, SetMenuStyle)                             \
    X(HasBackgroundColor, hasBackgroundColor, Flag, false, SetHasBackgroundColor) \
    X(BackgroundColor, backgroundColor, Colour, ::fw::layout::kBlack, SetBackgroundColor) \
    X(TextColor, textColor, Colour, ::fw::layout::kBlack, SetTextColor)           \
    X(Value, value, Flag, false, SetValue)                                        \
    X(ButtonStyle, buttonStyle, Integer, 0, SetButtonStyle)                       \
    X(AllowFocus, allowFocus, Flag, false, SetAllowFocus)                         \
    X(FontName, fontName, Text, "System", SetFontName)                            \
    X(FontSize, fontSize, Single, 0.0f, SetFontSize)                              \
    X(FontUnit, fontUnit, Byte, 0, SetFontUnit)                                   \
    X(Bold, bold, Flag, false, SetBold)                                           \
    X(Italic, italic, Flag, false, SetItalic)                                     \
    X(Underline, underline, Flag, false, SetUnderline)

// There is no TabStop row, so a record that carries one is refused for this kind. BorderThickness
// is a Double and takes eight value bytes: the default 2.0 is stored as seven zero bytes and then
// 40. The reader allows any double from -32767 to 32767, so a negative thickness gets past it, and
// a target that cannot take one has to refuse it in checkEntries(). The two edge colours are
// separate rows with other rows between them, BottomRightColor at entry 14 and TopLeftColor at
// entry 18.
#define FW_LAYOUT_RECTANGLE(X)                                                    \
    FW_LAYOUT_PLACE(X)                                                            \
    X(TabIndex, tabIndex, Integer, 0, SetTabIndex)                                \
    X(TabPanelIndex, tabPanelIndex, Integer, 0, SetTabPanelIndex)                 \
    X(AllowAutoDeactivate, allowAutoDeactivate, Flag, true, SetAllowAutoDeactivate) \
    X(BorderThickness, borderThickness, Double, 2.0, SetBorderThickness)          \
    X(BottomRightColor, bottomRightColor, Colour, ::fw::layout::kBlack, SetBottomRightColor) \
    X(Enabled, enabled, Flag, true, SetEnabled)                                   \
    X(FillColor, fillColor, Colour, ::fw::layout::kWhite, SetFillColor)           \
    X(Tooltip, tooltip, Text, {}, SetHelpTag)                                     \
    X(TopLeftColor, topLeftColor, Colour, ::fw::layout::kBlack, SetTopLeftColor)  \
    X(Transparent, transparent, Flag, false, SetTransparent)                      \
    X(Visible, visible, Flag, true, SetVisible)                                   \
    X(InitialParent, initialParent, Text, {}, SetInitialParent)

// One BorderColor takes the place of the rectangle's two edge colours, and it stands before
// BorderThickness, so the thickness is entry 14 here and entry 13 there. CornerHeight comes before
// CornerWidth, the reverse of Height and Width in the common run, and swapping them fails
// checkOrder() at entry 18. Both corners are Doubles with a default of 16.0. They are not compared
// with the control's own size when a record is read: corners of 16 pass on a rectangle of width 0.
#define FW_LAYOUT_ROUND_RECTANGLE(X)                                              \
    FW_LAYOUT_PLACE(X)                                                            \
    X(TabIndex, tabIndex, Integer, 0, SetTabIndex)                                \
    X(TabPanelIndex, tabPanelIndex, Integer, 0, SetTabPanelIndex)                 \
    X(AllowAutoDeactivate, allowAutoDeactivate, Flag, true, SetAllowAutoDeactivate) \
    X(BorderColor, borderColor, Colour, ::fw::layout::kBlack, SetBorderColor)     \
    X(BorderThickness, borderThickness, Double, 2.0, SetBorderThickness)          \
    X(Enabled, enabled, Flag, true, SetEnabled)                                   \
    X(FillColor, fillColor, Colour, ::fw::layout::kWhite, SetFillColor)           \
    X(Tooltip, tooltip, Text, {}, SetHelpTag)                                     \
    X(CornerHeight, cornerHeight, Double, 16.0, SetCornerHeight)                  \
    X(CornerWidth, cornerWidth, Double, 16.0, SetCornerWidth)                     \
    X(Transparent, transparent, Flag, false, SetTransparent)                      \
    X(Visible, visible, Flag, true, SetVisible)                                   \
    X(InitialParent, initialParent, Text, {}, SetInitialParent)

// The runs that text fields and text areas share, at the start (after the place) and the end.
#define FW_LAYOUT_FIELD_HEAD(X)                                                   \
    X(TabIndex, tabIndex, Integer, 0, SetTabIndex)                                \
    X(TabPanelIndex, tabPanelIndex, Integer, 0, SetTabPanelIndex)                 \
    X(TabStop, tabStop, Flag, true, SetTabStop)                                   \
    X(AllowAutoDeactivate, allowAutoDeactivate, Flag, true, SetAllowAutoDeactivate) \
    X(BackgroundColor, backgroundColor, Colour, ::fw::layout::kWhite, SetBackgroundColor) \
    X(HasBorder, hasBorder, Flag, true, SetHasBorder)                             \
    X(Enabled, enabled, Flag, true, SetEnabled)                                   \
    X(Format, format, Text, {}, SetFormat)                                        \
    X(Tooltip, tooltip, Text, {}, SetHelpTag)

// A change here alters the records of both text kinds at once: these nine rows are entries 32 to
// 40 of a text field and 37 to 45 of a text area. MaximumCharactersAllowed has 24 letters, the
// most encode() accepts, so a longer property name could not be written. With its blank and eight
// value bytes that entry takes 33 bytes. It is one of the two integers whose limit is 2147483647
// instead of 32767; the timer's Period is the other.
#define FW_LAYOUT_FIELD_TAIL(X)                                                   \
    X(AllowTabs, allowTabs, Flag, false, SetAllowTabs)                            \
    X(TextAlignment, textAlignment, Integer, 0, SetTextAlignment)                 \
    X(AllowSpellChecking, allowSpellChecking, Flag, false, SetAllowSpellChecking) \
    X(MaximumCharactersAllowed, maximumCharactersAllowed, Integer, 0, SetMaximumCharactersAllowed) \
    X(ValidationMask, validationMask, Text, {}, SetValidationMask)                \
    X(ReadOnly, readOnly, Flag, false, SetReadOnly)                               \
    X(DataSource, dataSource, Text, {}, SetDataSource)                            \
    X(DataField, dataField, Text, {}, SetDataField)                               \
    X(InitialParent, initialParent, Text, {}, SetInitialParent)

// The 41 rows are the place, the shared head, thirteen rows of the kind's own and the shared tail.
// Value is entry 31, so apply() sets the text before MaximumCharactersAllowed (35), ValidationMask
// (36) and ReadOnly (37) of the same record. A target in which these act on one another can settle
// them in recordApplied(), when all of them are known. Password, at entry 19, is set well before
// the text. Hint and Value are separate Text rows, and either may be empty.
#define FW_LAYOUT_TEXT_FIELD(X)                                                   \
    FW_LAYOUT_PLACE(X)                                                            \
    FW_LAYOUT_FIELD_HEAD(X)                                                       \
    X(Password, password, Flag, false, SetPassword)                               \
    X(TextColor, textColor, Colour, ::fw::layout::kBlack, SetTextColor)           \
    X(Transparent, transparent, Flag, false, SetTransparent)                      \
    X(AllowFocusRing, allowFocusRing, Flag, true, SetAllowFocusRing)              \
    X(Visible, visible, Flag, true, SetVisible)                                   \
    X(FontName, fontName, Text, "System", SetFontName)                            \
    X(FontSize, fontSize, Single, 0.0f, SetFontSize)                              \
    X(FontUnit, fontUnit, Byte, 0, SetFontUnit)                                   \
    X(Bold, bold, Flag, false, SetBold)                                           \
    X(Italic, italic, Flag, false, SetItalic)                                     \
    X(Underline, underline, Flag, false, SetUnderline)                            \
    X(Hint, hint, Text, {}, SetHint)                                              \
    X(Value, value, Text, {}, SetText)                                            \
    FW_LAYOUT_FIELD_TAIL(X)

// The longest schema, with 46 rows. It has no Password and no Hint, so a text field's record
// cannot be applied to a text area even though the first 19 and the last 9 rows agree. Multiline
// starts true, while in the label it starts false. LineHeight and LineSpacing are Doubles, so a
// whole number must be given as a double: an integer 1 has the wrong form and encode() refuses it.
// FontSize and FontUnit stand before Underline here, but after it in the label.
#define FW_LAYOUT_TEXT_AREA(X)                                                    \
    FW_LAYOUT_PLACE(X)                                                            \
    FW_LAYOUT_FIELD_HEAD(X)                                                       \
    X(HideSelection, hideSelection, Flag, true, SetHideSelection)                 \
    X(LineHeight, lineHeight, Double, 0.0, SetLineHeight)                         \
    X(LineSpacing, lineSpacing, Double, 1.0, SetLineSpacing)                      \
    X(Multiline, multiline, Flag, true, SetMultiline)                             \
    X(HasHorizontalScrollbar, hasHorizontalScrollbar, Flag, false, SetHasHorizontalScrollbar) \
    X(HasVerticalScrollbar, hasVerticalScrollbar, Flag, true, SetHasVerticalScrollbar) \
    X(AllowStyledText, allowStyledText, Flag, false, SetAllowStyledText)          \
    X(TextColor, textColor, Colour, ::fw::layout::kBlack, SetTextColor)           \
    X(Transparent, transparent, Flag, false, SetTransparent)                      \
    X(AllowFocusRing, allowFocusRing, Flag, true, SetAllowFocusRing)              \
    X(Visible, visible, Flag, true, SetVisible)                                   \
    X(Bold, bold, Flag, false, SetBold)                                           \
    X(Italic, italic, Flag, false, SetItalic)                                     \
    X(FontName, fontName, Text, "System", SetFontName)                            \
    X(FontSize, fontSize, Single, 0.0f, SetFontSize)                              \
    X(FontUnit, fontUnit, Byte, 0, SetFontUnit)                                   \
    X(Underline, underline, Flag, false, SetUnderline)                            \
    X(Value, value, Text, {}, SetText)                                            \
    FW_LAYOUT_FIELD_TAIL(X)

// Transparent stands twice; both entries are applied, the later one decides.
#define FW_LAYOUT_CANVAS(X)                                                       \
    FW_LAYOUT_PLACE(X)                                                            \
    X(TabIndex, tabIndex, Integer, 0, SetTabIndex)                                \
    X(TabPanelIndex, tabPanelIndex, Integer, 0, SetTabPanelIndex)                 \
    X(TabStop, tabStop, Flag, true, SetTabStop)                                   \
    X(AllowAutoDeactivate, allowAutoDeactivate, Flag, true, SetAllowAutoDeactivate) \
    X(Enabled, enabled, Flag, true, SetEnabled)                                   \
    X(Tooltip, tooltip, Text, {}, SetHelpTag)                                     \
    X(AllowFocusRing, allowFocusRing, Flag, false, SetAllowFocusRing)             \
    X(Visible, visible, Flag, true, SetVisible)                                   \
    X(AllowFocus, allowFocus, Flag, false, SetAllowFocus)                         \
    X(AllowTabs, allowTabs, Flag, false, SetAllowTabs)                            \
    X(Transparent, transparent, Flag, true, SetTransparent)                       \
    X(DoubleBuffer, doubleBuffer, Flag, false, SetDoubleBuffer)                   \
    X(Transparent, transparent2, Flag, true, SetTransparent)                      \
    X(InitialParent, initialParent, Text, {}, SetInitialParent)

// A single Text row and no common run, so the kind has neither Name nor Index and a record with
// either is refused. The source is counted in bytes and may hold line breaks or NULs: 300 bytes
// make a record of 311, with 7 for the name and blank and 4 for the count. In its stored form such
// a record has the length byte 255, so its true byte count must be kept beside it.
#define FW_LAYOUT_SCRIPT_ENGINE(X) X(Source, source, Text, {}, SetSource)

// No common run here either, so a timer has no place and no name in its record. The smallest
// schema with fixed-width values only: RunMode takes 8 + 8 bytes and Period 7 + 8, so a full
// record is always 31 bytes and its stored form 33. RunMode falls under the general range of
// -32768 to 32767, so a target that knows fewer modes has to refuse the others itself. Period may
// be 0 but not negative. RunMode is applied through SetMode and before Period, so the mode is set
// while the new period is still to come.
#define FW_LAYOUT_TIMER(X)                                                        \
    X(RunMode, runMode, Integer, 2, SetMode)                                      \
    X(Period, period, Integer, 0, SetPeriod)

// Every kind with its schema, in the order of fw::layout::Kind.
#define FW_LAYOUT_KINDS(K)                                                        \
    K(Window, FW_LAYOUT_WINDOW)                                                   \
    K(PagePanel, FW_LAYOUT_PAGE_PANEL)                                            \
    K(GroupBox, FW_LAYOUT_GROUP_BOX)                                              \
    K(RadioButton, FW_LAYOUT_RADIO_BUTTON)                                        \
    K(Label, FW_LAYOUT_LABEL)                                                     \
    K(BevelButton, FW_LAYOUT_BEVEL_BUTTON)                                        \
    K(Rectangle, FW_LAYOUT_RECTANGLE)                                             \
    K(RoundRectangle, FW_LAYOUT_ROUND_RECTANGLE)                                  \
    K(TextField, FW_LAYOUT_TEXT_FIELD)                                            \
    K(TextArea, FW_LAYOUT_TEXT_AREA)                                              \
    K(Canvas, FW_LAYOUT_CANVAS)                                                   \
    K(ScriptEngine, FW_LAYOUT_SCRIPT_ENGINE)                                      \
    K(Timer, FW_LAYOUT_TIMER)
