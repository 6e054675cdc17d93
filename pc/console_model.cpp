#include "pc/console_model.h"

#include "platform/halt.h"

namespace lantern {

void ConsoleModel::type(std::string_view text) {
    for (char c : text) type(static_cast<uint8_t>(c));
}

void ConsoleModel::noticeCtrlBreak() {
    if (keys_.empty() || !keys_.front().ctrlBreak) return;
    keys_.clear();
    screen_.write("^C");
    screen_.newLine();
    throw Halt{255, "^C"};
}

void ConsoleModel::pressCtrlBreak() {
    keys_.clear();
    typeCtrlBreak();
}

uint8_t ConsoleModel::readKey() {
    noticeCtrlBreak();
    // The scan code after a 0 is already there: only a new key is waited for.
    if (!scanCodePending_) {
        newKeyWanted();
        if (observer_ != nullptr) observer_->waitingForKey();
    }
    if (keys_.empty()) {
        while (keys_.empty()) awaitKey();
        noticeCtrlBreak();
    }
    const uint8_t code = keys_.front().code;
    keys_.pop_front();
    scanCodePending_ = code == 0;
    if (observer_ != nullptr) observer_->keyRead(code);
    return code;
}

// Clearing writes no text: a pending Ctrl-Break waits for the next read or write.
void ConsoleModel::clrScr() {
    takeInputMeanwhile();
    screen_.clear();
}

void ConsoleModel::gotoXY(int column, int row) { screen_.gotoXY(column, row); }

void ConsoleModel::write(std::string_view text) {
    takeInputMeanwhile();
    noticeCtrlBreak();
    screen_.write(text);
}

void ConsoleModel::writeLine(std::string_view text) {
    takeInputMeanwhile();
    noticeCtrlBreak();
    screen_.write(text);
    screen_.newLine();
}

std::string ConsoleModel::readLine(size_t maxLength) {
    std::string line;
    for (;;) {
        const uint8_t code = readKey();
        if (code == kKeyEnter) break;
        if (code == 0) {
            // A key without a character types nothing into a line: its scan code goes too.
            readKey();
            continue;
        }
        if (code == kKeyBackspace) {
            if (!line.empty()) {
                line.pop_back();
                screen_.backspace();
            }
        } else if (code < ' ' || code == kKeyDelete) {
            // Esc, Tab and the Ctrl+letters are no part of an answer: sent on to a printer
            // they would start its escape sequences.
            continue;
        } else if (line.size() < maxLength) {
            line.push_back(static_cast<char>(code));
            screen_.write(std::string_view(&line.back(), 1));
        }
    }
    screen_.newLine();
    return line;
}

}  // namespace lantern
