// The drawing commands of a page script: lines and lists of lines, rectangles, circles,
// ellipses, flood fills, single pixels, fill patterns, pauses and big text. Nothing read
// is checked: a number that cannot be read is 0 and the graphics service keeps any
// setting it refuses; the notes, when there are any, are told.

#include "page_interpreter/script_commands.h"

namespace lantern {

namespace {

constexpr int kSolidLine = 0;

void setTwoPoints(DrawingState& d, const CommandArguments& a) {
    d.pointX1 = a.coordinate(0);
    d.pointY1 = a.coordinate(1);
    d.pointX2 = a.coordinate(2);
    d.pointY2 = a.coordinate(3);
}

}  // namespace

void fatbitCommand(Platform& platform, InterpreterState& state, const CommandArguments& a) {
    DrawingState& d = state.drawing;
    d.pointX1 = a.coordinate(0);
    d.pointY1 = a.coordinate(1);
    d.pixelColour = a.byte(2);
    platform.graphics.putPixel(d.pointX1, d.pointY1, d.pixelColour);
}

void rectangleCommand(Platform& platform, InterpreterState& state, const CommandArguments& a) {
    DrawingState& d = state.drawing;
    setTwoPoints(d, a);
    platform.graphics.rectangle(d.pointX1, d.pointY1, d.pointX2, d.pointY2);
}

void mainRectCommand(Platform& platform, InterpreterState&, const CommandArguments&) {
    platform.graphics.rectangle(0, 0, kScreenWidth - 1, kScreenHeight - 1);
}

// "line", and each group of a "draw" list.
void lineCommand(Platform& platform, InterpreterState& state, const CommandArguments& a) {
    DrawingState& d = state.drawing;
    setTwoPoints(d, a);
    platform.graphics.line(d.pointX1, d.pointY1, d.pointX2, d.pointY2);
}

void circleCommand(Platform& platform, InterpreterState& state, const CommandArguments& a) {
    DrawingState& d = state.drawing;
    d.pointX2 = a.coordinate(0);
    d.pointY2 = a.coordinate(1);
    d.circleRadius = a.unsigned16(2);
    platform.graphics.circle(d.pointX2, d.pointY2, d.circleRadius);
}

void lineStyleCommand(Platform& platform, InterpreterState& state, const CommandArguments& a) {
    DrawingState& d = state.drawing;
    d.lineThickness = a.byte(0);
    if (!platform.graphics.setLineStyle(kSolidLine, 0, d.lineThickness) && state.notes != nullptr)
        state.notes->lineThicknessRefused(0, d.lineThickness);
}

void ellipseCommand(Platform& platform, InterpreterState& state, const CommandArguments& a) {
    DrawingState& d = state.drawing;
    d.pointX1 = a.coordinate(0);
    d.pointY1 = a.coordinate(1);
    d.ellipseStartAngle = a.unsigned16(2);
    d.ellipseEndAngle = a.unsigned16(3);
    d.ellipseXRadius = a.unsigned16(4);
    d.ellipseYRadius = a.unsigned16(5);
    platform.graphics.ellipse(d.pointX1, d.pointY1, d.ellipseStartAngle, d.ellipseEndAngle,
                              d.ellipseXRadius, d.ellipseYRadius);
}

void floodCommand(Platform& platform, InterpreterState& state, const CommandArguments& a) {
    DrawingState& d = state.drawing;
    d.pointX1 = a.coordinate(0);
    d.pointY1 = a.coordinate(1);
    platform.graphics.setFillStyle(d.fillPattern, d.fillColour);
    platform.graphics.setColor(d.fillColour);
    platform.graphics.floodFill(d.pointX1, d.pointY1, d.fillColour);
}

void changePatternCommand(Platform& platform, InterpreterState& state, const CommandArguments& a) {
    DrawingState& d = state.drawing;
    d.commandValue = a.unsigned16(0);
    if (isScriptFillPattern(d.commandValue)) d.fillPattern = uint8_t(d.commandValue);
    else if (state.notes != nullptr) state.notes->fillPatternIgnored(0, d.commandValue);
    platform.graphics.setFillStyle(d.fillPattern, d.fillColour);
}

void delayCommand(Platform& platform, InterpreterState& state, const CommandArguments& a) {
    DrawingState& d = state.drawing;
    d.commandValue = a.unsigned16(0);
    platform.speaker.delay(d.commandValue);
}

// The alignment line chose a justification, centred vertically, or none; sizes 2 and 5
// draw in the Triplex font, any other in the 8x8 font as it stands (which size 1, the 8x8
// font's own, asks for). Both are put back to the 8x8 font from the top-left corner
// afterwards.
void bigTextCommand(Platform& platform, InterpreterState& state, const CommandArguments& a) {
    Graphics& graphics = platform.graphics;
    DrawingState& d = state.drawing;
    if (const auto horizontal = a.alignment(0)) graphics.setTextJustify(int(*horizontal), int(VerticalJustify::Center));

    d.commandValue = a.unsigned16(1);
    if (isTriplexSize(d.commandValue)) graphics.setTextStyle(int(TextFont::Triplex), 0, d.commandValue);
    else if (d.commandValue != kEightByEightSize && state.notes != nullptr)
        state.notes->textSizeIgnored(1, d.commandValue);

    d.pointX1 = a.coordinate(2);
    d.pointY1 = a.coordinate(3);
    graphics.outTextXY(d.pointX1, d.pointY1, a.text.text());

    graphics.setTextJustify(int(HorizontalJustify::Left), int(VerticalJustify::Top));
    graphics.setTextStyle(int(TextFont::Default), 0, 0);
}

}  // namespace lantern
