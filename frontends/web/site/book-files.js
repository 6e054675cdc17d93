// The book's files: the manifest that names its pages, its pages as fetched, and what the
// program stored (the bookmark) in the browser's storage under the book's own prefix.
import { reportProblem } from './page-record.js';

export class BookFiles {
  constructor(prefix) {
    this.prefix = prefix;
    this.pages = new Map();    // name -> the page's bytes once fetched
    this.fetching = new Map(); // name -> a promise of the page's bytes, or of null
    this.stored = new Map();
    this.names = new Set();
    this.onOpen = null;  // told the name of each file the program opens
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
    if (this.onOpen) this.onOpen(name);
    if (!this.stored.has(name) && this.names.has(name)) await this.fetchPage(name);
    return this.file(name);
  }
  // The book's pages by name; each is fetched when the program first opens it or when
  // fetchAll asks for the rest, once. A failure is said and the page is then missing, as
  // a missing file is to the program.
  knowPages(names) { this.names = new Set(names); }
  // fetched, when given, is the promise of its response already asked for.
  fetchPage(name, fetched = null) {
    if (!this.fetching.has(name)) {
      this.fetching.set(name, (async () => {
        try {
          const response = await (fetched || fetch('book/' + encodeURIComponent(name), { cache: 'no-cache' }));
          if (!response.ok) throw new Error(`HTTP ${response.status}`);
          this.pages.set(name, new Uint8Array(await response.arrayBuffer()));
        } catch (error) {
          reportProblem(`The page "${name}" could not be loaded (${error.message}).`);
        }
      })());
    }
    return this.fetching.get(name);
  }
  // Every page; settles when all have arrived or failed.
  fetchAll() { return Promise.all([...this.names].map((name) => this.fetchPage(name))); }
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

// The manifest: {"title": "...", "language": "en", "layout": {...}, "pages": ["0", "1", ...]};
// page names are plain file names. The layout is read by the program (layoutNumbers).
// fetched, when given, is the promise of its response already asked for.
export async function loadManifest(fetched = null) {
  let response;
  try {
    response = await (fetched || fetch('book/manifest.json', { cache: 'no-cache' }));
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
  if (manifest.language !== undefined && typeof manifest.language !== 'string')
    throw new Error('The book\'s manifest (book/manifest.json) has a "language" that is not text.');
  return manifest;
}

// The manifest's layout ({"last_page": 72, "order": {"first_page": 53, "last_page": 72},
// "index": [["1", 1], ...]}) as the numbers the program takes: the last page, the order
// pages (-1, -1 for none), then each digit's key code and page. Null without a layout (a
// site published before layouts: the classic book). What does not fit is handed over as
// NaN: the program refuses it with any other layout that is not a book's.
export function layoutNumbers(layout) {
  if (layout === undefined) return null;
  const order = layout?.order;
  const numbers = [layout?.last_page, order ? order.first_page : -1, order ? order.last_page : -1];
  for (const entry of Array.isArray(layout?.index) ? layout.index : [])
    numbers.push(typeof entry?.[0] === 'string' && entry[0].length === 1 ? entry[0].charCodeAt(0) : NaN, entry?.[1]);
  return numbers.map((n) => (Number.isInteger(n) ? n : NaN));
}
