#pragma once
// A JSON object (RFC 8259) with members kept in the order they were first set, so the text
// it writes lists them in that order. Parsing reports why a text is not an object; typed
// lookups tell a missing member from one of another type.

#include <QJsonObject>
#include <QJsonValue>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fw {

enum class JsonType { Missing, Null, Boolean, Integer, Double, String, Array, Object };

enum class JsonError {
    None,
    Empty,      // no text, or only white space
    NotJson,    // not valid JSON
    NotObject,  // valid JSON, but an array, number, text ...
};

class JSONItem;
struct JsonParseResult;

class JSONItem {
public:
    JSONItem() = default;

    static JsonParseResult parse(const std::string& text);

    bool has(const std::string& name) const { return find(name) != nullptr; }
    JsonType type(const std::string& name) const;
    size_t count() const { return members_.size(); }
    std::vector<std::string> names() const;

    // Each yields nothing when the member is missing or of another type. integer() takes
    // whole numbers that fit 64 bits (12 and 12.0, not 12.5 or 1e300); number() takes any
    // number.
    std::optional<int64_t> integer(const std::string& name) const;
    std::optional<double> number(const std::string& name) const;
    std::optional<bool> boolean(const std::string& name) const;
    std::optional<std::string> string(const std::string& name) const;
    std::optional<JSONItem> object(const std::string& name) const;
    // Any member as Qt holds it (Undefined when missing).
    QJsonValue value(const std::string& name) const;

    // Setting a member that exists replaces its value in place.
    void set(const std::string& name, int64_t v) { put(name, QJsonValue(static_cast<qint64>(v))); }
    void set(const std::string& name, int v) { set(name, static_cast<int64_t>(v)); }
    void set(const std::string& name, double v) { put(name, QJsonValue(v)); }
    void set(const std::string& name, bool v) { put(name, QJsonValue(v)); }
    void set(const std::string& name, const std::string& v) { put(name, QJsonValue(QString::fromStdString(v))); }
    void set(const std::string& name, const char* v) { set(name, std::string(v)); }
    void set(const std::string& name, const JSONItem& v);
    void setNull(const std::string& name) { put(name, QJsonValue(QJsonValue::Null)); }
    void remove(const std::string& name);

    // Compact text: no blanks, no line breaks, no final line end.
    std::string ToString() const;

private:
    static JSONItem fromQt(const QJsonObject& object);
    QJsonObject toQt() const;
    const QJsonValue* find(const std::string& name) const;
    void put(const std::string& name, QJsonValue v);
    std::vector<std::pair<std::string, QJsonValue>> members_;
    // Position of each name in members_, so that parsing and lookups stay linear in the count.
    std::unordered_map<std::string, std::size_t> index_;
};

struct JsonParseResult {
    std::optional<JSONItem> object;  // set exactly when error is None
    JsonError error = JsonError::None;
    std::string message;             // what went wrong, for people
    explicit operator bool() const { return error == JsonError::None; }
};

}  // namespace fw
