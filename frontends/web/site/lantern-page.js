// The page around the viewer: it fetches the book named by book/manifest.json, shows the
// program's screen on the canvas, hands it the keys, plays its speaker, keeps its
// bookmark in the browser's storage and shows what it prints. window.lanternPage holds
// what the page saw (paints, tones, printed lines, the end) for whoever drives it.
'use strict';

// PcKey of the program's keyboard model, in its order; key names as the browser gives them.
const PC_KEYS = ['Other', 'Enter', 'Escape', 'Backspace', 'Tab',
  'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11', 'F12',
  'Home', 'ArrowUp', 'PageUp', 'ArrowLeft', 'ArrowRight', 'End', 'ArrowDown', 'PageDown', 'Insert', 'Delete',
  'Letter', 'Pause'];
const KEY_LETTER = PC_KEYS.indexOf('Letter');
const MENU_TOP = 187;         // the menu bar's rows on the screen
const MENU_ITEM_WIDTH = 80;   // eight items side by side
const MENU_ITEMS = 8;
const TONE_LAG_MS = 15;       // tones are played this much behind the program's clock
const VOLUME = 0.05;

const lanternPage = {
  paints: 0, lastPaintAt: 0, tones: [], printed: [], end: null, text: '', problems: [], started: false,
  waiting: false,  // the program waits for a key and none is queued
  firstPageAt: 0, lastKeyAt: 0,  // milliseconds since the navigation began
};
window.lanternPage = lanternPage;

function $(id) { return document.getElementById(id); }

function reportProblem(message) {
  lanternPage.problems.push(message);
  $('status').textContent = lanternPage.problems.join('\n');
}

function keyEvent(pcKey, modifiers = {}, letter = 0) {
  return (PC_KEYS.indexOf(pcKey) << 2) | (modifiers.shiftKey ? 1 << 10 : 0) | (modifiers.ctrlKey ? 1 << 11 : 0) |
         (modifiers.altKey ? 1 << 12 : 0) | (letter << 13);
}
function characterEvent(codePoint) { return 1 | (codePoint << 2); }

// The keys and waits of the program.
class Keyboard {
  constructor() { this.events = []; this.ctrlBreak = false; this.waiter = null; }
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
  // The codes the window would read for a key press: the keys it names, Ctrl/Alt with a
  // letter, Ctrl+Pause as Ctrl-Break, and characters as typed. False for other keys.
  fromBrowser(e) {
    if (e.code === 'Pause' || e.key === 'Pause' || e.key === 'Cancel') {
      if (e.ctrlKey) this.pressCtrlBreak();
      return e.ctrlKey;
    }
    const letter = /^Key([A-Z])$/.exec(e.code);
    if ((e.ctrlKey || e.altKey) && letter) {
      this.push(keyEvent('Letter', e, letter[1].toLowerCase().charCodeAt(0)));
      return true;
    }
    if (PC_KEYS.includes(e.key) && PC_KEYS.indexOf(e.key) !== KEY_LETTER) {
      this.push(keyEvent(e.key, e));
      return true;
    }
    const characters = [...e.key];
    if (characters.length === 1 && !e.ctrlKey && !e.altKey) {
      this.push(characterEvent(characters[0].codePointAt(0)));
      return true;
    }
    return false;
  }
}

// The speaker: one square wave whose frequency and loudness change at the program's times.
class Speaker {
  constructor() { this.context = null; }
  // Made after the first page is shown; browsers let it sound after the first key.
  open() {
    if (this.context || !window.AudioContext) return;
    try {
      this.context = new AudioContext();
      this.oscillator = this.context.createOscillator();
      this.oscillator.type = 'square';
      this.gain = this.context.createGain();
      this.gain.gain.value = 0;
      this.oscillator.connect(this.gain).connect(this.context.destination);
      this.oscillator.start();
    } catch (error) {
      this.context = null;
    }
  }
  resume() { if (this.context && this.context.state === 'suspended') this.context.resume(); }
  tone(atMs, frequencyHz) {
    lanternPage.tones.push(frequencyHz);
    const context = this.context;
    if (!context || context.state !== 'running') return;
    const when = context.currentTime + Math.max(0, atMs + TONE_LAG_MS - performance.now()) / 1000;
    if (frequencyHz > 0) this.oscillator.frequency.setValueAtTime(frequencyHz, when);
    this.gain.gain.setValueAtTime(frequencyHz > 0 ? VOLUME : 0, when);
  }
}

