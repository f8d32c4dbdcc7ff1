/*
 * Drives fw windows and controls through real Qt widgets and compares what their events recorded.
 * A typical test builds a TestWindow, adds controls by name, places them where geometry matters,
 * then shows or opens the window and feeds it QTest clicks or direct calls. Handlers and the
 * window's own records collect the calls in vectors and counters, so order and repetition are
 * checked along with content. Painting and timers need a running event loop, so those tests wait
 * for them with a deadline.
 */
#include "harness.h"

#include <gtest/gtest.h>

using fwtest::Press;
using fwtest::TestWindow;
using fwtest::centre;
using fwtest::place;

namespace {

TEST(Window, IsAFramelessTranslucentWindow) {
    TestWindow w;
    EXPECT_TRUE(w.widget()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w.widget()->testAttribute(Qt::WA_TranslucentBackground));
}

TEST(Window, OpenRaisesTheCanvasesOpenThenTheWindowsOnce) {
    TestWindow w;
    auto& cv = w.make<fw::Canvas>("SystemCV", 0);
    std::vector<std::string> order;
    cv.Open.connect([&](fw::Canvas&) { order.push_back("canvas"); });
    EXPECT_FALSE(w.isOpen());
    w.open();
    order.push_back(w.opens == 1 ? "window" : "?");
    // A repeated open() must raise neither event again: the canvas handler would add a third entry
    // to order, and opens would reach 2.
    w.open();
    EXPECT_EQ(w.opens, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"canvas", "window"}));
    EXPECT_TRUE(w.widget()->isVisible());
}

// Work put off until the first paint runs after it, in order, once; work asked for later runs
// at once.
TEST(Window, WorkPutOffUntilTheFirstPaintRunsAfterIt) {
    TestWindow w;
    std::vector<std::string> ran;
    w.whenPainted([&] { ran.push_back("a"); });
    w.whenPainted([&] { ran.push_back("b"); });
    EXPECT_TRUE(ran.empty());
    w.show();
    // The paint arrives through the event loop, so the wait pumps events for up to five seconds
    // until both items have run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran.size() == 2; }, 5000));
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    // A further paint must not replay the queue; a replay would show up as extra entries in the
    // last comparison.
    w.widget()->repaint();
    fw::Window::processEvents();
    // No events are processed between this call and the check, so c has to run inside whenPainted
    // itself.
    w.whenPainted([&] { ran.push_back("c"); });
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Window, CloseRaisesEventCloseOnce) {
    TestWindow w;
    w.show();
    w.Close();
    w.widget()->close();
    EXPECT_EQ(w.closes, 1);
    EXPECT_FALSE(w.widget()->isVisible());
}

TEST(Window, PressesOnTheBackgroundAndOnPassiveControlsComeInWindowCoordinates) {
    TestWindow w;
    auto& pp = w.make<fw::PagePanel>("PP");
    place(pp, 18, 35, 300, 200);
    auto& title = w.make<fw::Label>("ST", 15);
    place(title, 200, 5, 100, 20);
    auto& key = w.make<fw::BevelButton>("BB", 0);
    key.SetTabPanelIndex(1);
    key.SetInitialParent("PP");
    place(key, 40, 60, 40, 30);
    auto& speaker = w.make<fw::Canvas>("Speaker");
    place(speaker, 92, 0, 32, 32);
    w.show();

    // Expected points add the control's position to the local click: the label gives 200+10, 5+5
    // and the page 18+200, 35+150. The last two clicks leave no entry, so five clicks give three
    // presses.
    QTest::mouseClick(w.widget(), Qt::LeftButton, {}, QPoint(5, 300));          // bare background
    QTest::mouseClick(title.widget(), Qt::LeftButton, {}, QPoint(10, 5));       // a label lets it through
    QTest::mouseClick(pp.page(0), Qt::LeftButton, {}, QPoint(200, 150));        // empty page
    QTest::mouseClick(key.widget(), Qt::LeftButton, {}, centre(key));           // a key keeps it
    QTest::mouseClick(speaker.widget(), Qt::LeftButton, {}, centre(speaker));   // and so does a canvas
    EXPECT_EQ(w.presses, (std::vector<Press>{{5, 300}, {210, 10}, {218, 185}}));
}

class DragWindow : public TestWindow {
public:
    std::vector<Press> drags;
    void Event_MouseDrag(std::int64_t x, std::int64_t y) override { drags.push_back({x, y}); }
};

