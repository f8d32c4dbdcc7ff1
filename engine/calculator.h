#pragma once
// The calculator of page 1 as a model of its own: the entry state, the function-key set, the
// operations that the keys, the keyboard and the function keys call, and the steps of those
// keys that go beyond one operation (the "=" guard, the point, the memory keys, the angle
// mode). The display labels are part of the state: operations decide what to do by reading
// their texts back, through the Display view. The memo, the clicks, speech, the clipboard and
// page 2, which a clear empties too, are reached through CalculatorOutputs.

#include "engine/function_keys.h"

#include <array>
#include <cstdint>
#include <string>

namespace kestrin::engine {

// The display labels by what they show.
class Display {
public:
    enum class Line { First, Second, Result, Memory, Operator, Equals, AngleMode };
    virtual ~Display() = default;
    virtual std::string text(Line line) const = 0;
    virtual void setText(Line line, const std::string& text) = 0;
};

// What the calculator reaches besides its display.
class CalculatorOutputs {
public:
    enum class Click { Num, Ent };
    virtual ~CalculatorOutputs() = default;
    virtual void click(Click sound) = 0;
    // Spoken when reading aloud is on.
    virtual void say(const std::string& text) = 0;
    virtual void copyToClipboard(const std::string& text) = 0;
    virtual void appendToMemo(const std::string& text) = 0;
    // The expression field of page 2 and its result, which a clear empties as well.
    virtual void clearExpression() = 0;
};

class Calculator {
public:
    using Line = engine::Display::Line;

    Calculator(engine::Display& display, CalculatorOutputs& outputs) : display_(display), outputs_(outputs) {}

    // ---- State ------------------------------------------------------------------------------
    std::int64_t frag = 0;             // active entry: 0 first operand, 1 second, 2 result
    std::string operator_;             // pending operator or function-key string ("" none)
    double total = 0;                  // the accumulator
    std::array<std::string, 4> value;  // operand, second operand, result, memory texts

    // Which function keys are shown; the keys' pictures and captions only show it.
    FunctionKeySet functionSet() const { return functionSet_; }
    void switchFunctionSet();

    // ---- Calculator-mode operations ----------------------------------------------------------
    void InTenkey(const std::string& key);
    void InOperatorkey(const std::string& op);
    void Delete();
    void Clear();
    void AllClear();
    void Pulamai();
    void DoEqual();
    void DoChange(const std::string& key);
    void InOperatorkey2(const std::string& key);
    void DoEqual2();
    // The active entry shown by the display rule.
    void Display(const std::string& s);

    // ---- Formula-mode operations -------------------------------------------------------------
    void InTenkey2(const std::string& key);
    void Delete2();
    void Clear2();
    void Poland();
    // "=" in formula mode: evaluate, record the result, log it.
    void DoFormulaEqual();

    // ---- Key steps ---------------------------------------------------------------------------
    // "=" in calculator mode; false, changing nothing, while a result is shown.
    bool equalsKey();
    // The point goes in only while the entry being typed has none; after a result, an
    // operator or a whole number it starts a new entry.
    void pointKey();
    void memoryClear();
    void memoryAdd() { memoryAddSubtract(1); }
    void memorySubtract() { memoryAddSubtract(-1); }
    void memoryRecall();
    // MR in formula mode: the memory's number joins the formula as the constants do.
    void formulaMemoryRecall();
    void toggleAngleMode();
    // Function key 1 to 19 of the set shown.
    void functionKey(std::int64_t key);
    // A function key of either set, run as its table row says.
    void runFunctionKey(const FunctionKey& key);
    // A mode switch starts afresh: the entry, result and pending operation go, the memory stays.
    void startMode(bool calculatorMode);

private:
    std::string text(Line line) const { return display_.text(line); }
    void setText(Line line, const std::string& s) { display_.setText(line, s); }
    void clearLines(std::initializer_list<Line> lines);
    // The entry a digit or a point typed now extends: empty when the key starts a new one.
    std::string extendedEntry() const;
    // InTenkey without its click; a whole number replaces the entry instead of extending it.
    void enterKey(const std::string& key, bool wholeNumber);
    void memoryAddSubtract(int sign);
    void appendMemoBlock();

    engine::Display& display_;
    CalculatorOutputs& outputs_;
    FunctionKeySet functionSet_ = FunctionKeySet::First;
    // The entry being typed is a whole number (the memory recalled, pi, e, a random number):
    // a digit or a point starts a new entry instead of extending it.
    bool wholeEntry_ = false;
};

}  // namespace kestrin::engine
