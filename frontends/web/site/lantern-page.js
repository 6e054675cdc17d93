// The page around the viewer: it fetches the book named by book/manifest.json, shows the
// program's screen on the canvas, hands it the keys, plays its speaker, keeps its
// bookmark in the browser's storage and shows what it prints. The viewer itself is
// lantern.js and lantern.wasm; Module.lanternHost is what it calls on the page
// (frontends/web/web_host.h), and what the page asks of it comes through Program.
import { AnswerPanel, answerFor, indexDigitAt } from './answer-panel.js';
import { BookFiles, layoutNumbers, loadManifest } from './book-files.js';
import { Keyboard, wireKeys } from './keyboard.js';
import { firstPageShown, keepFirstPage } from './first-page.js';
import { registerOffline } from './offline.js';
import { PageAddress } from './page-address.js';
import { $, lanternPage, reportProblem, say } from './page-record.js';
import { wirePrinter } from './printer.js';
import { Program } from './program.js';
import { Screen, toggleFullScreen } from './screen.js';
import { Speaker } from './speaker.js';
import { wireTouch } from './touch.js';

function sleep(delayMs) {
  // Timers are held back to 4 ms when they follow each other; shorter waits just yield.
  if (delayMs >= 4) return new Promise((resolve) => setTimeout(resolve, delayMs));
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(0);
  });
}

function wireButtons(keyboard, speaker, screen) {
  // A double click with a mouse is full screen; two quick taps are two taps.
  let pointerType = 'mouse';
  screen.canvas.addEventListener('pointerdown', (e) => { pointerType = e.pointerType; });
  screen.canvas.addEventListener('dblclick', () => { if (pointerType === 'mouse') toggleFullScreen(); });
  $('esc-key').addEventListener('click', () => { speaker.resume(); keyboard.pushKey('Escape'); screen.canvas.focus(); });
  $('full-screen').addEventListener('click', toggleFullScreen);
  $('text-toggle').addEventListener('click', (e) => {
    const shown = e.target.getAttribute('aria-pressed') !== 'true';
    e.target.setAttribute('aria-pressed', String(shown));
    $('page-text').classList.toggle('visually-hidden', !shown);
  });
}

function showEnd(code, consoleText) {
  lanternPage.end = { code, consoleText };
  const end = $('end');
  end.textContent = code === 0 && !consoleText ? 'The book has ended (exit code 0).'
    : `The book has ended with exit code ${code}${consoleText ? `: ${consoleText}` : '.'}`;
  end.hidden = false;
  end.scrollIntoView({ block: 'nearest' });
}

// The viewer compiled as it arrives (index.html asked for it), its bytes counted for the
// loading bar. Packed, it is unpacked on its way to the compiler; a host that sent it
// unpacked all the same (a .gz it marks as encoded) or without it gets the plain file.
// The plain file's response goes to the compiler itself, its bytes counted on a copy: its
// address lets the browser keep the compiled code for the next visit. A host that gives it
// another type than WebAssembly's has it compiled from its bytes.
function counted(response, progress) {
  const total = Number(response.headers.get('Content-Length')) || 0;
  let received = 0;
  return response.body.pipeThrough(new TransformStream({
    transform(chunk, controller) {
      received += chunk.length;
      if (total) progress(received / total);
      controller.enqueue(chunk);
    },
  }));
}

async function compilePlain(response, progress) {
  if (!response.ok) throw new Error(`HTTP ${response.status}`);
  const bytes = new Response(counted(response.clone(), progress)).arrayBuffer();
  if (/^application\/wasm\b/.test(response.headers.get('Content-Type') || '')) return WebAssembly.compileStreaming(response);
  return WebAssembly.compile(await bytes);
}

function compileViewer(progress) {
  const asked = window.lanternViewer || { packed: false, response: fetch('lantern.wasm') };
  return (async () => {
    const response = await asked.response;
    if (!asked.packed) return compilePlain(response, progress);
    try {
      if (!response.ok) throw new Error(`HTTP ${response.status}`);
      const unpacked = counted(response, progress).pipeThrough(new DecompressionStream('gzip'));
      return await WebAssembly.compileStreaming(new Response(unpacked, { headers: { 'Content-Type': 'application/wasm' } }));
    } catch {
      return compilePlain(await fetch('lantern.wasm'), progress);
    }
  })();
}

function showProgress(fraction) {
  const percent = Math.min(100, Math.round(fraction * 100));
  $('loading').setAttribute('aria-valuenow', String(percent));
  $('loading-done').style.width = `${percent}%`;
}

// What the reader hears beside the page's words: the menu item that is lit, the colour.
function wireAnnouncements(screen, program) {
  let item = -1;
  let colour = '';
  screen.presented = () => {
    const selected = program.selectedMenuItem(screen.frame, screen.canvas.width);
    if (selected >= 0 && item >= 0 && selected !== item) {
      const labels = /HELP BACK NEXT.*$/m.exec(lanternPage.text)?.[0].split(' ') || [];
      if (labels[selected]) say(labels[selected]);
    }
    item = selected;
    if (colour && screen.colour !== colour && lanternPage.waitsIn === 'colour') say(`Colour: ${screen.colour}`);
    colour = screen.colour;
  };
}

