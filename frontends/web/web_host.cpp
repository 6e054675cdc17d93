// The bridge to the page: every function forwards to Module.lanternHost.

#include "frontends/web/web_host.h"

#include <emscripten.h>

// subarray gives the page views onto the module heap rather than copies; the rgba view spans four
// bytes per pixel.
EM_JS(void, lantern_host_present, (const uint8_t* pixels, const uint8_t* rgba, int width, int height, int r, int g, int b), {
    Module.lanternHost.present(HEAPU8.subarray(pixels, pixels + width * height),
                               HEAPU8.subarray(rgba, rgba + 4 * width * height), width, height, r, g, b);
});

// The two waits are imported under their own names (the async marker is part of the
// import's name), so other files call them through these functions.
EM_ASYNC_JS(void, wait_event_js, (int timeout_ms), {
    await Module.lanternHost.waitEvent(timeout_ms);
});
// The caller's stack is suspended here until waitEvent's promise resolves, then resumes.
void lantern_host_wait_event(int timeout_ms) { wait_event_js(timeout_ms); }

EM_JS(int, lantern_host_take_event, (), { return Module.lanternHost.takeEvent(); });

// A truthy answer becomes 1 and anything else 0, to fit the int return.
EM_JS(int, lantern_host_take_ctrl_break, (), { return Module.lanternHost.takeCtrlBreak() ? 1 : 0; });

EM_JS(double, lantern_host_now_ms, (), { return performance.now(); });

EM_ASYNC_JS(void, sleep_js, (double delay_ms), {
    await Module.lanternHost.sleep(delay_ms);
});
void lantern_host_sleep(double delay_ms) { sleep_js(delay_ms); }

EM_JS(void, lantern_host_tone, (double at_ms, int frequency_hz), {
    Module.lanternHost.tone(at_ms, frequency_hz);
});

// A page may still be on its way: the program waits for it.
EM_ASYNC_JS(int, file_size_js, (const char* name), {
    const bytes = await Module.lanternHost.fileArrived(UTF8ToString(name));
    return bytes ? bytes.length : -1;
});
// Suspends until fileArrived settles. A falsy result (no such file) becomes -1, and a file that is
// there becomes its byte length.
int lantern_host_file_size(const char* name) { return file_size_js(name); }

// There is no await here because callers ask for the size first, so the bytes are already on hand;
// size bounds the copy to the caller's buffer.
EM_JS(void, lantern_host_file_read, (const char* name, uint8_t* buffer, int size), {
    const bytes = Module.lanternHost.file(UTF8ToString(name));
    HEAPU8.set(bytes.subarray(0, size), buffer);
});

// slice copies the bytes out of the heap, so the stored file does not change with later writes to
// the buffer; a false answer from store becomes 1.
EM_JS(int, lantern_host_store, (const char* name, const uint8_t* bytes, int size), {
    return Module.lanternHost.store(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size)) ? 0 : 1;
});

EM_JS(void, lantern_host_print, (const char* bytes, int size, const char* utf8), {
    Module.lanternHost.print(HEAPU8.slice(bytes, bytes + size), UTF8ToString(utf8));
});

EM_JS(void, lantern_host_page_text, (const char* text, const int* line_boxes, int line_count), {
    const boxes = [];
    for (let i = 0; i < line_count; i++) {
        const at = (line_boxes >> 2) + 4 * i;
        boxes.push({left : HEAP32[at], top : HEAP32[at + 1], right : HEAP32[at + 2], bottom : HEAP32[at + 3]});
    }
    Module.lanternHost.pageText(UTF8ToString(text), boxes);
});

EM_JS(int, lantern_host_take_page_request, (), { return Module.lanternHost.takePageRequest(); });
// The length and every value are checked before anything is written, so on -2 the buffer is left
// untouched. Each value must be a whole number under 0x7fffffff in magnitude to fit an int.
EM_JS(int, lantern_host_layout, (int* numbers, int capacity), {
    const given = Module.lanternHost.layout();
    if (!given) return -1;
    if (given.length > capacity || !given.every((n) => Number.isInteger(n) && Math.abs(n) < 0x7fffffff)) return -2;
    for (let i = 0; i < given.length; i++) HEAP32[(numbers >> 2) + i] = given[i];
    return given.length;
});

EM_JS(void, lantern_host_end, (int exit_code, const char* console_text), {
    Module.lanternHost.end(exit_code, UTF8ToString(console_text));
});
