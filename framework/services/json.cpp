/*
 * Parses, edits and writes a JSON object whose top-level members have a fixed order. The members
 * sit in a sequence, and an index maps each name to its position there; put and remove must keep
 * the two in step, since every lookup goes through the index. Values stay in Qt's form, and a
 * nested object becomes a JSONItem only when asked for. A parsed object starts in the key order of
 * QJsonObject, and names added later follow at the end.
 */
#include "framework/services/json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QVariant>

namespace fw {

namespace {

// Qt's parser keeps whole numbers that fit 64 bits as integers, exactly, and shows that in
// the variant's type.
bool isInteger(const QJsonValue& v) {
    // isDouble() is true for whole numbers as well, so the variant's type has to separate them.
    return v.isDouble() && v.toVariant().typeId() == QMetaType::LongLong;
}

std::string valueText(const QJsonValue& v) {
    // A one-element array is the shortest way to have Qt write a lone value.
    QByteArray text = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    // Cuts off the array's brackets: 5 is written as "[5]", and one character from index 1 leaves
    // "5".
    return text.mid(1, text.size() - 2).toStdString();
}

}  // namespace

JSONItem JSONItem::fromQt(const QJsonObject& object) {
    JSONItem item;
    item.members_.reserve(static_cast<std::size_t>(object.size()));
    item.index_.reserve(static_cast<std::size_t>(object.size()));
    // Going through put fills the members and the index together.
    for (auto it = object.begin(); it != object.end(); ++it) item.put(it.key().toStdString(), it.value());
    return item;
}

// QJsonObject sorts by key, so the order kept in members_ does not survive this conversion.
QJsonObject JSONItem::toQt() const {
    QJsonObject object;
    for (const auto& [key, v] : members_) object.insert(QString::fromStdString(key), v);
    return object;
}

JsonParseResult JSONItem::parse(const std::string& text) {
    JsonParseResult result;
    // Blank text is caught before parsing so that callers can tell it from malformed JSON.
    if (QString::fromStdString(text).trimmed().isEmpty()) {
        result.error = JsonError::Empty;
        result.message = "empty text";
        return result;
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    if (error.error != QJsonParseError::NoError) {
        result.error = JsonError::NotJson;
        result.message = error.errorString().toStdString() + " at offset " + std::to_string(error.offset);
        return result;
    }
    // Valid JSON with another top level, such as "[1]", ends here.
    if (!doc.isObject()) {
        result.error = JsonError::NotObject;
        result.message = "not a JSON object";
        return result;
    }
    // Nested objects keep Qt's own (sorted) member order.
    result.object = fromQt(doc.object());
    return result;
}

// The pointer leads into members_ and holds only until the next put or remove.
const QJsonValue* JSONItem::find(const std::string& name) const {
    const auto it = index_.find(name);
    return it == index_.end() ? nullptr : &members_[it->second].second;
}

void JSONItem::put(const std::string& name, QJsonValue v) {
    // members_.size() is the position a new member will get. For a known name try_emplace changes
    // nothing and returns the existing position, so the value is replaced and the member keeps its
    // place.
    const auto [it, added] = index_.try_emplace(name, members_.size());
    if (added)
        members_.emplace_back(name, std::move(v));
    else
        members_[it->second].second = std::move(v);
}

// Stores a snapshot: later changes to v do not reach this object.
void JSONItem::set(const std::string& name, const JSONItem& v) { put(name, QJsonValue(v.toQt())); }

void JSONItem::remove(const std::string& name) {
    const auto it = index_.find(name);
    if (it == index_.end()) return;
    // Read before the erase, which invalidates the iterator.
    const std::size_t gone = it->second;
    index_.erase(it);
    members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(gone));
    // Members behind the gap have moved up by one. Removing b from a=0, b=1, c=2 must leave c=1,
    // or lookups would hit the wrong member. The cost grows with the number of members.
    for (auto& [key, at] : index_)
        if (at > gone) --at;
}

std::vector<std::string> JSONItem::names() const {
    std::vector<std::string> out;
    for (const auto& m : members_) out.push_back(m.first);
    return out;
}

JsonType JSONItem::type(const std::string& name) const {
    const QJsonValue* v = find(name);
    if (!v) return JsonType::Missing;
    if (v->isNull()) return JsonType::Null;
    if (v->isBool()) return JsonType::Boolean;
    // Must precede the isDouble() test, which would claim whole numbers too.
    if (isInteger(*v)) return JsonType::Integer;
    if (v->isDouble()) return JsonType::Double;
    if (v->isString()) return JsonType::String;
    if (v->isArray()) return JsonType::Array;
    if (v->isObject()) return JsonType::Object;
    return JsonType::Missing;
}

std::optional<int64_t> JSONItem::integer(const std::string& name) const {
    const QJsonValue* v = find(name);
    // A fraction such as 3.5 yields nothing rather than a rounded value.
    if (!v || !isInteger(*v)) return std::nullopt;
    return static_cast<int64_t>(v->toInteger());
}

std::optional<double> JSONItem::number(const std::string& name) const {
    const QJsonValue* v = find(name);
    if (!v || !v->isDouble()) return std::nullopt;
    // Accepts both kinds of number; whole ones beyond 2^53 may be rounded, while integer() returns
    // them exactly.
    return isInteger(*v) ? static_cast<double>(v->toInteger()) : v->toDouble();
}

std::optional<bool> JSONItem::boolean(const std::string& name) const {
    const QJsonValue* v = find(name);
    if (!v || !v->isBool()) return std::nullopt;
    return v->toBool();
}

std::optional<std::string> JSONItem::string(const std::string& name) const {
    const QJsonValue* v = find(name);
    if (!v || !v->isString()) return std::nullopt;
    return v->toString().toStdString();
}

std::optional<JSONItem> JSONItem::object(const std::string& name) const {
    const QJsonValue* v = find(name);
    if (!v || !v->isObject()) return std::nullopt;
    // The result is a separate item, so edits to it take effect here only after set() stores it
    // again.
    return fromQt(v->toObject());
}

QJsonValue JSONItem::value(const std::string& name) const {
    const QJsonValue* v = find(name);
    // Undefined marks a missing member, as distinct from one that holds null.
    return v ? *v : QJsonValue(QJsonValue::Undefined);
}

// Written member by member to keep the order of members_, which a trip through toQt would sort.
std::string JSONItem::ToString() const {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, v] : members_) {
        if (!first) out += ',';
        first = false;
        // Keys pass through valueText as strings, so Qt adds their quotes and escapes.
        out += valueText(QJsonValue(QString::fromStdString(key)));
        out += ':';
        out += valueText(v);
    }
    out += '}';
    return out;
}

}  // namespace fw
