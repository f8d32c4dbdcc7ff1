#include "expression/evaluation_script.h"

namespace kestrin {

std::string expressionText(std::string_view fieldText) {
    static constexpr std::string_view kYen = "\xC2\xA5";
    std::string out;
    out.reserve(fieldText.size());
    bool inString = false;
    for (std::size_t i = 0; i < fieldText.size(); ++i) {
        char c = fieldText[i];
        // A pasted line ending (LF, CR LF or CR) is a blank: the field holds one line.
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < fieldText.size() && fieldText[i + 1] == '\n') ++i;
            out.push_back(' ');
            continue;
        }
        // A doubled quote inside a literal toggles twice, so it needs no special case.
        if (c == '"') inString = !inString;
        if (!inString && fieldText.substr(i, kYen.size()) == kYen) {
            out.push_back('\\');
            ++i;
            continue;
        }
        out.push_back(c);
    }
    return out;
}

EvaluationScript buildEvaluationScript(std::string_view fieldText) {
    const std::string cr = "\r";
    const std::string eol(kEndOfLine);
    std::string expr = expressionText(fieldText);

    EvaluationScript s;
    s.source = "Const pi=3.141592653589793" + cr;
    s.source += "Const e=2.718281828459045" + cr;
    s.source += "Dim result As String" + eol;
    s.source += "Dim expr As Variant = ";
    s.expression = {s.source.size(), expr.size()};
    s.source += expr + eol;
    s.source += "If expr.IsNumeric Then " + eol;
    s.source += "result = Str(expr.DoubleValue)" + eol;
    s.source += "Else " + eol;
    s.source += "result = expr" + eol;
    s.source += "End If" + eol;
    s.source += "print result";
    return s;
}

}  // namespace kestrin
