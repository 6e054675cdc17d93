// The drawing commands of a page script: lines and lists of lines, rectangles, circles,
// ellipses, flood fills, single pixels, fill patterns, pauses and big text. Nothing read
// is checked: a number that cannot be read is 0 and the graphics service keeps any
// setting it refuses.

#include "page_interpreter/script_commands.h"

namespace lantern {

namespace {

constexpr int kSolidLine = 0;
constexpr uint16_t kSmallTriplexSize = 2;
constexpr uint16_t kLargeTriplexSize = 5;

int16_t readCoordinate(Platform& platform, InterpreterState& state) {
    return int16_t(readNumber(platform, state));
}

// The four patterns a script may choose; any other number keeps the pattern in force.
bool isScriptFillPattern(uint16_t number) {
    return number == uint16_t(FillPattern::Solid) || number == uint16_t(FillPattern::Hatch) ||
           number == uint16_t(FillPattern::Interleave) || number == uint16_t(FillPattern::CloseDot);
}

uint16_t readUnsigned(Platform& platform, InterpreterState& state) {
    return uint16_t(readNumber(platform, state));
}

void readTwoPoints(Platform& platform, InterpreterState& state) {
    DrawingState& d = state.drawing;
    d.pointX1 = readCoordinate(platform, state);
    d.pointY1 = readCoordinate(platform, state);
    d.pointX2 = readCoordinate(platform, state);
    d.pointY2 = readCoordinate(platform, state);
}

// The list of "draw" and "fatbit": groups of lines ended by an empty line. The empty-line
// test stands on each group's first line and, through the loop condition, on its last;
// an empty line inside a group is the number 0. On entry ScriptLine holds the keyword,
// so the loop always starts; it always leaves ScriptLine empty.
template <typename ReadRestAndDraw>
void runGroupList(Platform& platform, InterpreterState& state, ReadRestAndDraw readRestAndDraw) {
    while (!state.scriptLine.empty()) {
        readScriptLine(platform, state.pageFile, state.scriptLine);
        if (state.scriptLine.empty()) return;
        readRestAndDraw(parseNumber(state.scriptLine.text()));
    }
}

}  // namespace

void drawCommand(Platform& platform, InterpreterState& state) {
    DrawingState& d = state.drawing;
    runGroupList(platform, state, [&](int32_t first) {
        d.pointX1 = int16_t(first);
        d.pointY1 = readCoordinate(platform, state);
        d.pointX2 = readCoordinate(platform, state);
        d.pointY2 = readCoordinate(platform, state);
        platform.graphics.line(d.pointX1, d.pointY1, d.pointX2, d.pointY2);
    });
}

void fatbitCommand(Platform& platform, InterpreterState& state) {
    DrawingState& d = state.drawing;
    runGroupList(platform, state, [&](int32_t first) {
        d.pointX1 = int16_t(first);
        d.pointY1 = readCoordinate(platform, state);
        d.pixelColour = uint8_t(readNumber(platform, state));
        platform.graphics.putPixel(d.pointX1, d.pointY1, d.pixelColour);
    });
}

void rectangleCommand(Platform& platform, InterpreterState& state) {
    readTwoPoints(platform, state);
    const DrawingState& d = state.drawing;
    platform.graphics.rectangle(d.pointX1, d.pointY1, d.pointX2, d.pointY2);
}

void mainRectCommand(Platform& platform, InterpreterState&) {
    platform.graphics.rectangle(0, 0, kScreenWidth - 1, kScreenHeight - 1);
}

void lineCommand(Platform& platform, InterpreterState& state) {
    readTwoPoints(platform, state);
    const DrawingState& d = state.drawing;
    platform.graphics.line(d.pointX1, d.pointY1, d.pointX2, d.pointY2);
}

void circleCommand(Platform& platform, InterpreterState& state) {
    DrawingState& d = state.drawing;
    d.pointX2 = readCoordinate(platform, state);
    d.pointY2 = readCoordinate(platform, state);
    d.circleRadius = readUnsigned(platform, state);
    platform.graphics.circle(d.pointX2, d.pointY2, d.circleRadius);
}

void lineStyleCommand(Platform& platform, InterpreterState& state) {
    DrawingState& d = state.drawing;
    d.lineThickness = uint8_t(readNumber(platform, state));
    platform.graphics.setLineStyle(kSolidLine, 0, d.lineThickness);
}

void ellipseCommand(Platform& platform, InterpreterState& state) {
    DrawingState& d = state.drawing;
    d.pointX1 = readCoordinate(platform, state);
    d.pointY1 = readCoordinate(platform, state);
    d.ellipseStartAngle = readUnsigned(platform, state);
    d.ellipseEndAngle = readUnsigned(platform, state);
    d.ellipseXRadius = readUnsigned(platform, state);
    d.ellipseYRadius = readUnsigned(platform, state);
    platform.graphics.ellipse(d.pointX1, d.pointY1, d.ellipseStartAngle, d.ellipseEndAngle,
                              d.ellipseXRadius, d.ellipseYRadius);
}

void floodCommand(Platform& platform, InterpreterState& state) {
    DrawingState& d = state.drawing;
    d.pointX1 = readCoordinate(platform, state);
    d.pointY1 = readCoordinate(platform, state);
    platform.graphics.setFillStyle(d.fillPattern, d.fillColour);
    platform.graphics.setColor(d.fillColour);
    platform.graphics.floodFill(d.pointX1, d.pointY1, d.fillColour);
}

void changePatternCommand(Platform& platform, InterpreterState& state) {
    DrawingState& d = state.drawing;
    d.commandValue = readUnsigned(platform, state);
    if (isScriptFillPattern(d.commandValue)) d.fillPattern = uint8_t(d.commandValue);
    platform.graphics.setFillStyle(d.fillPattern, d.fillColour);
}

void delayCommand(Platform& platform, InterpreterState& state) {
    DrawingState& d = state.drawing;
    d.commandValue = readUnsigned(platform, state);
    platform.speaker.delay(d.commandValue);
}

void bigTextCommand(Platform& platform, InterpreterState& state) {
    Graphics& graphics = platform.graphics;
    DrawingState& d = state.drawing;
    const int centre = int(HorizontalJustify::Center);
    const int middle = int(VerticalJustify::Center);

    // Each alignment is tested in turn against the same line; only one can match.
    readScriptLine(platform, state.pageFile, state.scriptLine);
    if (state.scriptLine == "C") graphics.setTextJustify(centre, middle);
    if (state.scriptLine == "L") graphics.setTextJustify(int(HorizontalJustify::Left), middle);
    if (state.scriptLine == "R") graphics.setTextJustify(int(HorizontalJustify::Right), middle);

    d.commandValue = readUnsigned(platform, state);
    if (d.commandValue == kSmallTriplexSize || d.commandValue == kLargeTriplexSize)
        graphics.setTextStyle(int(TextFont::Triplex), 0, d.commandValue);

    d.pointX1 = readCoordinate(platform, state);
    d.pointY1 = readCoordinate(platform, state);
    readScriptLine(platform, state.pageFile, state.scriptLine);
    graphics.outTextXY(d.pointX1, d.pointY1, state.scriptLine.text());

    graphics.setTextJustify(int(HorizontalJustify::Left), int(VerticalJustify::Top));
    graphics.setTextStyle(int(TextFont::Default), 0, 0);
}

}  // namespace lantern
