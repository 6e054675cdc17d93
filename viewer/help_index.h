#pragma once
// The help page (script "help") and the index page (script "goto"), each closed by one
// key code, read as it comes.

#include <array>
#include <cstdint>

#include "viewer/viewer_state.h"

namespace lantern {

struct GotoEntry {
    uint8_t key;
    int16_t page;
};

// The page each digit of the index page jumps to, in the order they are compared.
inline constexpr std::array<GotoEntry, 10> gotoPages = {{
    {'1', 1}, {'2', 4}, {'3', 8}, {'4', 12}, {'5', 17},
    {'6', 33}, {'7', 41}, {'8', 47}, {'9', 48}, {'0', 53},
}};

void showHelpPage(Viewer& viewer);
void showIndexPage(Viewer& viewer);

}  // namespace lantern
