#pragma once
// The keyboard and the 80x25 text screen. One 8-bit code per readKey: a key with a
// character gives its code, a key without one gives 0 and then its scan code on the next
// read. Keys typed ahead are read in order; nobody empties the buffer.
//
// Ctrl-Break is noticed at the next readKey, write or readLine: the implementation writes
// "^C" and a line end and throws Halt{255, "^C"} (see haltOnCtrlBreak).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lantern {

// PC scan codes of the keys the program knows by name (the second code after a 0).
enum class ScanCode : uint8_t {
    F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68,
    Home = 71, Up = 72, PageUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PageDown = 81,
    Insert = 82, Delete = 83,
    ShiftF1 = 84, CtrlF1 = 94, AltF1 = 104,  // each the first of ten, F1 ... F10
    F11 = 133, F12 = 134, ShiftF11 = 135, CtrlF11 = 137, AltF11 = 139,  // each the first of two
    ShiftTab = 15,
};

// Scan codes of the letter keys a ... z (with Alt a letter gives 0 and its scan code).
inline constexpr std::array<uint8_t, 26> kLetterScanCodes = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // a ... m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // n ... z
};

inline constexpr uint8_t kKeyEnter = 13;
inline constexpr uint8_t kKeyEsc = 27;
inline constexpr uint8_t kKeyBackspace = 8;
inline constexpr uint8_t kKeyDelete = 127;  // Ctrl+Backspace
inline constexpr uint8_t kMaxLineLength = 80;

class Console {
public:
    virtual ~Console() = default;

    // Waits for and returns the next key code.
    virtual uint8_t readKey() = 0;
    // Clears the text screen and puts the cursor at column 1, row 1.
    virtual void clrScr() = 0;
    // Moves the cursor; column 1 ... 80, row 1 ... 25.
    virtual void gotoXY(int column, int row) = 0;
    // Writes text at the cursor; the cursor moves on.
    virtual void write(std::string_view text) = 0;
    // Writes text, then moves the cursor to column 1 of the next row (scrolling at the bottom).
    virtual void writeLine(std::string_view text) = 0;
    // Reads a typed line with echo: Backspace removes the last character, Enter ends it,
    // characters past maxLength are dropped, and other control codes (below 32, and 127)
    // are ignored: a line holds printable characters only. The cursor moves to the next row after Enter.
    virtual std::string readLine(size_t maxLength = kMaxLineLength) = 0;
};

}  // namespace lantern
