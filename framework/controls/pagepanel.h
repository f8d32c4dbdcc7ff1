#pragma once
// A page panel: a stack of pages of which one shows. Controls whose InitialParent is its
// name go onto the page their TabPanelIndex gives (1 for the first page).

#include "framework/controls/control.h"
#include "framework/controls/event.h"

#include <vector>

namespace fw {

class PagePanel : public RectControl {
public:
    static constexpr const char* kKind = "PagePanel";
    explicit PagePanel(std::int64_t index = layout::kNoIndex);
    ~PagePanel() override;

    // The page shown, 0 for the first; raises Change when it changes (from code too).
    std::int64_t Value() const { return value_; }
    void SetValue(std::int64_t v);
    std::int64_t PanelCount() const { return static_cast<std::int64_t>(pages_.size()); }
    void SetPanelCount(std::int64_t n);
    // The widget of page i (0-based).
    QWidget* page(std::int64_t i) const;

    Event<void, PagePanel&> Change;

    layout::Kind layoutKind() const override { return layout::Kind::PagePanel; }
    const char* kindName() const override { return kKind; }
    QWidget* childArea(std::int64_t tabPanelIndex) override;

protected:
    bool setKindProperty(std::string_view name, const layout::Value& value) override;

private:
    void showPage();
    std::vector<QWidget*> pages_;
    std::int64_t value_ = 0;
};

}  // namespace fw
