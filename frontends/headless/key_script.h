#pragma once
// The keys of `lantern play --keys`: blank-separated tokens, each a key name (any case),
// a single character, a raw code #N, CtrlBreak, or a "quoted text" typed character by
// character. A key without a character becomes two codes, 0 and its scan code.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/console_model.h"

namespace lantern {

// A key file may say why: there a # where a token could start begins a comment to the end
// of the line, unless a digit follows it (#27 is still the raw code 27; "#" types a #).
enum class KeyComments { Refused, Allowed };

// The typed keys in order, or nothing with error naming the first token not understood.
std::optional<std::vector<TypedKey>> parseKeyScript(std::string_view script, std::string& error,
                                                    KeyComments comments = KeyComments::Refused);

// Reads up to size bytes of a key script into buffer and says how many; 0 at its end, or
// 0 with reason set when it cannot be read.
using KeyScriptSource = std::function<size_t(char* buffer, size_t size, std::string& reason)>;

// A key script read as it is needed, a piece at a time, so that a key file of any size (a
// pipe that never ends) is played in the same little memory: a token's keys come when the
// program wants them, a quoted text's one character at a time.
class KeyScriptReader {
public:
    // BadToken: a token not understood, or a quoted text that never ends; Unreadable: the
    // source failed (error() is its reason).
    enum class Read { Keys, End, BadToken, Unreadable };

    explicit KeyScriptReader(KeyScriptSource source, KeyComments comments = KeyComments::Allowed);

    // The keys of the next token (or of the next character of a quoted text) added to keys;
    // End when the script is through. After BadToken or Unreadable it reads no more.
    Read readMore(std::vector<TypedKey>& keys);

    // What went wrong, as parseKeyScript words it ("unknown key 'Entr'"), the token quoted
    // with at most a line's worth of it.
    const std::string& error() const { return error_; }
    // The line it went wrong on, from 1.
    size_t errorLine() const { return errorLine_; }
    // BadToken or Unreadable once reading stopped at one; Keys until then.
    Read failure() const { return failed_; }

private:
    int next();  // the next byte, or -1 at the end (or a failed read)
    int peek();
    Read fail(Read kind, std::string message, size_t line);
    Read readToken(int first, std::vector<TypedKey>& keys);

    KeyScriptSource source_;
    KeyComments comments_;
    std::unique_ptr<char[]> buffer_;  // kSourceChunk bytes, made at the first read
    size_t at_ = 0;
    size_t filled_ = 0;
    bool ended_ = false;
    std::string readFailure_;
    size_t line_ = 1;
    // Inside a quoted text: its first characters (for the message if it never ends) and its line.
    bool quoted_ = false;
    std::string quotedStart_;
    size_t quotedLine_ = 0;
    Read failed_ = Read::Keys;  // Keys while nothing failed
    std::string error_;
    size_t errorLine_ = 0;
};

}  // namespace lantern
