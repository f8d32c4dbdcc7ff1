#include "framework/controls/area_scrollbar.h"

#include <QPaintEvent>
#include <QStyle>
#include <QStyleOptionSlider>

#include <optional>

namespace fw::detail {

namespace {

// A scroll bar repaints itself (and, in our translucent window, every parent beneath it) on each
// change of its range or value, and the memo changes both with every line appended, long after the handle has shrunk to its smallest and sits at the bottom: each
// "=" painted the bar again just as it stood. This one repaints only when what it draws has
// changed: the handle's place and size, whether it stands at either end (the arrows show that),
// and the widget's state. The look is compared once the changes of one step are over (a posted
// call runs before the window's low-priority paint), because growing the range first moves the
// handle off the end and only then does the area put it back.
class AreaScrollBar : public QScrollBar {
public:
    explicit AreaScrollBar(Qt::Orientation orientation) : QScrollBar(orientation) {}

protected:
    void sliderChange(SliderChange) override {
        if (checkPosted_) return;
        checkPosted_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                checkPosted_ = false;
                if (!drawn_ || *drawn_ != look()) update();
            },
            Qt::QueuedConnection);
    }
    void paintEvent(QPaintEvent* e) override {
        // Only a paint of the whole bar shows one look; after a part (a pressed arrow) the next
        // change repaints in any case.
        if (QRegion(rect()).subtracted(e->region()).isEmpty()) drawn_ = look();
        else drawn_.reset();
        QScrollBar::paintEvent(e);
    }

private:
    struct Look {
        QRect handle;
        bool atStart, atEnd, empty;
        int state;
        friend bool operator==(const Look&, const Look&) = default;
    };
    Look look() const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect handle = style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                     QStyle::SC_ScrollBarSlider, this);
        return {handle, option.sliderValue == option.minimum, option.sliderValue == option.maximum,
                option.minimum == option.maximum, static_cast<int>(option.state)};
    }
    std::optional<Look> drawn_;
    bool checkPosted_ = false;
};

}  // namespace

QScrollBar* makeAreaScrollBar(Qt::Orientation orientation) {
    return new AreaScrollBar(orientation);
}

}  // namespace fw::detail
