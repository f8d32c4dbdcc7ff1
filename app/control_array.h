#pragma once
// The members of a control array, looked up once through the window's registry, so that a
// controller holds them as one typed member and reaches member i as keys(i).

#include "framework/controls/window.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kestrin {

template <class T, std::size_t N>
class ControlArray {
public:
    // Members 0 to N-1 of the array registered under `name`; throws when one is missing or of
    // another kind.
    ControlArray(const fw::Window& window, const std::string& name) {
        for (std::size_t i = 0; i < N; ++i)
            members_[i] = &window.control<T>(name, static_cast<std::int64_t>(i));
    }
    T& operator()(std::int64_t i) const { return *members_.at(static_cast<std::size_t>(i)); }
    static constexpr std::size_t size() { return N; }

private:
    std::array<T*, N> members_{};
};

}  // namespace kestrin
