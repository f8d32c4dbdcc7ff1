#pragma once
// The one-line text field. Its model holds the whole text, the caret, the selection and the
// undo history, and every edit, from a key, an input method, the mouse, the field's own menu
// or the window's Edit menu, acts on the model; the view only draws the stretch around the
// caret and maps points to positions. A QLineEdit lays out and draws its whole text on every
// change and paint, in time linear in its length (bench/field_bench.cpp); the view is given a
// few thousand characters, so a keystroke costs about the same in a text of any length.

#include "framework/controls/line_edit_model.h"
#include "framework/controls/text_edit.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

class QKeyEvent;
class QLineEdit;
class QString;

namespace fw {

class TextField : public TextEditBase {
public:
    static constexpr const char* kKind = "TextField";
    // The longest text a field without a limit of its own takes from the user: a paste or
    // typing that would leave it longer is refused whole, with a message. The bound keeps what
    // one paste can make of memory in reason. A longer text set by the program stays whole and
    // takes every edit that does not lengthen it.
    static constexpr int kLongestEntry = 1'000'000;
    // The UTF-16 units a view is given, where the text is longer: a keystroke in a line this
    // long stays well within a frame. The stretch moves once the caret comes within a quarter
    // of it of an end that is not the text's own.
    static constexpr int kStretch = 4'096;

    explicit TextField(std::int64_t index = layout::kNoIndex);
    ~TextField() override;

    const std::string& Text() const override;
    // Raises TextChange when the text changes; the caret goes to the end, the history is gone.
    void SetText(const std::string& v) override;
    // The caret, or the start of the selection (0 before the first character).
    std::int64_t SelStart() const;
    // Moves the caret there, with nothing selected.
    void SetSelStart(std::int64_t v);
    std::int64_t SelLength() const;
    // Selects that many characters from SelStart.
    void SetSelLength(std::int64_t v);
    std::string SelText() const;
    // Replaces the selection (or inserts at the caret), as one step to undo; the caret ends
    // after the new text.
    void SetSelText(const std::string& v);
    bool Password() const { return model_.password(); }
    void SetPassword(bool v);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& v);

    // Where the caret stands: the end of the selection that moves.
    std::int64_t caretPosition() const;
    // The position a point of the field's view stands for, in the whole text.
    std::int64_t positionAt(const QPoint& p) const;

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
    friend class FieldAccessible;
    detail::LineEditModel::Outside outside();
    // After every command: the view shows the model, TextChange is raised for a new text, and
    // a refused edit is told.
    void finish();
    void showStretch(bool textChanged);
    void showText(const QString& now);
    void tellAccessible(bool textChanged);  // with the field's screen-reader side
    int viewPosition(const QPoint& p) const;
    bool admits(int from, int to, qsizetype added);
    std::int64_t limit() const;
    QString fitted(const std::string& v, std::int64_t kept) const;
    bool runEditCommand(EditCommand command);
    bool astral() const;
    std::int64_t toChars(int units) const;
    int toUnits(std::int64_t chars) const;

    QLineEdit* edit_;
    detail::LineEditModel model_;
    std::string hint_;
    int viewStart_ = 0, viewLength_ = 0;       // the stretch the view holds, in units
    qsizetype viewEdits_ = 0;                  // units the view took since it was last set whole
    mutable std::optional<std::string> text_;  // the model's text in UTF-8, made when asked
    mutable std::optional<bool> astral_;       // whether any character takes two units
    bool refused_ = false;
    // What a screen reader was last told, while one listens.
    struct Told {
        QString text;
        int caret, selStart, selEnd;
    };
    std::optional<Told> told_;
};

}  // namespace fw
