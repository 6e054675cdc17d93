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
  // The key as the browser names it ('Enter', 'y'), sent as it is pressed: for the page's
  // own buttons. Before the program is ready it waits with the other early keys.
  pushKey(name) {
    if (!this.program) {
      this.early.push({ key: name, code: '', shiftKey: false, ctrlKey: false, altKey: false });
      return;
    }
    const event = this.program.keyEvent(name);
    if (event !== null) this.push(event);
    else if ([...name].length === 1) this.pushCharacter(name);
  }
  pushCharacter(character) {
    if (!this.program) this.pushKey(character);
    else this.push(this.program.characterEvent(character.codePointAt(0)));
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

// The browser's own keys, which the book leaves alone: Tab moves the focus, Ctrl or Cmd
// with a key is the browser's (find, print, reload, …), so are F5, F12 and Alt with an
// arrow (back, forward). Ctrl+Pause is the book's (Ctrl-Break), F11 the page's full screen.
export function isBrowserKey(e) {
  if (e.key === 'Tab' || e.metaKey) return true;
  if (e.ctrlKey && !(e.code === 'Pause' || e.key === 'Pause' || e.key === 'Cancel')) return true;
  if (e.key === 'F5' || e.key === 'F12') return true;
  return e.altKey && /^Arrow/.test(e.key);
}

// Wires the key presses on the book's screen (which has the focus at start) to the
// keyboard; elsewhere on the page keys are the page's and the browser's.
export function wireKeys(canvas, keyboard, speaker, toggleFullScreen) {
  canvas.addEventListener('keydown', (e) => {
    if (isBrowserKey(e)) return;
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
