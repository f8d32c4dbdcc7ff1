#pragma once
// The key path that every text control's view shares.

#include "framework/controls/event.h"
#include "framework/controls/keys.h"

#include <QKeyEvent>

#include <string>

namespace fw::detail {

// A key press offered to a text control's view: the model's KeyDown runs first and true
// swallows the key; otherwise the view handles it (a keypad key as the character it stands
// for, whatever the Num Lock state). Either way the control takes the key, so
// none goes on to the window.
template <class Model, class Handle>
bool takeKeyPress(Model& model, QEvent* e, Handle handle) {
    auto* k = static_cast<QKeyEvent*>(e);
    const std::string key = keyString(*k);
    if (key.empty() || !guarded([&] { return model.KeyDown(model, key); })) {
        const auto typed = keypadAsTyped(*k);
        handle(typed ? typed.get() : e);
    }
    k->accept();
    return true;
}

}  // namespace fw::detail
