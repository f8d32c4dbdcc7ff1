#pragma once
// The text area: several lines, its own text or lines held or shown from a source.

#include "framework/controls/text_edit.h"

#include <memory>

class QPlainTextEdit;

namespace fw {

class LineSource;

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
    // only when it is asked for. SetText leaves this mode.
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

    // What the lines' view reports of its user's doing: the characters selected, the first line
    // shown.
    void viewSelected(std::int64_t start, std::int64_t length);
    void viewScrolled(std::int64_t line);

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
    // What the area shows and holds: a text of its own in its document, lines from a source,
    // or its own text held as lines. Chosen when the mode is set (text_area.cpp).
    class Content;
    class OwnText;
    class SourceLines;
    class HeldLines;
    OwnText& useOwnText();
    void replaceContent(std::unique_ptr<Content> next);

    QPlainTextEdit* edit_;
    std::unique_ptr<Content> content_;
    std::unique_ptr<Content> retired_;  // the content just replaced, while its call returns
    std::int64_t selStart_ = 0, selLength_ = 0, scrollPosition_ = 0;
    bool multiline_ = true, hScroll_ = false, vScroll_ = true, hideSelection_ = true,
         allowStyledText_ = false;
    double lineHeight_ = 0, lineSpacing_ = 1;
    bool pushing_ = false, inside_ = false;
};

}  // namespace fw
