// Touch and pointer on the screen: a swipe to the left turns to the next page and one to
// the right goes back; a tap on a menu item selects and starts it, and one on a line of
// the index types its digit (digitAt(point) names it, or null). The menu bar's places are
// the program's (Program), so this is wired once the program is ready.
export function wireTouch(screen, keyboard, speaker, program, digitAt) {
  const canvas = screen.canvas;
  let start = null;
  canvas.addEventListener('pointerdown', (e) => { speaker.resume(); start = { x: e.clientX, y: e.clientY }; });
  canvas.addEventListener('pointerup', (e) => {
    if (!start) return;
    const dx = e.clientX - start.x;
    const dy = e.clientY - start.y;
    start = null;
    const box = canvas.getBoundingClientRect();
    if (Math.abs(dx) > box.width / 8 && Math.abs(dx) > 2 * Math.abs(dy)) {
      keyboard.pushKey(dx < 0 ? 'ArrowDown' : 'ArrowUp');
      return;
    }
    const point = screen.screenPoint(e.clientX, e.clientY);
    const digit = digitAt(point);
    if (digit !== null) {
      keyboard.pushKey(digit);
      return;
    }
    const target = program.menuItemAt(point.x, point.y);
    const selected = program.selectedMenuItem(screen.frame, canvas.width);
    if (target < 0 || selected < 0) return;
    // Right until the item is selected, then Enter.
    const items = program.menuItems.length;
    for (let i = 0; i < (target - selected + items) % items; i++) keyboard.pushKey('ArrowRight');
    keyboard.pushKey('Enter');
  });
}