// The book's files: its pages as fetched, and what the program stored (the bookmark) in
// the browser's storage under the book's own prefix.
class BookFiles {
  constructor(prefix) {
    this.prefix = prefix;
    this.pages = new Map();    // name -> the page's bytes once fetched
    this.fetching = new Map(); // name -> a promise of the page's bytes, or of null
    this.stored = new Map();
    try {
      const storage = window.localStorage;
      for (let i = 0; i < storage.length; i++) {
        const key = storage.key(i);
        if (key.startsWith(prefix)) this.stored.set(key.slice(prefix.length), BookFiles.bytes(storage.getItem(key)));
      }
    } catch (error) {
      reportProblem(`The browser's storage cannot be used (${error.name}): the bookmark will not be kept.`);
    }
  }
  static bytes(latin1) { return Uint8Array.from(latin1, (c) => c.charCodeAt(0)); }
  file(name) { return this.stored.get(name) || this.pages.get(name) || null; }
  async fileArrived(name) {
    if (!this.stored.has(name) && this.fetching.has(name)) await this.fetching.get(name);
    return this.file(name);
  }
  // Fetches every page at once (the first one first); a failure is said and the page is
  // then missing, as a missing file is to the program.
  fetchPages(names) {
    for (const name of names) {
      this.fetching.set(name, (async () => {
        try {
          const response = await fetch('book/' + encodeURIComponent(name), { cache: 'no-cache' });
          if (!response.ok) throw new Error(`HTTP ${response.status}`);
          this.pages.set(name, new Uint8Array(await response.arrayBuffer()));
        } catch (error) {
          reportProblem(`The page "${name}" could not be loaded (${error.message}).`);
        }
      })());
    }
  }
  store(name, bytes) {
    try {
      window.localStorage.setItem(this.prefix + name, String.fromCharCode(...bytes));
    } catch (error) {
      reportProblem(`"${name}" could not be kept in the browser's storage (${error.name}).`);
      return false;
    }
    this.stored.set(name, bytes);
    return true;
  }
}

class Screen {
  constructor(canvas) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d');
    this.image = this.context.createImageData(canvas.width, canvas.height);
    this.pixels = new Uint32Array(this.image.data.buffer);
    this.frame = new Uint8Array(canvas.width * canvas.height);
  }
  present(bits, width, height, r, g, b) {
    const lit = (0xFF << 24 | b << 16 | g << 8 | r) >>> 0;
    const unlit = 0xFF000000;
    const pixels = this.pixels;
    for (let i = 0; i < width * height; i++) pixels[i] = bits[i] ? lit : unlit;
    this.frame.set(bits);
    this.context.putImageData(this.image, 0, 0);
    lanternPage.paints++;
    lanternPage.lastPaintAt = performance.now();
  }
  // The highlighted menu item (its bar is lit above its label), or -1.
  selectedMenuItem() {
    for (let item = 0; item < MENU_ITEMS; item++) {
      if (this.frame[(MENU_TOP + 2) * this.canvas.width + item * MENU_ITEM_WIDTH + 4]) return item;
    }
    return -1;
  }
  // The screen position of a point of the canvas on the page.
  screenPoint(clientX, clientY) {
    const box = this.canvas.getBoundingClientRect();
    return { x: (clientX - box.left) * this.canvas.width / box.width,
             y: (clientY - box.top) * this.canvas.height / box.height };
  }
}

function sleep(delayMs) {
  // Timers are held back to 4 ms when they follow each other; shorter waits just yield.
  if (delayMs >= 4) return new Promise((resolve) => setTimeout(resolve, delayMs));
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(0);
  });
}

function toggleFullScreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else if ($('screen-box').requestFullscreen) $('screen-box').requestFullscreen().catch(() => {});
}

function wireInput(keyboard, speaker, screen) {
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
  const canvas = screen.canvas;
  canvas.addEventListener('dblclick', toggleFullScreen);
  let start = null;
  canvas.addEventListener('pointerdown', (e) => { speaker.resume(); start = { x: e.clientX, y: e.clientY }; });
  canvas.addEventListener('pointerup', (e) => {
    if (!start) return;
    const dx = e.clientX - start.x;
    const dy = e.clientY - start.y;
    start = null;
    const box = canvas.getBoundingClientRect();
    if (Math.abs(dx) > box.width / 8 && Math.abs(dx) > 2 * Math.abs(dy)) {
      // A swipe turns the page: to the left for the next one.
      keyboard.push(keyEvent(dx < 0 ? 'ArrowDown' : 'ArrowUp'));
      return;
    }
    const point = screen.screenPoint(e.clientX, e.clientY);
    const selected = screen.selectedMenuItem();
    if (point.y < MENU_TOP || selected < 0) return;
    // A tap on a menu item: Right until it is selected, then Enter.
    const target = Math.min(MENU_ITEMS - 1, Math.floor(point.x / MENU_ITEM_WIDTH));
    for (let i = 0; i < (target - selected + MENU_ITEMS) % MENU_ITEMS; i++) keyboard.push(keyEvent('ArrowRight'));
    keyboard.push(keyEvent('Enter'));
  });
  $('esc-key').addEventListener('click', () => { speaker.resume(); keyboard.push(keyEvent('Escape')); canvas.focus(); });
  $('full-screen').addEventListener('click', toggleFullScreen);
  $('text-toggle').addEventListener('click', (e) => {
    const shown = e.target.getAttribute('aria-pressed') !== 'true';
    e.target.setAttribute('aria-pressed', String(shown));
    $('page-text').classList.toggle('visually-hidden', !shown);
  });
}

