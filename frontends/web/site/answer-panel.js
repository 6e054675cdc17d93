// What the program waits for, offered as controls that need no keyboard: a text field that
// brings up the system keyboard for a typed answer, large keys for a one-key question
// (Y or N, the disk size, a digit of the index, Enter to close the colour dialog), and the
// lines of the index as buttons. It is read from the words on the screen when the program
// waits, the questions being the program's own; the controls work with a mouse too.
import { $ } from './page-record.js';

const QUESTIONS = [
  { asks: /<Y> for yes or <N> for no|not <Y> or <N>/, keys: [['Y', 'y'], ['N', 'n']] },
  { asks: /Press <5> for 5\.25|not <5> or <3>/, keys: [['5.25"', '5'], ['3.5"', '3']] },
  { asks: /arrow keys to change color/, keys: [['Colour ▲', 'ArrowUp'], ['Colour ▼', 'ArrowDown'], ['Done', 'Enter']] },
];
// A question answered by a typed line ends with a colon, the answer typed on the next row.
const LINE_QUESTION = /\btype\b[^\n]*:\s*$/im;
// A line of the index: a digit, then what it leads to.
const INDEX_LINE = /^\s*(\d)\s+(\S.*)$/;

// What a screen waits for, from its words, whether it shows the menu bar and the page
// script the program opened last: { keys: [[label, key], ...], lines: [[text, digit], ...] },
// { line: question } or null.
export function answerFor(text, menuShown, opened) {
  if (opened === 'help') return { keys: [['Back to the page', 'Enter']], lines: [] };
  if (menuShown && !/arrow keys to change color/.test(text)) return null;
  for (const { asks, keys } of QUESTIONS) if (asks.test(text)) return { keys, lines: [] };
  if (opened === 'goto') {
    const lines = [];
    for (const line of text.split('\n')) {
      const entry = INDEX_LINE.exec(line);
      if (entry && !lines.some(([, digit]) => digit === entry[1])) lines.push([line.trim().replace(/ +/g, ' '), entry[1]]);
    }
    return { keys: [...'1234567890'].map((d) => [d, d]).concat([['Back to the page', 'Enter']]), lines };
  }
  const question = LINE_QUESTION.exec(text);
  if (question) return { line: text.slice(0, question.index + question[0].length).trim().split('\n').pop() };
  return null;
}

// The digit of the index line at a point of the screen, or null: text is the page's words
// and boxes where their lines lie ({left, top, right, bottom} each). A point between two
// lines goes to the nearer one, and one a little beside a line's ends to that line.
export function indexDigitAt(text, boxes, point) {
  const lines = text.split('\n');
  let found = null;
  let distance = Infinity;
  boxes.forEach((box, i) => {
    const digit = INDEX_LINE.exec(lines[i] || '')?.[1];
    if (digit === undefined || point.x < box.left - 8 || point.x > box.right + 8) return;
    const away = Math.abs(point.y - (box.top + box.bottom) / 2);
    if (away <= 7 && away < distance) {
      found = digit;
      distance = away;
    }
  });
  return found;
}

export class AnswerPanel {
  // keyboard takes the keys; said(text) tells the reader's screen reader.
  constructor(keyboard, said) {
    this.keyboard = keyboard;
    this.said = said;
    this.shownFor = '';
    this.question = '';
    this.sent = '';  // what the text field has sent of the answer being typed
    const input = $('answer-line');
    input.addEventListener('input', () => this.typed(input.value));
    $('answer-line-form').addEventListener('submit', (e) => {
      e.preventDefault();
      this.said(`${this.question} ${input.value}`);
      this.keyboard.pushKey('Enter');
      input.value = '';
      this.sent = '';
    });
    $('answer-keys').addEventListener('click', (e) => {
      const button = e.target.closest('button');
      if (button) this.keyboard.pushKey(button.dataset.key);
    });
  }
  // The text field's characters go to the program as typed; what was taken back is
  // Backspace for each character.
  typed(value) {
    const before = [...this.sent];
    const now = [...value];
    let same = 0;
    while (same < before.length && same < now.length && before[same] === now[same]) same++;
    for (let i = same; i < before.length; i++) this.keyboard.pushKey('Backspace');
    for (const character of now.slice(same)) this.keyboard.pushCharacter(character);
    this.sent = value;
  }
  // The program waits with this screen: shows what it needs, or nothing.
  show(text, menuShown, opened) {
    const answer = answerFor(text, menuShown, opened);
    const key = JSON.stringify(answer);
    if (key === this.shownFor) return answer;
    this.shownFor = key;
    const panel = $('answer');
    const hadFocus = panel.contains(document.activeElement);
    panel.hidden = !answer;
    if (!answer) {
      if (hadFocus) $('screen').focus();
      return answer;
    }
    $('answer-line-form').hidden = !answer.line;
    const keys = $('answer-keys');
    keys.replaceChildren();
    if (answer.line) {
      this.question = answer.line;
      $('answer-prompt').textContent = answer.line;
      if (hadFocus) $('answer-line').focus();
      return answer;
    }
    $('answer-prompt').textContent = opened === 'goto' ? 'Choose a line or press its digit:' : 'Press a key:';
    for (const [label, sends] of answer.lines.concat(answer.keys)) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = label;
      button.dataset.key = sends;
      if (answer.lines.some(([line]) => line === label)) button.className = 'line';
      keys.append(button);
    }
    if (hadFocus) keys.firstChild.focus();
    return answer;
  }
}
