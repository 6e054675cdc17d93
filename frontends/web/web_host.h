#pragma once
// The page's side of the web edition, as C functions the frontend calls. The page
// (lantern-page.js) implements them on Module.lanternHost; the two waits suspend the
// program (Asyncify) until the browser's event loop calls back, so the viewer's blocking
// reads and delays stay blocking calls.

#include <cstdint>

extern "C" {

// Shows a width x height picture: pixels a 0/1 byte each, rgba the same picture four bytes
// a pixel as the canvas takes it, lit pixels in the colour r, g, b.
void lantern_host_present(const uint8_t* pixels, const uint8_t* rgba, int width, int height, int r, int g, int b);
// Waits until a key event or Ctrl-Break arrives, or timeout_ms pass.
void lantern_host_wait_event(int timeout_ms);
// The oldest key event (page_events.h gives its encoding), or -1 when none is queued.
int lantern_host_take_event();
// Whether Ctrl+Pause was pressed since the last call.
int lantern_host_take_ctrl_break();
// The page's clock in milliseconds.
double lantern_host_now_ms();
// Waits about delay_ms milliseconds, letting the page run meanwhile.
void lantern_host_sleep(double delay_ms);
// The speaker's tone changes at at_ms on the page's clock; 0 Hz is silence.
void lantern_host_tone(double at_ms, int frequency_hz);
// The size of a book file (stored files first), or -1 when there is none; waits for a page
// still being fetched. lantern_host_file_read then reads what arrived.
int lantern_host_file_size(const char* name);
void lantern_host_file_read(const char* name, uint8_t* buffer, int size);
// Stores a file in the browser's storage for this book; 0, or 1 when it cannot be stored.
int lantern_host_store(const char* name, const uint8_t* bytes, int size);
// One printed line without its line end: its bytes (code page 437) and as UTF-8.
void lantern_host_print(const char* bytes, int size, const char* utf8);
// The words the page shows, one line each, in reading order, and where the lines lie on
// the screen: left, top, right and bottom of each (line_count of them; none for the text
// screen).
void lantern_host_page_text(const char* text, const int* line_boxes, int line_count);
// The page the reader asked for by the page's address or its history (Back, Forward), or
// -1: a page number, kPageRequestHelp or kPageRequestIndex. The page ends the menu's wait
// with Down to ask; the page cycle then shows the page asked for instead of the next one.
int lantern_host_take_page_request();
inline constexpr int kPageRequestHelp = -2;
inline constexpr int kPageRequestIndex = -3;
// The book's layout as its manifest gives it, into numbers: the last page, the order
// pages' first and last (-1 and -1 for none), then a key and a page for each index digit.
// The count written, -1 when the manifest gives none (the classic book), -2 when a number
// is not a whole number or there are more than capacity.
int lantern_host_layout(int* numbers, int capacity);
// The program ended with exit code and what it wrote as it ended.
void lantern_host_end(int exit_code, const char* console_text);
}
