#pragma once
// Text field (one line) and text area (several lines). Texts, selections and positions are
// counted in characters (code points), whatever the widget counts.

#include "framework/controls/control.h"
#include "framework/controls/event.h"
#include "framework/controls/field_text.h"
#include "framework/services/application.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QString;

namespace fw {

class LineSource;
class LineView;
class TextLines;

// What the two kinds share.
class TextEditBase : public RectControl {
public:
    const layout::Colour& BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const layout::Colour& v);
    const layout::Colour& TextColor() const { return textColor_; }
    void SetTextColor(const layout::Colour& v);
    bool HasBorder() const { return hasBorder_; }
    void SetHasBorder(bool v);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v);
    // 0 left, 2 centred, 3 right.
    std::int64_t TextAlignment() const { return textAlignment_; }
    void SetTextAlignment(std::int64_t v);
    bool AllowTabs() const { return allowTabs_; }
    void SetAllowTabs(bool v);
    // 0: no limit.
    std::int64_t MaximumCharactersAllowed() const { return maxChars_; }
    void SetMaximumCharactersAllowed(std::int64_t v);
    bool AllowFocusRing() const { return allowFocusRing_; }
    void SetAllowFocusRing(bool v) { allowFocusRing_ = v; }
    bool AllowSpellChecking() const { return allowSpellChecking_; }
    void SetAllowSpellChecking(bool v) { allowSpellChecking_ = v; }
    const std::string& Format() const { return format_; }
    void SetFormat(const std::string& v) { format_ = v; }
    const std::string& ValidationMask() const { return validationMask_; }
    void SetValidationMask(const std::string& v) { validationMask_ = v; }
    const std::string& DataSource() const { return dataSource_; }
    void SetDataSource(const std::string& v) { dataSource_ = v; }
    const std::string& DataField() const { return dataField_; }
    void SetDataField(const std::string& v) { dataField_ = v; }

    virtual const std::string& Text() const = 0;
    virtual void SetText(const std::string& v) = 0;

protected:
    TextEditBase(QWidget* view, std::int64_t index) : RectControl(view, index) {}
    void applyColours();
    virtual void applyReadOnly() = 0;
    virtual void applyAlignment() = 0;
    virtual void applyBorder() = 0;
    virtual void applyTabs() {}
    virtual void applyMaxChars() {}

private:
    layout::Colour backgroundColor_{{0xFF, 0xFF, 0xFF, 0}}, textColor_{};
    bool hasBorder_ = true, readOnly_ = false, allowTabs_ = false, allowFocusRing_ = true,
         allowSpellChecking_ = false;
    std::int64_t textAlignment_ = 0, maxChars_ = 0;
    std::string format_, validationMask_, dataSource_, dataField_;
};

class TextField : public TextEditBase {
public:
    static constexpr const char* kKind = "TextField";
    // The longest text a field without a limit of its own takes from the user: a paste or
    // typing that would leave it longer is refused whole, with a message. The view holds only
    // the stretch around the caret (field_text.h), so the length costs a keystroke little;
    // the bound keeps what one paste can make of memory in reason. A longer text set by the
    // program stays whole and takes every edit that does not lengthen it.
    static constexpr int kLongestEntry = 1'000'000;
    explicit TextField(std::int64_t index = layout::kNoIndex);
    ~TextField() override;

    const std::string& Text() const override { return text_.text(); }
    // Raises TextChange when the text changes; the caret goes to the end.
    void SetText(const std::string& v) override;
    // The caret, or the start of the selection (0 before the first character).
    std::int64_t SelStart() const { return std::min(anchor_, caret_); }
    // Moves the caret there, with nothing selected.
    void SetSelStart(std::int64_t v);
    std::int64_t SelLength() const { return std::abs(anchor_ - caret_); }
    // Selects that many characters from SelStart.
    void SetSelLength(std::int64_t v);
    std::string SelText() const;
    // Replaces the selection (or inserts at the caret); the caret ends after the new text.
    void SetSelText(const std::string& v);
    bool Password() const { return password_; }
    void SetPassword(bool v);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& v);

    // The typed key before it reaches the field; true swallows it.
    Event<bool, TextField&, const std::string&> KeyDown;
    Event<void, TextField&> GotFocus;
    Event<void, TextField&> LostFocus;
    Event<void, TextField&> TextChange;

    layout::Kind layoutKind() const override { return layout::Kind::TextField; }
    const char* kindName() const override { return kKind; }

protected:
    bool setKindProperty(std::string_view name, const layout::Value& value) override;
    void applyReadOnly() override;
    void applyAlignment() override;
    void applyBorder() override;