function wirePrinter() {
  const lines = [];
  $('print').addEventListener('click', () => window.print());
  $('download').addEventListener('click', () => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob(lines, { type: 'text/plain' }));
    link.download = 'LPT1.txt';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  });
  return (bytes, text) => {
    // The file as the printer would have it: code page 437 with CR LF line ends.
    const line = new Uint8Array(bytes.length + 2);
    line.set(bytes);
    line.set([13, 10], bytes.length);
    lines.push(line);
    lanternPage.printed.push(text);
    $('printer').hidden = false;
    $('printout').textContent += text + '\n';
  };
}

// The manifest: {"title": "...", "pages": ["0", "1", ...]}; page names are plain file names.
async function loadManifest() {
  let response;
  try {
    response = await fetch('book/manifest.json', { cache: 'no-cache' });
  } catch (error) {
    throw new Error(`The book's manifest (book/manifest.json) could not be loaded: ${error.message}.`);
  }
  if (!response.ok) throw new Error(`The book's manifest (book/manifest.json) could not be loaded: HTTP ${response.status}.`);
  let manifest;
  try {
    manifest = JSON.parse(await response.text());
  } catch (error) {
    throw new Error(`The book's manifest (book/manifest.json) is not valid JSON: ${error.message}.`);
  }
  const names = manifest && manifest.pages;
  if (!Array.isArray(names) || !names.every((n) => typeof n === 'string' && /^[^/\\]+$/.test(n) && n !== '.' && n !== '..'))
    throw new Error('The book\'s manifest (book/manifest.json) has no "pages" list of file names.');
  if (manifest.title !== undefined && typeof manifest.title !== 'string')
    throw new Error('The book\'s manifest (book/manifest.json) has a "title" that is not text.');
  return manifest;
}

async function startLanternPage() {
  // The viewer compiles while the book loads.
  const compiled = WebAssembly.compileStreaming(fetch('lantern.wasm'));
  compiled.catch(() => {});
  let manifest;
  try {
    manifest = await loadManifest();
  } catch (error) {
    reportProblem(error.message);
    return;
  }
  const title = manifest.title || 'Lantern';
  document.title = title;
  $('title').textContent = title;
  const files = new BookFiles(`lantern:${location.pathname.replace(/[^/]*$/, '')}:${title}:`);
  files.fetchPages(manifest.pages);

  const screen = new Screen($('screen'));
  const keyboard = new Keyboard();
  const speaker = new Speaker();
  wireInput(keyboard, speaker, screen);
  const print = wirePrinter();
  const host = {
    present: (bits, width, height, r, g, b) => screen.present(bits, width, height, r, g, b),
    waitEvent: (timeoutMs) => { speaker.open(); return keyboard.wait(timeoutMs); },
    takeEvent: () => keyboard.take(),
    takeCtrlBreak: () => keyboard.takeCtrlBreak(),
    sleep,
    tone: (atMs, frequencyHz) => speaker.tone(atMs, frequencyHz),
    file: (name) => files.file(name),
    fileArrived: (name) => files.fileArrived(name),
    store: (name, bytes) => files.store(name, bytes),
    print,
    pageText: (text) => { lanternPage.text = text; $('page-text').textContent = text; },
    end: (code, consoleText) => {
      lanternPage.end = { code, consoleText };
      const end = $('end');
      end.textContent = code === 0 && !consoleText ? 'The book has ended (exit code 0).'
        : `The book has ended with exit code ${code}${consoleText ? `: ${consoleText}` : '.'}`;
      end.hidden = false;
    },
  };
  if (typeof createLantern !== 'function') {
    reportProblem('The viewer (lantern.js) could not be loaded.');
    return;
  }
  $('screen').focus();
  lanternPage.started = true;
  const instantiateWasm = (imports, receive) => {
    compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
      .catch((error) => reportProblem(`The viewer (lantern.wasm) could not be loaded: ${error.message}.`));
    return {};
  };
  createLantern({ lanternHost: host, instantiateWasm, printErr: (text) => console.warn(text) }).catch((error) => {
    reportProblem(`The viewer could not start: ${error.message || error}.`);
  });
}
