#pragma once
// The bytes a terminal sends, read as the reader's keys: the sequences of xterm and the
// terminals that follow it (with their application-mode, rxvt and Linux console variants),
// the kitty keyboard protocol's CSI u keys, and the terminal's answers to the questions
// asked at the start, which are handed over as replies and never taken for keys.
//
// Esc is also how a terminal starts a sequence and how it sends Alt+key, so a lone Esc
// waits: a letter that follows it at once is Alt+letter, a digit is a function key (Esc 1
// ... Esc 0 for F1 ... F10, for terminals that take the function keys themselves), and
// when nothing follows before the caller's timeout, flush() makes it the Esc key.

#include <string>
#include <string_view>
#include <vector>

#include "pc/host.h"

namespace lantern {

struct TerminalEvent {
    enum class Kind : uint8_t {
        Input,    // the reader's key or typed text
        Suspend,  // Ctrl+Z: the reader wants the shell back for a while
        Reply,    // the terminal's answer to a question (a CSI, DCS, APC or OSC sequence)
    };
    Kind kind = Kind::Input;
    HostInput input;
    std::string reply;  // the whole sequence, Esc included

    static TerminalEvent of(HostInput input) { return {Kind::Input, std::move(input), {}}; }
    static TerminalEvent suspend() { return {Kind::Suspend, {}, {}}; }
    static TerminalEvent replied(std::string sequence) { return {Kind::Reply, {}, std::move(sequence)}; }
};

class KeyParser {
public:
    // Reads bytes as they came; every complete key or reply goes to out, in order.
    void feed(std::string_view bytes, std::vector<TerminalEvent>& out);
    // Something waits for more bytes: a lone Esc, or a sequence or character cut short.
    bool pending() const { return !buffer_.empty(); }
    // Nothing more came in time: a lone Esc is the Esc key, a sequence cut short is Esc
    // and the rest read as typed.
    void flush(std::vector<TerminalEvent>& out);

private:
    // Reads what the buffer holds from its start; false when it must wait for more.
    bool readOne(std::vector<TerminalEvent>& out, bool flushing);
    bool readEscape(std::vector<TerminalEvent>& out, bool flushing);
    std::string buffer_;
};

}  // namespace lantern
