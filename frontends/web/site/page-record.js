// What the page saw (paints, tones, printed lines, the end, the problems it said), kept in
// window.lanternPage for whoever drives the page: the browser tests and the page's bench.

export const lanternPage = {
  paints: 0, lastPaintAt: 0, tones: [], printed: [], end: null, text: '', problems: [], started: false,
  waiting: false,  // the program waits for a key and none is queued
  firstPageAt: 0, lastKeyAt: 0,  // milliseconds since the navigation began
  firstShownAt: 0,  // the first page seen: drawn by the program, or its kept picture (first-page.js)
  waitsIn: '',  // what the program waits in: 'menu', 'help', 'goto', 'colour', 'question' or 'other'
};
window.lanternPage = lanternPage;

export function $(id) { return document.getElementById(id); }

// Says a problem on the page, under the title, beside the ones said before.
export function reportProblem(message) {
  lanternPage.problems.push(message);
  const status = $('status');
  status.textContent = lanternPage.problems.join('\n');
  status.scrollIntoView({ block: 'nearest' });
}

// Tells the reader's screen reader something: a paragraph added to a live region beside the
// page, which keeps only the last few, so that what is said in quick succession is all said.
export function say(text) {
  const said = $('said');
  const line = document.createElement('p');
  line.textContent = text;
  said.append(line);
  while (said.children.length > 4) said.firstChild.remove();
}
