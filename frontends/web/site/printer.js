// The printer panel: the printed lines as they come, to print or download as LPT1.txt.
import { $, lanternPage } from './page-record.js';

// Wires the panel's buttons; gives the function that takes each printed line.
// say tells the reader that a form was printed, once its lines have come.
export function wirePrinter(say) {
  const lines = [];
  let formDone = null;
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
    clearTimeout(formDone);
    formDone = setTimeout(() => say(`A form was printed: ${lines.length} lines in the Printer panel below the screen.`), 500);
  };
}
