#pragma once
// The one-line text field.

#include "framework/controls/field_text.h"
#include "framework/controls/text_edit.h"

#include <algorithm>
#include <cstdlib>

class QKeyEvent;
class QLineEdit;
class QPoint;
class QString;

namespace fw {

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
    // Where the caret stands: the end of the selection that moves.
    std::int64_t caretPosition() const { return caret_; }
    // The position in the whole text that a point of the view stands for.
    std::int64_t positionAt(const QPoint& p) const;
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

}  // namespace fw
