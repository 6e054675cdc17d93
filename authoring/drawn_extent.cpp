#include "authoring/drawn_extent.h"

#include <cctype>

#include "page_interpreter/command_table.h"
#include "platform/stroke_scale.h"

namespace lantern {

namespace {

constexpr int kGlyphPixels = 8;

// Where the text starts for its width, as the graphics service justifies it.
int justifiedLeft(int x, int width, HorizontalJustify horizontal) {
    if (horizontal == HorizontalJustify::Center) return x - width / 2 + 1;
    if (horizontal == HorizontalJustify::Right) return x - width;
    return x;
}

}  // namespace

std::string alignmentHint(std::string_view alignment) {
    while (!alignment.empty() && (alignment.front() == ' ' || alignment.front() == '\t')) alignment.remove_prefix(1);
    while (!alignment.empty() && (alignment.back() == ' ' || alignment.back() == '\t')) alignment.remove_suffix(1);
    if (alignment.size() != 1) return "";
    const char upper = char(std::toupper(uint8_t(alignment.front())));
    if (upper != 'C' && upper != 'L' && upper != 'R') return "";
    return std::string(" (did you mean \"") + upper + "\"?)";
}

DrawnExtent measureBigText(Graphics& graphics, const BigTextLayout& layout, std::string_view text) {
    DrawnExtent extent;
    const bool triplex = isTriplexSize(layout.size);
    graphics.setTextStyle(int(triplex ? TextFont::Triplex : TextFont::Default), 0, triplex ? layout.size : 1);
    const int width = graphics.textWidth(text);
    extent.left = justifiedLeft(layout.x, width, layout.horizontal);
    extent.right = extent.left + width - 1;
    if (triplex) {
        // Capitals rise above the baseline and descenders reach below it, scaled by the size.
        const StrokeScale scale = strokeScaleForSize(layout.size);
        const int ascent = scale.apply(kStrokeCapitalUnits);
        const int height = scale.apply(kStrokeCapitalUnits + kStrokeDescenderUnits);
        const int baseline = layout.vertical == VerticalJustify::Center ? layout.y + height / 2 : layout.y + ascent;
        extent.top = baseline - ascent;
        extent.bottom = baseline - ascent + height - 1;
    } else {
        extent.top = layout.vertical == VerticalJustify::Center ? layout.y - kGlyphPixels / 2 : layout.y;
        extent.bottom = extent.top + kGlyphPixels - 1;
    }
    return extent;
}

}  // namespace lantern
