/*
 * Turns one host input into the key codes the program reads; key presses and typed text go through
 * the PC key mapping.
 */
#include "pc/host.h"

namespace lantern {

KeyPressCodes codesForInput(const HostInput& input) {
    switch (input.kind) {
        case HostInput::Kind::KeyPress: return codesForKeyPress(input.key, input.modifiers, input.letter);
        case HostInput::Kind::Text: return {codesForText(input.text), false};
        case HostInput::Kind::CtrlBreak:
        case HostInput::Kind::Close: return {{}, true};
        case HostInput::Kind::PointerMove:
        case HostInput::Kind::PointerPress: return {};  // the program reads no mouse
    }
    return {};
}

}  // namespace lantern
