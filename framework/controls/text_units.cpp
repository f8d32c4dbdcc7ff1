/*
 * Converts between UTF-8 strings and the QStrings of the views, and between character positions
 * and UTF-16 positions. The position walks start at the text's beginning, so their cost grows with
 * the position asked for. Caption texts pass through the ampersand and line-break steps on their
 * way to a button.
 */
#include "framework/controls/text_units.h"

#include <algorithm>

#include "framework/text/text.h"

#include <QFont>

namespace fw::detail {

QString toQ(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

std::string fromQ(const QString& s) { return s.toStdString(); }

// Characters as the text functions count them: a stray byte is one of its own.
std::int64_t charCount(const std::string& s) { return Len(s); }

std::size_t byteOffset(const std::string& s, std::int64_t pos) { return charOffset(s, pos); }

namespace {
// A character of two units: a high surrogate and the low one after it.
bool pairAt(const QString& q, qsizetype i) {
    // A high surrogate without its low one counts as a character of one unit.
    return q.at(i).isHighSurrogate() && i + 1 < q.size() && q.at(i + 1).isLowSurrogate();
}
}  // namespace

std::pair<qsizetype, qsizetype> sharedEnds(const QString& a, const QString& b) {
    const qsizetype shorter = std::min(a.size(), b.size());
    // The head is taken first and bounds the tail: for "aa" and "aaa" the result is {2, 0}.
    qsizetype head = 0, tail = 0;
    while (head < shorter && a[head] == b[head]) ++head;
    while (tail < shorter - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
    return {head, tail};
}

int toUnits(const QString& q, std::int64_t chars) {
    int units = 0;
    // A negative count gives 0, one past the end gives q.size().
    for (std::int64_t c = 0; c < chars && units < q.size(); ++c) units += pairAt(q, units) ? 2 : 1;
    return units;
}

std::int64_t toChars(const QString& q, int units) {
    std::int64_t chars = 0;
    int i = 0;
    while (i < units && i < q.size()) {
        // A position inside a pair counts the whole character: 1 in a lone pair gives 1.
        i += pairAt(q, i) ? 2 : 1;
        ++chars;
    }
    return chars;
}

std::string shownAmpersands(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        out += s[i];
        // Pairs are taken from the left, so "&&&" becomes "&&".
        if (s[i] == '&' && i + 1 < s.size() && s[i + 1] == '&') ++i;
    }
    return out;
}

QString buttonText(const std::string& s) {
    // Both "a&b" and "a&&b" end as "a&&b", which Qt draws with one ampersand.
    return withLineBreaks(shownAmpersands(s)).replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString withLineBreaks(const std::string& s) {
    QString q = toQ(s);
    // CR LF goes first; otherwise its CR would become a second line break.
    q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return q;
}

QColor toQColor(const layout::Colour& c) { return QColor(c.red(), c.green(), c.blue()); }

void installFontSubstitutions() {
    static const bool done = [] {
        QFont::insertSubstitution(QStringLiteral("Osaka"), QStringLiteral("Noto Sans CJK JP"));
        return true;
    }();
    (void)done;
}

}  // namespace fw::detail