async function start() {
  const compiled = compileViewer(showProgress);
  compiled.catch(() => {});
  const early = window.lanternBook || {};  // what index.html asked for at once
  let manifest;
  try {
    manifest = await loadManifest(early.manifest);
  } catch (error) {
    reportProblem(error.message);
    $('loading').hidden = true;
    return;
  }
  const title = manifest.title || 'Lantern';
  document.title = title;
  $('title').textContent = title;
  document.documentElement.lang = manifest.language || 'en';
  const files = new BookFiles(`lantern:${location.pathname.replace(/[^/]*$/, '')}:${title}:`);
  files.knowPages(manifest.pages);

  const screen = new Screen($('screen'));
  const keyboard = new Keyboard();
  const speaker = new Speaker();
  const answers = new AnswerPanel(keyboard, say);
  let requested = -1;
  let program = null;
  let opened = null;  // the page script the program opened last
  const address = new PageAddress(title, (page) => {
    // A page is asked for while the program waits in the menu, the help or the index page.
    if (!program || !lanternPage.waiting || !['menu', 'help', 'goto'].includes(lanternPage.waitsIn)) return false;
    requested = page === 'help' ? program.helpRequest : page === 'goto' ? program.indexRequest : page;
    keyboard.pushKey(lanternPage.waitsIn === 'menu' ? 'ArrowDown' : 'Escape');
    return true;
  });
  const asked = address.asked;
  if (asked !== null) requested = asked;
  if (early.first && manifest.pages.includes('0')) files.fetchPage('0', early.first);
  files.fetchPage(typeof asked === 'number' && manifest.pages.includes(String(asked)) ? String(asked) : manifest.pages[0]);
  files.onOpen = (name) => {
    if (/^\d+$/.test(name) || name === 'help' || name === 'goto') opened = name;
  };

  let typedQuestion;
  let lineBoxes = [];  // where the lines of the page's words lie on the screen
  const menuShown = () => program !== null && program.selectedMenuItem(screen.frame, screen.canvas.width) >= 0;
  // The program waits for a key: the controls it needs, the address and the title follow.
  function settled() {
    const answer = answers.show(lanternPage.text, menuShown(), opened);
    lanternPage.waitsIn = opened === 'help' || opened === 'goto' ? opened
      : answer?.keys?.some(([, key]) => key === 'ArrowUp') ? 'colour'
      : answer ? 'question' : menuShown() ? 'menu' : 'other';
    if (['menu', 'help', 'goto'].includes(lanternPage.waitsIn)) address.showing(/^\d+$/.test(opened) ? Number(opened) : opened);
  }

  wireKeys(screen.canvas, keyboard, speaker, toggleFullScreen);
  wireButtons(keyboard, speaker, screen);
  const host = {
    present: (bits, rgba, width, height, r, g, b) => screen.present(bits, rgba, width, height, r, g, b),
    waitEvent: (timeoutMs) => {
      if (!lanternPage.firstPageAt) {
        $('loading').hidden = true;
        firstPageShown();
        // The rest of the book, then the service worker, which fetches the whole site
        // again for its cache, and the sound: none competes with the first page.
        const offline = files.fetchAll().then(registerOffline);
        keepFirstPage(screen, asked === null, offline);
        (window.requestIdleCallback || setTimeout)(() => speaker.open());
      }
      settled();
      return keyboard.wait(timeoutMs);
    },
    takeEvent: () => keyboard.take(),
    takeCtrlBreak: () => keyboard.takeCtrlBreak(),
    takePageRequest: () => {
      const page = requested;
      requested = -1;
      return typeof page === 'number' ? page : -1;
    },
    sleep,
    tone: (atMs, frequencyHz) => speaker.tone(atMs, frequencyHz),
    file: (name) => files.file(name),
    fileArrived: (name) => files.fileArrived(name),
    store: (name, bytes) => files.store(name, bytes),
    print: wirePrinter(say),
    pageText: (text, boxes) => {
      lineBoxes = boxes;
      // While an answer is typed the screen changes at each character: the answer is said
      // as a whole when it is entered, not letter by letter.
      const question = answerFor(text, menuShown(), opened)?.line;
      if (!question || question !== typedQuestion) say(text);
      typedQuestion = question;
      lanternPage.text = text;
      $('page-text').textContent = text;
    },
    layout: () => layoutNumbers(manifest.layout),
    end: (code, consoleText) => {
      answers.show('', false, null);
      showEnd(code, consoleText);
    },
  };
  if (typeof window.createLantern !== 'function') {
    reportProblem('The viewer (lantern.js) could not be loaded.');
    return;
  }
  screen.canvas.focus();
  lanternPage.started = true;
  const instantiateWasm = (imports, receive) => {
    compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
      .catch((error) => {
        $('loading').hidden = true;
        reportProblem(`The viewer (lantern.wasm) could not be loaded: ${error.message}.`);
      });
    return {};
  };
  // Called when the module is ready, just before the program starts.
  function onRuntimeInitialized() {
    program = new Program(this);
    keyboard.attach(program);
    // Only while the index page waits for its digit.
    wireTouch(screen, keyboard, speaker, program, (point) =>
      (lanternPage.waiting && lanternPage.waitsIn === 'goto' ? indexDigitAt(lanternPage.text, lineBoxes, point) : null));
    wireAnnouncements(screen, program);
    if (typeof requested !== 'number') requested = requested === 'help' ? program.helpRequest : program.indexRequest;
  }
  window.createLantern({ lanternHost: host, instantiateWasm, onRuntimeInitialized, printErr: (text) => console.warn(text) })
    .catch((error) => reportProblem(`The viewer could not start: ${error.message || error}.`));
}

// index.html adds this script as soon as it has it, which may be before the page is whole.
if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
else start();
