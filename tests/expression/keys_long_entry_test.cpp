// A text past the expression field's limit: the user's paste or typing past it is refused
// whole with a message, and a program's longer text stays whole and editable.

#include "keys_support.h"

#include "framework/services/application.h"
#include "support/message_box.h"

#include <QClipboard>
#include <QLineEdit>

#include <functional>

using testsupport::closeMessages;
using testsupport::shownMessage;

TEST_F(KeysTest, AnEntryPastTheFieldsLimitIsRefusedWholeWithAMessage) {
    const int limit = fw::TextField::kLongestEntry;
    // Exactly as long as the limit, so this fills an empty field and one more character is too
    // many.
    const std::string full(limit, 'a');
    const std::string huge = "Len(\"" + std::string(2'000'000, 'a') + "\")";
    auto* view = qobject_cast<QLineEdit*>(field().widget());
    ASSERT_NE(view, nullptr);
    const std::function<void()> ctrlV = [&] { QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier); };
    const std::function<void()> menu = [&] { fw::runEditCommand(fw::EditCommand::Paste, view); };
    const std::function<void()> typeOne = [&] { typeText("1"); };
    // The length that counts is that of the result, not of the paste: the full text over the
    // selected "1+2" fits, but the same text after an unselected "1" is one too long. The row
    // starting from full.substr(1) has one free place, which must not be filled with part of the
    // paste.
    struct Row {
        const char* what;
        std::string before;
        std::int64_t start, length;
        std::string pasted;
        std::function<void()> act;
        std::string after;  // empty: refused, the field keeps `before`
    } rows[] = {
        {"2 MB pasted with Ctrl+V over the whole text", "1+2", 0, 3, huge, ctrlV, ""},
        {"2 MB pasted with Ctrl+V in mid-text", "1+2", 1, 0, huge, ctrlV, ""},
        {"2 MB pasted from the Edit menu", "1+2", 3, 0, huge, menu, ""},
        {"2 MB pasted from the Edit menu in mid-text", full.substr(1), 100, 0, huge, menu, ""},
        {"one character past the limit pasted from the Edit menu", "1", 1, 0, full, menu, ""},
        {"one character typed into a full field", full, limit, 0, "", typeOne, ""},
        {"a paste that fills the field exactly", "1+2", 0, 3, full, ctrlV, full},
        {"a menu paste that fills the field exactly", "", 0, 0, full, menu, full},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        setField(r.before, r.start, r.length);
        QGuiApplication::clipboard()->setText(QString::fromStdString(r.pasted));
        // Both clipboards are set, as Ctrl+V and the Edit menu need not read the same one.
        clipboard->setText(r.pasted);
        r.act();
        QApplication::processEvents();
        const std::string& expected = r.after.empty() ? r.before : r.after;
        EXPECT_TRUE(field().Text() == expected) << field().Text().size() << " characters";
        EXPECT_LE(view->text().size(), limit);
        // The message has to name the limit as a number; an accepted entry must show none.
        if (r.after.empty()) EXPECT_TRUE(shownMessage().contains(QString::number(limit))) << shownMessage().toStdString();
        else EXPECT_EQ(shownMessage(), QString());
        // A message left open would be found by the next row's check.
        closeMessages();
    }
}

TEST_F(KeysTest, AProgramsTextPastTheLimitStaysWholeAndTakesEditsThatDoNotLengthenIt) {
    const int limit = fw::TextField::kLongestEntry;
    auto* view = qobject_cast<QLineEdit*>(field().widget());
    ASSERT_NE(view, nullptr);
    const std::string huge = "Len(\"" + std::string(2'000'000, 'a') + "\")";
    // SetText is not held to the limit that applies to the user's entries.
    field().SetText(huge);
    EXPECT_TRUE(field().Text() == huge);
    EXPECT_FALSE(view->isReadOnly());
    EXPECT_TRUE(
        huge.ends_with(view->text().toStdString()));  // the view holds the part at the caret
    // The caret stands at the end after SetText, so this removes the closing bracket. The text is
    // still far over the limit, yet the edit is accepted without a message because it shortens it.
    typeNamed(Qt::Key_Backspace);
    const std::string shorter = huge.substr(0, huge.size() - 1);
    EXPECT_TRUE(field().Text() == shorter);
    EXPECT_EQ(shownMessage(), QString());
    // Typing would lengthen it further past the limit.
    typeText("1");
    EXPECT_TRUE(field().Text() == shorter);
    EXPECT_TRUE(shownMessage().contains(QString::number(limit))) << shownMessage().toStdString();
    closeMessages();
    // A short text set by the program ends the long state: the view shows all of it again, and
    // typing goes on at its end.
    field().SetText("1+2");
    EXPECT_EQ(view->text(), QStringLiteral("1+2"));
    typeText("4");
    EXPECT_EQ(field().Text(), "1+24");
}

// A column of numbers pasted as one sum, as long as the field takes, evaluates on Return.
TEST_F(KeysTest, ALongFlatSumPastedIntoTheFieldEvaluates) {
    std::string sum = "1";
    // Counting from 1 adds 7,999 terms to the first, so the sum is 8000 and the text has 1 + 2 *
    // 7,999 = 15,999 characters.
    for (int i = 1; i < 8000; ++i) sum += "+1";
    auto* view = qobject_cast<QLineEdit*>(field().widget());
    ASSERT_NE(view, nullptr);
    setField("", 0);
    QGuiApplication::clipboard()->setText(QString::fromStdString(sum));
    clipboard->setText(sum);
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    // Checked before evaluating, so a refused paste is not mistaken for a fault of the engine.
    EXPECT_TRUE(field().Text() == sum) << field().Text().size() << " characters";
    typeNamed(Qt::Key_Return);
    EXPECT_EQ(win().ST1(0).Text(), "8000");
    EXPECT_EQ(shownMessage(), QString());
}
