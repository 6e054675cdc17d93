// What the page takes from the program rather than keeping copies of its own
// (frontends/web/web_exports.cpp): which browser keys are PC keys, the encoding of the key
// events the program reads, and the places of the menu bar's items.

function cString(module, pointer) {
  const heap = module.HEAPU8;
  let end = pointer;
  while (heap[end] !== 0) end++;
  return new TextDecoder().decode(heap.subarray(pointer, end));
}

// The program's side, read from the module once it is ready (before the program starts).
export class Program {
  constructor(module) {
    this.module = module;
    this.keys = new Map();  // KeyboardEvent.key -> the program's index of the key
    for (let i = 0; i < module._lantern_page_key_count(); i++) this.keys.set(cString(module, module._lantern_page_key_name(i)), i);
    this.helpRequest = module._lantern_page_help_request();
    this.indexRequest = module._lantern_page_index_request();
    this.menuItems = [];
    for (let item = 0; item < module._lantern_page_menu_item_count(); item++)
      this.menuItems.push({ x: module._lantern_page_menu_highlight_x(item), y: module._lantern_page_menu_highlight_y(item) });
  }
  // The event of a key the browser names (KeyboardEvent.key), or null when it is no PC key.
  keyEvent(name, { shiftKey = false, ctrlKey = false, altKey = false } = {}) {
    const index = this.keys.get(name);
    return index === undefined ? null : this.module._lantern_page_key_event(index, shiftKey, ctrlKey, altKey);
  }
  letterEvent(letter, { shiftKey = false, ctrlKey = false, altKey = false } = {}) {
    return this.module._lantern_page_letter_event(letter.charCodeAt(0), shiftKey, ctrlKey, altKey);
  }
  characterEvent(codePoint) { return this.module._lantern_page_character_event(codePoint); }
  // The menu item (0 the leftmost) whose place holds a point of the screen, or -1.
  menuItemAt(x, y) { return this.module._lantern_page_menu_item_at(Math.floor(x), Math.floor(y)); }
  // The item the program shows selected in a frame (one byte a pixel), or -1 when it
  // shows no menu bar.
  selectedMenuItem(frame, width) { return this.menuItems.findIndex(({ x, y }) => frame[y * width + x] > 0); }
}
