#pragma once
// The controller of pages 3 and 4. Page 3: the base and code conversions, the key-code monitor
// and the file dump; page 4: URL and UTF-8 hexadecimal encoding.

#include "app/control_array.h"
#include "app/mw.h"

#include <array>
#include <cstdint>
#include <string>

namespace kestrin {

class ToolPages final : public PageController {
public:
    // Looks up the pages' controls, connects their events, and keeps the user's input method
    // for page 4's fields.
    explicit ToolPages(MW& window);

    // ---- Control-event handlers --------------------------------------------------------------
    void DBB_Action(fw::BevelButton& c);
    bool EF2_KeyDown(fw::TextField& c, const std::string& key);
    void EF2_GotFocus(fw::TextField& c);
    bool EF3_KeyDown(fw::TextArea& c, const std::string& key);
    void OBB_Action(fw::BevelButton& c);
    bool EF4_KeyDown(fw::TextField& c, const std::string& key);
    bool EF5_KeyDown(fw::TextField& c, const std::string& key);
    bool EF6_KeyDown(fw::TextField& c, const std::string& key);
    void EnCordBB_Action(fw::BevelButton& c);
    void UniCordBB_Action(fw::BevelButton& c);

    // ---- The window's hooks ------------------------------------------------------------------
    bool windowKeyDown(const std::string& key) override;  // page 3 shows the key's code
    void enableFields(std::int64_t page) override;        // page 3's fields on page 3 only
    void focusField(std::int64_t page) override;
    void TM1_Action(fw::Timer& c) override;  // the lowest held key

    // ---- Controls ------------------------------------------------------------------------------
    MW& window;
    fw::TextField& conversionInput;              // EF2
    fw::Label& conversionResult;                 // ST 7
    ControlArray<fw::BevelButton, 10> DBB;       // DBB 0 to 9: the conversions
    fw::Label& characterCode;                    // ST 8: of the last typed key
    fw::Label& keyCode;                          // ST 9: of the lowest held key
    fw::Label& keyName;                          // ST1 5: the typed key, or its name
    fw::TextArea& dumpArea;                      // EF3
    fw::BevelButton& openFile;                   // OBB 0
    fw::TextField& fileNameField;                // EF4
    fw::TextField& creator;                      // EF5
    fw::TextField& fileType;                     // EF6
    ControlArray<fw::TextField, 2> EnCordText;   // EnCordText 0 encoded, 1 plain text
    ControlArray<fw::BevelButton, 2> EnCordBB;   // EnCordBB 0 URL decode, 1 URL encode
    ControlArray<fw::BevelButton, 2> UniCordBB;  // UniCordBB 0 to UTF-8 hex, 1 from it
    fw::Label& hexCaption;                       // ST 18: over UniCordBB, or why they refused

private:
    void connect();
    // The character code of a key, which page 3 shows for every key that reaches it.
    void showCharacterCode(const std::string& key);
    // What every page-3 field shows of a typed key: its character code, and the key itself.
    void showTypedKey(const std::string& key);
    // ST 18 shows why the lower text was not decoded, until the next click of a page-4 key, or
    // its caption again.
    void showHexNotice(bool shown);
    std::string hexCaptionText;

    // The presses of each key code as the last tick of TM1 counted them.
    std::array<std::uint64_t, 128> seenPresses_{};
};

}  // namespace kestrin
