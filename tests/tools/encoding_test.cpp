// Page 4: URL coding and the UTF-8 hexadecimal form, typed into the real fields.

#include "page_fixture.h"

#include "framework/controls/text_units.h"
#include "framework/services/application.h"
#include "support/message_box.h"
#include "tools/conversions.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>

#include <algorithm>
#include <vector>

namespace {

using kestrin::tools::kNotAHexForm;
using testsupport::shownMessage;
using toolstest::PageTest;

// Drives the page through its widgets: text goes into field 0 (upper) or field 1 (lower), a key is
// clicked, and the result is read from the opposite field. The two key pairs run in opposite
// directions. EnCordBB(0) decodes URL text from upper to lower and EnCordBB(1) encodes lower to
// upper, while UniCordBB(0) turns upper text into hexadecimal below and UniCordBB(1) decodes it
// back up.
class EncodingTest : public PageTest {
protected:
    // The page has to be showing before a test body runs, because the tests click its keys and
    // type into its fields.
    EncodingTest() { showEncodingPage(); }

    // Types the source into one field, clicks, and gives the other field's text.
    std::string convert(fw::BevelButton& key, int from, const std::string& source) {
        w->EnCordText(from).SetText("");
        // The target starts with a marker, so a key that does nothing cannot pass where an empty
        // result is expected.
        w->EnCordText(1 - from).SetText("old text");
        type(w->EnCordText(from).widget(), source);
        click(key);
        EXPECT_EQ(w->EnCordText(from).Text(), source);  // the source is never written
        return w->EnCordText(1 - from).Text();
    }
};

// n characters of Japanese text and emoji.
std::string japaneseAndEmoji(std::int64_t n) {
    // One unit is 15 code points: 13 of three UTF-8 bytes and 2 emoji of four, 47 bytes in all.
    // The emoji also need surrogate pairs in UTF-16, so a length counted in the wrong unit shows
    // up.
    const std::u32string unit = U"日本語のテキスト😀と絵文字🎌、";
    std::u32string text;
    while (static_cast<std::int64_t>(text.size()) < n) text += unit;
    // Cuts the last repetition to exactly n code points: for 100,000, 6,667 units give 100,005 and
    // five are dropped. Cutting in UTF-32 cannot split an emoji.
    text.resize(n);
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

// Pastes with Ctrl+V over what the field has selected, as the user would.
void pasteOverSelection(fw::TextField& field, const std::string& text) {
    fw::services().clipboard().setText(text);
    QTest::keyClick(field.widget(), Qt::Key_V, Qt::ControlModifier);
}

// Chooses a command of the field's own menu, which a right-click on it opens; the item is
// known by the command it runs, whatever its caption shows.
void chooseFromFieldMenu(fw::TextField& field, QKeySequence::StandardKey key) {
    QWidget* view = field.widget();
    const QPoint at = view->rect().center();
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
    // sendEvent returns once the field has handled the event, so the search below relies on the
    // menu being open by then and not waiting for a choice.
    QApplication::sendEvent(view, &e);
    // Only these four commands have a name here, so callers must pass one of them.
    const QString name = key == QKeySequence::Copy        ? QStringLiteral("edit-copy")
                         : key == QKeySequence::Cut       ? QStringLiteral("edit-cut")
                         : key == QKeySequence::Paste     ? QStringLiteral("edit-paste")
                         : key == QKeySequence::SelectAll ? QStringLiteral("edit-select-all")
                                                          : QString();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(top);
        // Menus that exist but are hidden are passed over; only the one now open counts.
        if (!menu || !menu->isVisible()) continue;
        for (QAction* item : menu->actions())
            if (item->objectName() == name) {
                // Triggering an action does not close its menu, so it is closed here, or a later
                // call could find it still visible. The return follows at once, since closing may
                // change the lists both loops walk.
                item->trigger();
                menu->close();
                return;
            }
    }
    ADD_FAILURE() << "no item " << name.toStdString() << " in the field's menu";
}

const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD

TEST_F(EncodingTest, UrlCoding) {
    struct Case {
        int key;
        std::string source;
        std::string target;
    };
    // Key 0 decodes and key 1 encodes. A blank becomes %20, not a plus sign, hexadecimal digits
    // are read in either case, and a character cut short gives one U+FFFD for each stray byte.
    const std::vector<Case> cases = {
        {0, "%E5%A4%A2", "夢"},
        {1, "夢", "%E5%A4%A2"},
        {1, "a b&c", "a%20b%26c"},
        {1, "", ""},
        {0, "", ""},
        {0, "100%", "100%"},                          // a malformed escape stays
        {0, "%FF", kReplacement},                     // bytes that form no character
        {0, "%e5%a4%a2", "夢"},
        {0, "%E5%A4", kReplacement + kReplacement},   // a character cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // For these keys the key's index is also the index of the field it reads.
        EXPECT_EQ(convert(w->EnCordBB(c.key), c.key == 0 ? 0 : 1, c.source), c.target);
    }
}

TEST_F(EncodingTest, UrlCodingOfJapaneseTextComesBackUnchanged) {
    const std::string text = "日本語のテキスト、半角 abc と記号 &?=";
    const std::string encoded = convert(w->EnCordBB(1), 1, text);
    // The allowed set leaves out the blank and &, ? and =, so this fails if any of them gets
    // through unescaped. The letters abc may stay as they are.
    EXPECT_EQ(encoded.find_first_not_of("%0123456789ABCDEFabcdefghijklmnopqrstuvwxyz"), std::string::npos);
    EXPECT_EQ(convert(w->EnCordBB(0), 0, encoded), text);
}

TEST_F(EncodingTest, Utf8HexadecimalForm) {
    struct Case {
        int key;
        std::string source;
        std::string target;
    };
    // Key 0 writes the bytes of one character together and puts one blank between characters; a
    // blank in the source is itself a character, 20. Key 1 ignores where blanks stand, so "E 6849
    // B" reads as E6849B.
    const std::vector<Case> cases = {
        {0, "愛", "E6849B"},
        {0, "愛情", "E6849B E68385"},
        {0, "a b", "61 20 62"},
        {0, "A", "41"},
        {0, "😀", "F09F9880"},  // four bytes
        {0, "a😀", "61 F09F9880"},
        {0, "", ""},
        {1, "E6849B", "愛"},
        {1, "E6849B E68385", "愛情"},
        {1, "e6849b", "愛"},
        {1, "f09f9880", "😀"},
        {1, "", ""},
        {1, "FF", kReplacement},                   // no character
        {1, "E684", kReplacement + kReplacement},  // a character cut short
        {1, "E6 84 9B", "愛"},                     // blanks between the bytes too
        {1, "E 6849 B", "愛"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(convert(w->UniCordBB(c.key), c.key == 0 ? 0 : 1, c.source), c.target);
    }
}

// The caption over the hexadecimal keys says why the lower text was not decoded, and the upper
// text stays; the next click of a key of the page gives the caption back.
TEST_F(EncodingTest, WhatIsNoHexadecimalFormLeavesTheUpperTextAndTheCaptionSaysWhy) {
    // Read before any failed decoding, while the caption is still the page's own.
    const std::string caption = w->ST(18).Text();
    struct Case {
        std::string lower;
        bool pasted;
    };
    // Each row breaks the form differently: letters beyond F, percent signs, a good group followed
    // by a bad one, five digits that leave half a byte, a prefix, a second line with a hyphen, a
    // full-width digit, and plain text.
    const std::vector<Case> cases = {
        {"ZZ", false},       {"%E3%81%82", true}, {"E38182 ZZ", false}, {"E6849", false},
        {"&hE6849B", false}, {"E6849B\n-", true}, {"4１", false},       {"愛", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lower);
        w->EnCordText(0).SetText("what the user had");
        if (c.pasted) paste(w->EnCordText(1), c.lower);
        else {
            w->EnCordText(1).SetText("");
            type(w->EnCordText(1).widget(), c.lower);
        }
        // Whether typed or pasted, the field must hold exactly this text, or the checks below
        // would be judging some other input.
        ASSERT_EQ(w->EnCordText(1).Text(), c.lower);
        click(w->UniCordBB(1));
        EXPECT_EQ(w->EnCordText(0).Text(), "what the user had");
        EXPECT_EQ(w->EnCordText(1).Text(), c.lower);
        EXPECT_EQ(w->ST(18).Text(), kNotAHexForm);
        EXPECT_TRUE(w->ST(18).widget()->isVisible());
        EXPECT_EQ(shownMessage(), QString());  // no message box
    }
    for (fw::BevelButton* key :
         {&w->UniCordBB(0), &w->UniCordBB(1), &w->EnCordBB(0), &w->EnCordBB(1)}) {
        // Set again in every round, because the conversions to hexadecimal overwrite the lower
        // field and the message must be showing before the key under test is clicked.
        w->EnCordText(1).SetText("ZZ");
        click(w->UniCordBB(1));
        ASSERT_EQ(w->ST(18).Text(), kNotAHexForm);
        click(*key);
        // UniCordBB(1) meets the same "ZZ" again, so its message stays; the other three keys bring
        // the caption back.
        EXPECT_EQ(w->ST(18).Text(), key == &w->UniCordBB(1) ? kNotAHexForm : caption);
    }
    w->EnCordText(1).SetText("E6849B");
    click(w->UniCordBB(1));
    EXPECT_EQ(w->EnCordText(0).Text(), "愛");
    EXPECT_EQ(w->ST(18).Text(), caption);
}

TEST_F(EncodingTest, HexadecimalFormRoundTrip) {
    const std::string text = "愛と 夢、😀 x";
    const std::string hex = convert(w->UniCordBB(0), 0, text);
    // Blanks in the source appear as 20, so two blanks in a row would mean an empty group.
    EXPECT_EQ(hex.find("  "), std::string::npos);
    EXPECT_NE(hex.front(), ' ');
    EXPECT_NE(hex.back(), ' ');
    EXPECT_EQ(convert(w->UniCordBB(1), 1, hex), text);
}

// A result far longer than the field shows at once copies, cuts and edits whole, and the
// next conversion reads the edited text.
TEST_F(EncodingTest, ALongResultCopiesCutsAndEditsWhole) {
    using fw::EditCommand;
    const std::string text = japaneseAndEmoji(4'500);
    fw::TextField& top = w->EnCordText(0);
    fw::TextField& bottom = w->EnCordText(1);
    bottom.SetFocus();
    pasteOverSelection(bottom, text);
    // Compared inside EXPECT_TRUE or ASSERT_TRUE throughout, so a failure does not print tens of
    // thousands of characters.
    ASSERT_TRUE(bottom.Text() == text);
    click(w->EnCordBB(1));
    const std::string encoded = top.Text();
    // 4,500 characters are 300 units of 47 bytes, and each byte becomes three characters: 42,300.
    ASSERT_GT(encoded.size(), 40'000u);

    top.SetFocus();
    QTest::keyClick(top.widget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(top.widget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(clipboard->text() == encoded) << clipboard->text().size() << " bytes copied";
    // Emptied before each further way of copying, so a passing check cannot rest on what the
    // previous one left. The selection made by Ctrl+A has to survive every copy, as it is not made
    // again before the cut.
    clipboard->setText("");
    fw::runEditCommand(EditCommand::Copy, top.widget());
    EXPECT_TRUE(clipboard->text() == encoded) << clipboard->text().size() << " bytes copied";
    clipboard->setText("");
    chooseFromFieldMenu(top, QKeySequence::Copy);
    EXPECT_TRUE(clipboard->text() == encoded) << clipboard->text().size() << " bytes copied";
    clipboard->setText("");
    fw::runEditCommand(EditCommand::Cut, top.widget());
    EXPECT_TRUE(clipboard->text() == encoded) << clipboard->text().size() << " bytes cut";
    EXPECT_TRUE(top.Text().empty());
    fw::runEditCommand(EditCommand::Paste, top.widget());
    EXPECT_TRUE(top.Text() == encoded) << top.Text().size() << " bytes pasted back";
    // The paste left no selection, so the cut from the menu needs everything selected first.
    chooseFromFieldMenu(top, QKeySequence::SelectAll);
    chooseFromFieldMenu(top, QKeySequence::Cut);
    EXPECT_TRUE(top.Text().empty());
    chooseFromFieldMenu(top, QKeySequence::Paste);
    EXPECT_TRUE(top.Text() == encoded) << top.Text().size() << " bytes pasted back";

    // Relies on the cursor standing at the end after the paste. The text ends in %81, the last
    // byte of the final 、, so replacing one digit gives %8A and the length stays the same.
    QTest::keyClick(top.widget(), Qt::Key_Backspace);
    type(top.widget(), "A");
    const std::string edited = encoded.substr(0, encoded.size() - 1) + "A";
    EXPECT_TRUE(top.Text() == edited) << top.Text().substr(top.Text().size() - 8);
    click(w->UniCordBB(0));
    const std::string& hex = bottom.Text();
    // The edited text is all ASCII, so each of its characters is one group, and there is one blank
    // fewer than there are groups.
    EXPECT_EQ(std::count(hex.begin(), hex.end(), ' ') + 1,
              static_cast<std::ptrdiff_t>(edited.size()));
    // The last two characters, "8A", become "38 41": five characters, the length compared below.
    const QString lastTwo =
        QString::fromStdString(edited.substr(edited.size() - 2)).toLatin1().toHex(' ').toUpper();
    EXPECT_EQ(hex.substr(hex.size() - 5), lastTwo.toStdString());  // ends in the typed "A", 41
    EXPECT_EQ(testsupport::shownMessage(), QString());
}

// Up to the field's limit a paste goes in whole and comes back whole; a longer one is refused
// with a message, and the field keeps its text.
TEST_F(EncodingTest, APasteUpToTheLimitIsTakenWholeAndALongerOneRefused) {
    const std::int64_t limit = fw::TextField::kLongestEntry;
    fw::TextField& field = w->EnCordText(1);
    struct Row {
        const char* what;
        std::string pasted;
        bool taken;
    } const rows[] = {
        {"100,000 characters of Japanese text and emoji", japaneseAndEmoji(100'000), true},
        {"as many as the limit", std::string(limit, 'a'), true},
        {"one more than the limit", std::string(limit + 1, 'a'), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        field.SetText("kept");
        field.SetFocus();
        // Selects "kept" so that an accepted paste replaces it instead of being added to it.
        QTest::keyClick(field.widget(), Qt::Key_A, Qt::ControlModifier);
        pasteOverSelection(field, r.pasted);
        EXPECT_TRUE(field.Text() == (r.taken ? r.pasted : "kept"))
            << fw::detail::charCount(field.Text()) << " characters";
        QTest::keyClick(field.widget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field.widget(), Qt::Key_C, Qt::ControlModifier);
        // Lets queued events run before the clipboard and any message are looked at.
        QApplication::processEvents();
        if (r.taken) {
            EXPECT_TRUE(clipboard->text() == r.pasted)
                << clipboard->text().size() << " bytes copied";
            EXPECT_EQ(testsupport::shownMessage(), QString());
        } else {
            // The message must give the limit in plain digits, without separators.
            EXPECT_TRUE(testsupport::shownMessage().contains(QString::number(limit)))
                << testsupport::shownMessage().toStdString();
        }
        // Closed in each row, so a message cannot be taken for the next row's.
        testsupport::closeMessages();
    }
}

TEST_F(EncodingTest, ThePageTouchesNoClipboard) {
    convert(w->EnCordBB(1), 1, "夢");
    convert(w->UniCordBB(0), 0, "愛");
    // This count can be zero only because convert types its source; a paste would itself write to
    // the clipboard.
    EXPECT_EQ(clipboard->writes(), 0);
    EXPECT_TRUE(speech->spoken().empty());
    EXPECT_TRUE(sound->played().empty());
}

}  // namespace
