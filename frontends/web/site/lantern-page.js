// The page around the viewer: it fetches the book named by book/manifest.json, shows the
// program's screen on the canvas, hands it the keys, plays its speaker, keeps its
// bookmark in the browser's storage and shows what it prints. The viewer itself is
// lantern.js and lantern.wasm; Module.lanternHost is what it calls on the page
// (frontends/web/web_host.h), and what the page asks of it comes through Program.
import { BookFiles, loadManifest } from './book-files.js';
import { Keyboard, wireKeys } from './keyboard.js';
import { $, lanternPage, reportProblem } from './page-record.js';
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
  screen.canvas.addEventListener('dblclick', toggleFullScreen);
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
}

async function start() {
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
  wireKeys(keyboard, speaker, toggleFullScreen);
  wireButtons(keyboard, speaker, screen);
  const host = {
      present: (bits, width, height, r, g, b) => screen.present(bits, width, height, r, g, b),
      waitEvent: (timeoutMs) => {
          speaker.open();
          return keyboard.wait(timeoutMs);
      },
      takeEvent: () => keyboard.take(),
      takeCtrlBreak: () => keyboard.takeCtrlBreak(),
      sleep,
      tone: (atMs, frequencyHz) => speaker.tone(atMs, frequencyHz),
      file: (name) => files.file(name),
      fileArrived: (name) => files.fileArrived(name),
      store: (name, bytes) => files.store(name, bytes),
      print: wirePrinter(),
      pageText: (text) => {
          lanternPage.text = text;
          $('page-text').textContent = text;
      },
      book: (bookTitle, language) => {
          // The manifest's title is publish's (--title, else the book file's); the language is
          // the book file's, read by the program.
          document.documentElement.lang = language;
          lanternPage.book = {title: bookTitle, language};
          if (!manifest.title) {
              document.title = bookTitle;
              $('title').textContent = bookTitle;
          }
      },
      end: showEnd,
  };
  if (typeof window.createLantern !== 'function') {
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
  // Called when the module is ready, just before the program starts.
  function onRuntimeInitialized() {
    const program = new Program(this);
    keyboard.attach(program);
    wireTouch(screen, keyboard, speaker, program);
  }
  window.createLantern({ lanternHost: host, instantiateWasm, onRuntimeInitialized, printErr: (text) => console.warn(text) })
    .catch((error) => reportProblem(`The viewer could not start: ${error.message || error}.`));
}

start();
