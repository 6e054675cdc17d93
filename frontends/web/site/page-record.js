// What the page saw (paints, tones, printed lines, the end, the problems it said), kept in
// window.lanternPage for whoever drives the page: the browser tests and the page's bench.

export const lanternPage = {
  paints: 0, lastPaintAt: 0, tones: [], printed: [], end: null, text: '', problems: [], started: false,
  waiting: false,  // the program waits for a key and none is queued
  firstPageAt: 0, lastKeyAt: 0,  // milliseconds since the navigation began
};
window.lanternPage = lanternPage;

export function $(id) { return document.getElementById(id); }

// Says a problem on the page, under the title, beside the ones said before.
export function reportProblem(message) {
  lanternPage.problems.push(message);
  $('status').textContent = lanternPage.problems.join('\n');
}