private:
    friend class FieldEdit;
    friend class EntryLimit;
    void fromView();
    void syncSelection();
    void setSelection(std::int64_t anchor, std::int64_t caret);
    void showStretch();
    void followCaret();
    std::string fitted(const std::string& v, std::int64_t kept) const;
    void replaceSelection(const std::string& with);
    std::int64_t limit() const;
    bool fits(std::int64_t after) const;
    std::int64_t selectedBeside() const;
    bool takes(const QString& stretch) const;
    bool takeKey(QKeyEvent* k);
    bool paste(const QString& pasted);
    bool pasteSelection();
    bool runEditCommand(EditCommand command);
    QLineEdit* edit_;
    class EntryLimit* limit_;
    detail::FieldText text_;
    std::string hint_;
    // The selection runs from the anchor to the caret; the caret always lies in the stretch.
    std::int64_t anchor_ = 0, caret_ = 0;
    bool password_ = false, pushing_ = false;
};

class TextArea : public TextEditBase {
public:
    static constexpr const char* kKind = "TextArea";
    explicit TextArea(std::int64_t index = layout::kNoIndex);
    ~TextArea() override;

    // A carriage return is a line break; a line break typed by the user reads back as one.
    const std::string& Text() const override;
    // Raises TextChange when the text changes.
    void SetText(const std::string& v) override;
    void AppendText(const std::string& v);
    // Shows the lines of source in place of a text of its own, drawing only those in view, so
    // that a source of any length shows at once; read-only. Text() is made from the source
    // only when it is asked for. SetText leaves this mode. (With the view, lineview.cpp.)
    void SetLineSource(std::shared_ptr<LineSource> source);
    // Keeps the area's own text as lines shown that way, read-only, wrapped as the area wraps:
    // the text then costs its bytes and sixteen more a line however long it grows, and an append
    // touches only what it adds. SetText and AppendText keep this mode; line breaks read back as
    // carriage returns.
    void HoldTextAsLines();
    // The first line shown (0 the first); past the end shows the last lines, and keeps
    // showing them as the area grows until the user scrolls.
    std::int64_t ScrollPosition() const { return scrollPosition_; }
    void SetScrollPosition(std::int64_t line);
    std::int64_t SelStart() const { return selStart_; }
    void SetSelStart(std::int64_t v);
    std::int64_t SelLength() const { return selLength_; }
    void SetSelLength(std::int64_t v);
    std::string SelText() const;
    void SetSelText(const std::string& v);
    bool Multiline() const { return multiline_; }
    void SetMultiline(bool v);
    bool HasHorizontalScrollbar() const { return hScroll_; }
    void SetHasHorizontalScrollbar(bool v);
    bool HasVerticalScrollbar() const { return vScroll_; }
    void SetHasVerticalScrollbar(bool v);
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool v) { hideSelection_ = v; }
    bool AllowStyledText() const { return allowStyledText_; }
    void SetAllowStyledText(bool v) { allowStyledText_ = v; }
    double LineHeight() const { return lineHeight_; }
    void SetLineHeight(double v) { lineHeight_ = v; }
    double LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(double v) { lineSpacing_ = v; }

    Event<bool, TextArea&, const std::string&> KeyDown;
    Event<void, TextArea&> GotFocus;
    Event<void, TextArea&> LostFocus;
    // Also while the area is disabled.
    Event<void, TextArea&> MouseEnter;
    Event<void, TextArea&> MouseExit;
    // Control coordinates; true takes the press from the area.
    Event<bool, TextArea&, std::int64_t, std::int64_t> MouseDown;
    Event<void, TextArea&> TextChange;

    layout::Kind layoutKind() const override { return layout::Kind::TextArea; }
    const char* kindName() const override { return kKind; }

protected:
    bool setKindProperty(std::string_view name, const layout::Value& value) override;
    void applyReadOnly() override;
    void applyAlignment() override;
    void applyBorder() override;
    void applyTabs() override;

private:
    friend class AreaEdit;
    friend class LineView;
    void showLines(std::shared_ptr<LineSource> source, bool wrap);
    void leaveLineMode();
    void setHeldText(const std::string& v);
    void appendHeldText(const std::string& v);
    const std::string& linesText() const;
    std::string linesSelText() const;
    void linesSelect(std::int64_t start, std::int64_t length);
    void fromView();
    void syncSelection();
    void syncScroll();
    void select(std::int64_t start, std::int64_t length);
    void replaceAll(const std::string& text);
    std::int64_t toChars(int units) const;  // view positions to model characters and back
    int toUnits(std::int64_t chars) const;
    QPlainTextEdit* edit_;
    std::string text_;
    std::int64_t selStart_ = 0, selLength_ = 0, scrollPosition_ = 0;
    std::int64_t charCount_ = 0;  // characters of text_, kept as text is appended
    bool oneUnitEach_ = true;     // every character of text_ is one unit of the view
    bool multiline_ = true, hScroll_ = false, vScroll_ = true, hideSelection_ = true,
         allowStyledText_ = false;
    double lineHeight_ = 0, lineSpacing_ = 1;
    std::int64_t requestedLine_ = -1;  // a line asked for by code, kept while the layout grows
    bool pushing_ = false, inside_ = false;
    LineView* lines_ = nullptr;  // line mode: the view over the area's own
    mutable std::optional<std::string> linesText_;
    std::shared_ptr<TextLines> held_;  // the area's own text, when it holds it as lines
};

}  // namespace fw