TEST(Window, ADragAfterATakenPressComesToEventMouseDrag) {
    DragWindow w;
    w.show();
    QTest::mousePress(w.widget(), Qt::LeftButton, {}, QPoint(100, 10));
    // Built by hand: the move itself changes no button, hence NoButton, while the next argument
    // says the left one is still held down.
    QMouseEvent move(QEvent::MouseMove, QPointF(110, 15), w.widget()->mapToGlobal(QPointF(110, 15)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.widget(), &move);
    QTest::mouseRelease(w.widget(), Qt::LeftButton, {}, QPoint(110, 15));
    EXPECT_EQ(w.presses, (std::vector<Press>{{100, 10}}));
    EXPECT_EQ(w.drags, (std::vector<Press>{{110, 15}}));
}

TEST(Window, LeftAndTopAreTheScreenPosition) {
    TestWindow w;
    w.SetLeft(120);
    w.SetTop(80);
    w.show();
    EXPECT_EQ(w.widget()->pos(), QPoint(120, 80));
    w.SetTop(w.Top() + 5);
    w.SetLeft(w.Left() + 10);
    EXPECT_EQ(w.widget()->pos(), QPoint(130, 85));
    EXPECT_EQ(w.Left(), 130);
}

TEST(Canvas, MouseEventsComeInCanvasCoordinatesAndUpFollowsOnlyATakenPress) {
    // The bool returned by MouseDown decides whether the press is taken; after false, MouseUp must
    // stay silent. The canvas sits at 42,4, yet the click is reported as 3,4.
    for (bool take : {true, false}) {
        SCOPED_TRACE(take);
        TestWindow w;
        auto& cv = w.make<fw::Canvas>("SystemCV", 1);
        place(cv, 42, 4, 19, 24);
        std::vector<std::string> seen;
        cv.MouseDown.connect([&](fw::Canvas&, std::int64_t x, std::int64_t y) {
            seen.push_back("down " + std::to_string(x) + "," + std::to_string(y));
            return take;
        });
        cv.MouseUp.connect([&](fw::Canvas&, std::int64_t x, std::int64_t y) {
            seen.push_back("up " + std::to_string(x) + "," + std::to_string(y));
        });
        w.show();
        QTest::mouseClick(cv.widget(), Qt::LeftButton, {}, QPoint(3, 4));
        std::vector<std::string> expected{"down 3,4"};
        if (take) expected.push_back("up 3,4");
        EXPECT_EQ(seen, expected);
    }
}

TEST(PagePanel, ChangeFollowsEveryNewValueFromCode) {
    fw::PagePanel pp;
    std::vector<std::int64_t> changes;
    pp.Change.connect([&](fw::PagePanel& p) { changes.push_back(p.Value()); });
    pp.SetValue(1);
    // Setting the present value again raises no Change, hence two entries for three calls.
    pp.SetValue(1);
    pp.SetValue(3);
    EXPECT_EQ(changes, (std::vector<std::int64_t>{1, 3}));
    // The panel is never shown, so isVisible() would be false for its pages; isVisibleTo() asks
    // what would show if the panel did.
    EXPECT_FALSE(pp.page(1)->isVisibleTo(pp.widget()));
    EXPECT_TRUE(pp.page(3)->isVisibleTo(pp.widget()));
    EXPECT_THROW(pp.SetValue(4), std::out_of_range);
    EXPECT_EQ(pp.Value(), 3);
}

TEST(Timer, DoesNotTickBeforeTheWindowIsOpen) {
    TestWindow w;
    auto& timer = w.add("TM0", std::make_unique<fw::Timer>());
    int ticks = 0;
    timer.Action.connect([&](fw::Timer&) { ++ticks; });
    timer.SetPeriod(1);
    timer.SetMode(2);
    EXPECT_FALSE(timer.isRunning());
    fw::Window::processEvents();
    EXPECT_EQ(ticks, 0);

    w.open();
    EXPECT_TRUE(timer.isRunning());
    QTRY_VERIFY(ticks >= 2);
    timer.SetMode(0);
    EXPECT_FALSE(timer.isRunning());
}

TEST(Events, AnExceptionFromAHandlerGoesToTheUncaughtHandlerNotThroughQt) {
    TestWindow w;
    auto& key = w.make<fw::BevelButton>("BB", 1);
    place(key, 10, 10, 40, 30);
    key.Action.connect([](fw::BevelButton&) { throw std::runtime_error("boom"); });
    std::string reported;
    fw::setUncaughtExceptionHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            reported = x.what();
        }
    });
    w.show();
    QTest::mouseClick(key.widget(), Qt::LeftButton, {}, centre(key));
    // The handler holds a reference to the local reported, so it is removed before that string
    // goes out of scope.
    fw::setUncaughtExceptionHandler(nullptr);
    EXPECT_EQ(reported, "boom");
}

}  // namespace
