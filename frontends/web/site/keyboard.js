// The keys and waits of the program: key presses become the events the program reads
// (Program encodes them), queued until it takes them; Ctrl+Pause is Ctrl-Break.
import { lanternPage } from './page-record.js';

export class Keyboard {
  constructor() {
    this.events = [];
    this.ctrlBreak = false;
    this.waiter = null;
    this.program = null;
    this.early = [];  // key presses before the program was ready, as the browser gave them
  }
  // The program is ready: the keys pressed while it loaded are typed ahead.
  attach(program) {
    this.program = program;
    for (const press of this.early.splice(0)) this.fromBrowser(press);
  }
  push(event) { this.events.push(event); lanternPage.waiting = false; this.wake(); }
  pressCtrlBreak() { this.ctrlBreak = true; lanternPage.waiting = false; this.wake(); }
  wake() { if (this.waiter) this.waiter(); }
  take() { return this.events.length ? this.events.shift() : -1; }
  takeCtrlBreak() { const pressed = this.ctrlBreak; this.ctrlBreak = false; return pressed; }
  wait(timeoutMs) {
    if (this.events.length || this.ctrlBreak) return Promise.resolve();
    lanternPage.waiting = true;
    if (!lanternPage.firstPageAt) lanternPage.firstPageAt = lanternPage.lastPaintAt;
    return new Promise((resolve) => {
      const done = () => { clearTimeout(timer); this.waiter = null; resolve(); };
      const timer = setTimeout(done, Math.max(0, timeoutMs));
      this.waiter = done;
    });
  }
  // The key as the browser names it, sent as it is pressed: for the page's own buttons.
  pushKey(name) {
    const event = this.program && this.program.keyEvent(name);
    if (event !== null) this.push(event);
  }
  // What the window would read for a key press: the keys it names, Ctrl/Alt with a
  // letter, Ctrl+Pause as Ctrl-Break, and characters as typed. False for other keys (and
  // for every key before the program is ready: those are kept and typed once it is).
  fromBrowser(e) {
    if (!this.program) {
      const { key, code, shiftKey, ctrlKey, altKey } = e;
      this.early.push({ key, code, shiftKey, ctrlKey, altKey });
      return false;
    }
    if (e.code === 'Pause' || e.key === 'Pause' || e.key === 'Cancel') {
      if (e.ctrlKey) this.pressCtrlBreak();
      return e.ctrlKey;
    }
    const letter = /^Key([A-Z])$/.exec(e.code);
    if ((e.ctrlKey || e.altKey) && letter) {
      this.push(this.program.letterEvent(letter[1].toLowerCase(), e));
      return true;
    }
    const keyEvent = this.program.keyEvent(e.key, e);
    if (keyEvent !== null) {
      this.push(keyEvent);
      return true;
    }
    const characters = [...e.key];
    if (characters.length === 1 && !e.ctrlKey && !e.altKey) {
      this.push(this.program.characterEvent(characters[0].codePointAt(0)));
      return true;
    }
    return false;
  }
}

// Wires the page's key presses to the keyboard; F11 is the page's full screen.
export function wireKeys(keyboard, speaker, toggleFullScreen) {
  document.addEventListener('keydown', (e) => {
    if (e.target instanceof HTMLButtonElement && (e.key === 'Enter' || e.key === ' ')) return;
    lanternPage.lastKeyAt = performance.now();
    speaker.resume();
    if (e.key === 'F11' && !e.shiftKey && !e.ctrlKey && !e.altKey) {
      toggleFullScreen();
      e.preventDefault();
      return;
    }
    if (keyboard.fromBrowser(e)) e.preventDefault();
  });
}
