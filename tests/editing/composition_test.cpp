// An input method's composition in page 4's upper field, which keeps the input method: each
// event, what it shows and what it commits, as a plain QLineEdit takes it, in a short text and
// in one longer than the field's view holds at once.

#include "editing/oracle.h"
#include "support/window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include <vector>

namespace {

struct Event {
    const char* what;
    QString preedit, commit;
    int replaceFrom = 0, replaceLength = 0;
};

TEST(Composition, AnInputMethodsEventsEditTheFieldAsAPlainLineEditsDo) {
    // clang-format off
    const std::vector<Event> events = {
        {"a composition starts over the selection", QStringLiteral("に"), {}},
        {"it grows", QStringLiteral("にほ"), {}},
        {"part is committed, the rest composed on", QStringLiteral("ご"), QStringLiteral("日本")},
        {"the rest is committed", {}, QStringLiteral("語")},
        {"a commit that replaces the two characters before the caret", {}, QStringLiteral("言葉"), -2, 2},
        {"a composition given up", QStringLiteral("か"), {}},
        {"", {}, {}},
    };
    // clang-format on
    editing::inStartedProgram([&](kestrin::MW& window) {
        editing::turnTo(window, 3);
        editing::Oracle oracle(kestrin::test::Controls(window).EnCordText(0));
        for (const QString& start :
             {QStringLiteral("abc def"), QString(3 * fw::TextField::kStretch, u'x') + "yz"}) {
            SCOPED_TRACE(start.size());
            oracle.start(start);
            ASSERT_EQ(QApplication::focusWidget(), oracle.field().widget());
            const auto shiftLeft =
                editing::pressing(Qt::SHIFT | Qt::Key_Left, "SelectPreviousChar");
            oracle.run(shiftLeft);
            oracle.run(shiftLeft);
            for (const Event& e : events) {
                SCOPED_TRACE(e.what);
                for (QWidget* target :
                     {QApplication::focusWidget(), static_cast<QWidget*>(&oracle.reference())}) {
                    QInputMethodEvent event(e.preedit, {});
                    event.setCommitString(e.commit, e.replaceFrom, e.replaceLength);
                    QApplication::sendEvent(target, &event);
                }
                const editing::State p = oracle.programState(), r = oracle.referenceState();
                EXPECT_EQ(p, r) << editing::describe(p, r) << "\n" << editing::describe(r, p);
            }
            // Typing goes on where the composition left the caret.
            const auto [p, r] = oracle.run(editing::typing(QStringLiteral("!")));
            EXPECT_EQ(p, r) << editing::describe(p, r) << "\n" << editing::describe(r, p);
        }
    });
}

}  // namespace
