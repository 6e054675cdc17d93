/*
 * Gives a hint for a near-miss alignment, and measures where a bigtext lands by setting up the
 * graphics object as the command does and asking for its text box.
 */
#include "authoring/drawn_extent.h"

#include <cctype>

#include "page_interpreter/command_table.h"

namespace lantern {

std::string alignmentHint(std::string_view alignment) {
    while (!alignment.empty() && (alignment.front() == ' ' || alignment.front() == '\t')) alignment.remove_prefix(1);
    while (!alignment.empty() && (alignment.back() == ' ' || alignment.back() == '\t')) alignment.remove_suffix(1);
    // Only a single character left after trimming can be a near miss: " r" gives (did you mean
    // "R"?).
    if (alignment.size() != 1) return "";
    const char upper = char(std::toupper(uint8_t(alignment.front())));
    if (upper != 'C' && upper != 'L' && upper != 'R') return "";
    return std::string(" (did you mean \"") + upper + "\"?)";
}

DrawnExtent measureBigText(Graphics& graphics, const BigTextLayout& layout, std::string_view text) {
    const bool triplex = isTriplexSize(layout.size);
    // Triplex sizes use the stroked font at that size; any other size uses the default font at
    // scale 1.
    graphics.setTextStyle(int(triplex ? TextFont::Triplex : TextFont::Default), 0, triplex ? layout.size : 1);
    graphics.setTextJustify(int(layout.horizontal), int(layout.vertical));
    const Graphics::TextBox box = graphics.textBox(layout.x, layout.y, text);
    return {box.left, box.top, box.right, box.bottom};
}

}  // namespace lantern
