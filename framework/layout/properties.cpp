// The property names of the layout records: their forms, the kinds that carry them, and the
// order in which each kind's records list them, all read from the kinds' schemas.

#include "framework/layout/layout.h"
#include "framework/layout/schema.h"

#include <algorithm>
#include <array>

namespace fw::layout {
namespace {

struct Row {
    std::string_view name;
    Form form;
    bool boolean;
};
using Rows = std::vector<Row>;

constexpr std::size_t kKinds = static_cast<std::size_t>(Kind::Timer) + 1;

#define FW_ROW(Name, member, F, def, Setter) Row{#Name, field::F::form, field::F::boolean},
#define FW_KIND_ROWS(K, SCHEMA) all[static_cast<std::size_t>(Kind::K)] = Rows{SCHEMA(FW_ROW)};

// Each kind's rows in record order, indexed by Kind.
const std::array<Rows, kKinds>& schemas() {
    static const std::array<Rows, kKinds> table = [] {
        std::array<Rows, kKinds> all;
        FW_LAYOUT_KINDS(FW_KIND_ROWS)
        return all;
    }();
    return table;
}

#undef FW_KIND_ROWS
#undef FW_ROW

const Rows& rowsOf(Kind kind) { return schemas().at(static_cast<std::size_t>(kind)); }

constexpr std::uint16_t bit(std::size_t k) { return std::uint16_t(1u << k); }

// One row per name and form, with the kinds that carry it: Value is a Text in some kinds and a
// Boolean Byte in others, so it has two.
std::vector<Property> makeTable() {
    std::vector<Property> table;
    for (std::size_t k = 0; k < schemas().size(); ++k) {
        for (const Row& r : schemas()[k]) {
            auto same = [&](const Property& p) { return p.name == r.name && p.form == r.form; };
            auto it = std::find_if(table.begin(), table.end(), same);
            if (it == table.end()) table.push_back(Property{r.name, r.form, r.boolean, bit(k)});
            else it->kinds |= bit(k);
        }
    }
    return table;
}

std::vector<std::string_view> namesOf(Kind kind) {
    std::vector<std::string_view> names;
    for (const Row& r : rowsOf(kind)) names.push_back(r.name);
    return names;
}

}  // namespace

const std::vector<Property>& propertyTable() {
    static const std::vector<Property> table = makeTable();
    return table;
}

const Property* propertyOf(Kind kind, std::string_view name) {
    for (const Property& p : propertyTable())
        if (p.name == name && p.in(kind)) return &p;
    return nullptr;
}

std::optional<Form> formOf(Kind kind, std::string_view name) {
    if (const Property* p = propertyOf(kind, name)) return p->form;
    return std::nullopt;
}

const std::vector<std::string_view>& propertyOrder(Kind kind) {
    static const std::array<std::vector<std::string_view>, kKinds> orders = [] {
        std::array<std::vector<std::string_view>, kKinds> all;
        for (std::size_t k = 0; k < kKinds; ++k) all[k] = namesOf(Kind(k));
        return all;
    }();
    return orders.at(static_cast<std::size_t>(kind));
}

const char* kindName(Kind kind) {
    switch (kind) {
#define FW_KIND_NAME(K, SCHEMA) case Kind::K: return #K;
    FW_LAYOUT_KINDS(FW_KIND_NAME)
#undef FW_KIND_NAME
    }
    return "?";
}

const char* formName(Form form) {
    switch (form) {
    case Form::Text: return "Text";
    case Form::Integer: return "Integer";
    case Form::Double: return "Double";
    case Form::Single: return "Single";
    case Form::Colour: return "Colour";
    case Form::Byte: return "Byte";
    }
    return "?";
}

}  // namespace fw::layout
