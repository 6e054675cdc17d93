// The page of the book in the address: #page=N (also ?page=N, #N, and the pages "help" and
// "goto") opens that page; each page turned is an entry of the browser's history, so Back
// and Forward turn pages; the document's title names the book and the page.

// The page an address asks for: a number, 'help', 'goto', or null.
export function pageOfAddress(location) {
  const hash = decodeURIComponent(location.hash.slice(1));
  const asked = /^page=(.+)$/.exec(hash)?.[1] ?? (/^\d+$/.test(hash) ? hash : null) ??
                new URLSearchParams(location.search).get('page');
  if (asked === null) return null;
  if (asked === 'help' || asked === 'goto') return asked;
  return /^\d+$/.test(asked) ? Number(asked) : null;
}

function titleOf(bookTitle, page) {
  if (page === 'help') return `${bookTitle}: help`;
  if (page === 'goto') return `${bookTitle}: index`;
  return `${bookTitle}: page ${page}`;
}

export class PageAddress {
  // bookTitle names the book; request(page) asks the program for a page when history moves.
  constructor(bookTitle, request) {
    this.bookTitle = bookTitle;
    this.request = request;
    this.shown = null;
    this.asked = pageOfAddress(location);
    window.addEventListener('popstate', () => {
      const page = pageOfAddress(location) ?? 0;
      if (page === this.shown) return;
      this.fromHistory = page;
      if (!this.request(page)) this.fromHistory = undefined;
    });
  }
  // The program shows page (a number, 'help' or 'goto'): the address and title follow.
  showing(page) {
    if (page === this.shown) return;
    const first = this.shown === null;
    const movedByHistory = this.fromHistory === page;
    this.fromHistory = undefined;
    this.shown = page;
    document.title = titleOf(this.bookTitle, page);
    if (movedByHistory) return;
    const url = new URL(location.href);
    url.searchParams.delete('page');
    url.hash = `page=${page}`;
    // The address the reader came by stays one entry: the first page replaces it.
    if (first) history.replaceState({ page }, '', url);
    else history.pushState({ page }, '', url);
  }
}
