#pragma once
// Rows of keys by keypad captions and what they leave, and the entries that begin anew: a point
// or a digit after a result, an operator, the memory recalled or a constant. Each way of
// entering keys (clicks, typed keys, the numeric keypad) runs the same entry rows.

#include <string>
#include <vector>

namespace keypadtest {

// Keys and the display lines 0, 1, 2 and 4 they leave.
struct Shown {
    const char* keys;
    const char* st0;
    const char* st1;
    const char* st2;
    const char* st4;
};

// ... and what was copied, and the memo.
struct EntryRow : Shown {
    const char* copied;
    const char* memo;

    std::vector<std::string> shown() const { return {st0, st1, st2, st4, copied, memo}; }
};

// clang-format off
inline const EntryRow kEntryRows[] = {
    // A point after a result, an intermediate result or the memory recalled starts "0.".
    {{"7 ÷ 2 = . 5", "0.5", "", "", ""}, "3.5", "  7\r÷ 2\r= 3.5\r----------\r"},
    {{"1 + 2 . 5 × . 5 =", "3.5", "0.5", "1.75", "×"}, "1.75",
     "  1\r+ 2.5\r= 3.5\r----------\r  3.5\r× 0.5\r= 1.75\r----------\r"},
    {{"2 . 5 M+ MR . 5", "0.5", "", "", ""}, "", ""},
    {{"2 . 5 M+ MR . 5 . 1", "0.51", "", "", ""}, "", ""},  // the new entry takes one point
    {{"π . 5", "0.5", "", "", ""}, "", ""},
    {{"2 × π . 5 =", "2.", "0.5", "1.", "×"}, "1", "  2\r× 0.5\r= 1\r----------\r"},
    // A digit after the memory recalled or a constant starts a new entry.
    {{"8 M+ MR 2", "2.", "", "", ""}, "", ""},
    {{"8 M+ MR 2 + 1 =", "2.", "1.", "3.", "+"}, "3", "  2\r+ 1\r= 3\r----------\r"},
    {{"π 2 × 3 =", "2.", "3.", "6.", "×"}, "6", "  2\r× 3\r= 6\r----------\r"},
    {{"e 4", "4.", "", "", ""}, "", ""},
    {{"Rnd 4", "4.", "", "", ""}, "", ""},
    {{"2 × π 3 =", "2.", "3.", "6.", "×"}, "6", "  2\r× 3\r= 6\r----------\r"},
    {{"8 M+ MR ± 2", "2.", "", "", ""}, "", ""},             // still the recalled number, signed
    {{"π Del 2", "3.141592653589792", "", "", ""}, "", ""},  // shortened, it is typed on
    // An operator still takes them as its operand.
    {{"8 M+ MR + 2 =", "8.", "2.", "10.", "+"}, "10", "  8\r+ 2\r= 10\r----------\r"},
    {{"2 × π =", "2.", "3.141592653589793", "6.283185307179586", "×"}, "6.283185307179586",
     "  2\r× 3.141592653589793\r= 6.283185307179586\r----------\r"},
    // The memory recalled is the entry being typed, as π is: the second operand after an
    // operator, replacing one typed, and whole.
    {{"4 M+ 1 0 + MR =", "10.", "4.", "14.", "+"}, "14", "  10\r+ 4\r= 14\r----------\r"},
    {{"4 M+ 1 0 - MR =", "10.", "4.", "6.", "-"}, "6", "  10\r- 4\r= 6\r----------\r"},
    {{"4 M+ 1 0 × MR =", "10.", "4.", "40.", "×"}, "40", "  10\r× 4\r= 40\r----------\r"},
    {{"4 M+ 1 0 ÷ MR =", "10.", "4.", "2.5", "÷"}, "2.5", "  10\r÷ 4\r= 2.5\r----------\r"},
    {{"4 M+ 1 0 + 7 MR =", "10.", "4.", "14.", "+"}, "14", "  10\r+ 4\r= 14\r----------\r"},
    {{"4 M+ 1 0 + MR 2 =", "10.", "2.", "12.", "+"}, "12", "  10\r+ 2\r= 12\r----------\r"},
    {{"4 M+ 1 0 + MR . 5 =", "10.", "0.5", "10.5", "+"}, "10.5",
     "  10\r+ 0.5\r= 10.5\r----------\r"},
    {{"4 M+ 1 0 + MR ± =", "10.", "-4.", "6.", "+"}, "6", "  10\r+ -4\r= 6\r----------\r"},
    {{"3 M- 1 0 + MR =", "10.", "-3.", "7.", "+"}, "7", "  10\r+ -3\r= 7\r----------\r"},
    {{"3 M- 2 × MR =", "2.", "-3.", "-6.", "×"}, "-6", "  2\r× -3\r= -6\r----------\r"},
    {{"4 M+ 1 0 MR", "4.", "", "", ""}, "", ""},  // with nothing pending, the first operand
    // After a result a new entry; after an intermediate result the second operand.
    {{"4 M+ 2 + 3 = MR", "4.", "", "", ""}, "5", "  2\r+ 3\r= 5\r----------\r"},
    {{"4 M+ 2 + 3 = MR + 1 =", "4.", "1.", "5.", "+"}, "5",
     "  2\r+ 3\r= 5\r----------\r  4\r+ 1\r= 5\r----------\r"},
    {{"4 M+ 2 + 3 × MR =", "5.", "4.", "20.", "×"}, "20",
     "  2\r+ 3\r= 5\r----------\r  5.\r× 4\r= 20\r----------\r"},
    // M+ and M- take the entry being typed: the second operand once one is typed.
    {{"4 + 6 M+ MR", "6.", "", "", ""}, "", ""},
    {{"4 + M+ MR", "4.", "", "", ""}, "", ""},
    {{"4 + 6 M- MR", "-6.", "", "", ""}, "", ""},
    // Entries being typed keep their one point.
    {{"1 . 5 . 2", "1.52", "", "", ""}, "", ""},
    {{"1 + 2 . 5 . 1", "1.", "2.51", "", "+"}, "", ""},
};
// clang-format on

}  // namespace keypadtest
