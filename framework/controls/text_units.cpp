/*
 * Converts texts and positions between the model's UTF-8 and the views' UTF-16, and turns the
 * model's ampersand and line-break conventions into what Qt shows.
 */
#include "framework/controls/text_units.h"

#include "framework/text/text.h"

#include <QFont>

namespace fw::detail {

QString toQ(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

std::string fromQ(const QString& s) { return s.toStdString(); }

// Characters as the text functions count them: a stray byte is one of its own.
std::int64_t charCount(const std::string& s) { return Len(s); }

std::size_t byteOffset(const std::string& s, std::int64_t pos) { return charOffset(s, pos); }

// A surrogate pair is one character but two units: with such a pair after one plain letter, 2
// characters make 3 units.
int toUnits(const QString& q, std::int64_t chars) {
    int units = 0;
    for (std::int64_t c = 0; c < chars && units < q.size(); ++c)
        units += (q.at(units).isHighSurrogate() && units + 1 < q.size()) ? 2 : 1;
    return units;
}

std::int64_t toChars(const QString& q, int units) {
    std::int64_t chars = 0;
    int i = 0;
    while (i < units && i < q.size()) {
        // A position inside a pair counts the whole pair.
        i += (q.at(i).isHighSurrogate() && i + 1 < q.size()) ? 2 : 1;
        ++chars;
    }
    return chars;
}

std::string shownAmpersands(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        out += s[i];
        // Pairs are taken from the left: "&&&" gives "&&".
        if (s[i] == '&' && i + 1 < s.size() && s[i + 1] == '&') ++i;
    }
    return out;
}

QString buttonText(const std::string& s) {
    // Reduced first, then escaped for Qt, so "A&&B" and "A&B" both end as "A&&B".
    return withLineBreaks(shownAmpersands(s)).replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString withLineBreaks(const std::string& s) {
    QString q = toQ(s);
    // Must come before the lone CR, or a CR LF would give two breaks.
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
