#pragma once
// Conversions between the model's UTF-8 texts, counted in characters (code points), and
// the views' QStrings, counted in UTF-16 units.

#include "framework/layout/layout.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <string>
#include <utility>

namespace fw::detail {

// Marks a control as writing into its own view for the guard's scope, so that the view's
// change signals are not read back into the model, and puts back the mark it found, however
// the scope ends: a handler that writes into the view while an append is under way must not
// clear the mark of the append around it.
class Pushing {
public:
    explicit Pushing(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Pushing() { flag_ = was_; }
    Pushing(const Pushing&) = delete;
    Pushing& operator=(const Pushing&) = delete;

private:
    bool& flag_;
    bool was_;
};

QString toQ(const std::string& s);
std::string fromQ(const QString& s);

// Number of characters of a UTF-8 text.
std::int64_t charCount(const std::string& s);
// UTF-8 byte offset of character position pos (clamped to the text).
std::size_t byteOffset(const std::string& s, std::int64_t pos);

// The units two texts share at their start and at their end, the two never overlapping: what
// lies between is what changed.
std::pair<qsizetype, qsizetype> sharedEnds(const QString& a, const QString& b);

// Character position -> UTF-16 position in q, and back (both clamped).
int toUnits(const QString& q, std::int64_t chars);
std::int64_t toChars(const QString& q, int units);

// A caption or label text as drawn: "&&" shows one "&", a lone "&" shows as itself.
std::string shownAmpersands(const std::string& s);
// The same, escaped for a Qt button text, which would take "&x" as a mnemonic.
QString buttonText(const std::string& s);
// A carriage return (or CR LF) is a line break in a view.
QString withLineBreaks(const std::string& s);

QColor toQColor(const layout::Colour& c);

// Installs the font substitutions of the layout fonts (once).
void installFontSubstitutions();

}  // namespace fw::detail
