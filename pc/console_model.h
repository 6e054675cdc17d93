#pragma once
// The PC's console as every frontend has it: keys queued as they are typed, the Ctrl-Break
// rule, the 80x25 text screen kept in memory, and line editing with echo. Where the keys
// come from is the frontend's business: when the program waits for a key and the queue is
// empty, awaitKey() must queue one (or Ctrl-Break), or end the wait by throwing.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "pc/text_screen.h"

namespace lantern {

// One key typed ahead: a key code, or Ctrl-Break (which has no code).
struct TypedKey {
    uint8_t code = 0;
    bool ctrlBreak = false;
};

// What a recorder wants to know of the console as it happens.
class ConsoleObserver {
public:
    virtual ~ConsoleObserver() = default;
    // The program waits for a new key (not for the scan code that follows a 0).
    virtual void waitingForKey() {}
    virtual void keyRead(uint8_t /*code*/) {}
};

class ConsoleModel : public Console {
public:
    ConsoleModel() = default;

    void type(uint8_t code) { keys_.push_back({code, false}); }
    void type(std::string_view text);
    void typeCtrlBreak() { keys_.push_back({0, true}); }
    void type(TypedKey key) { keys_.push_back(key); }
    // Ctrl-Break pressed now, as the PC's break handler takes it: the keys queued are
    // dropped, and the program ends at its next read or write.
    void pressCtrlBreak();
    // A Ctrl-Break is next in the queue.
    bool ctrlBreakPending() const { return !keys_.empty() && keys_.front().ctrlBreak; }
    size_t keysLeft() const { return keys_.size(); }

    void setObserver(ConsoleObserver* observer) { observer_ = observer; }
    const TextScreen& textScreen() const { return screen_; }

    uint8_t readKey() override;
    void clrScr() override;
    void gotoXY(int column, int row) override;
    void write(std::string_view text) override;
    void writeLine(std::string_view text) override;
    std::string readLine(size_t maxLength) override;

protected:
    // The program waits for a new key (not for the scan code after a 0), queued or not.
    virtual void newKeyWanted() {}
    // The program waits for a key and none is queued: queue one with type() or
    // typeCtrlBreak(), or throw to end the wait.
    virtual void awaitKey() = 0;
    // Called before every clear and write: a frontend whose keys come as they are typed
    // queues what came meanwhile, so that a Ctrl-Break pressed while the program draws
    // ends it at that write, as a Ctrl-Break typed ahead does.
    virtual void takeInputMeanwhile() {}

    // Ctrl-Break at the head of the queue is noticed at the next read or write (and
    // wherever else a frontend lets the program wait): the queue is emptied, "^C" is
    // written and the program ends with 255.
    void noticeCtrlBreak();

private:
    std::deque<TypedKey> keys_;
    TextScreen screen_;
    ConsoleObserver* observer_ = nullptr;
    bool scanCodePending_ = false;  // the last code read was 0
};

}  // namespace lantern
