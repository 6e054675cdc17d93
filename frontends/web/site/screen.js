// The program's screen on the canvas: each frame it presents, lit pixels in its colour and
// unlit ones black; the canvas is as many pixels as the frame, shown at 4:3 by the style.
import { $, lanternPage } from './page-record.js';

// The sixteen colours of the display by their values, for the reader who does not see them.
const COLOUR_NAMES = {
  '000000': 'black', '0000aa': 'blue', '00aa00': 'green', '00aaaa': 'cyan', 'aa0000': 'red', 'aa00aa': 'magenta',
  'aa5500': 'brown', 'aaaaaa': 'light grey', '555555': 'dark grey', '5555ff': 'light blue', '55ff55': 'light green',
  '55ffff': 'light cyan', 'ff5555': 'light red', 'ff55ff': 'light magenta', 'ffff55': 'yellow', 'ffffff': 'white',
};

export class Screen {
  constructor(canvas) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d');
    this.frame = new Uint8Array(0);
    this.colour = '';  // the name of the colour lit pixels are shown in
    this.presented = null;  // called after each frame
  }
  present(bits, width, height, r, g, b) {
    if (!this.image || this.image.width !== width || this.image.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
      this.image = this.context.createImageData(width, height);
      this.pixels = new Uint32Array(this.image.data.buffer);
      this.frame = new Uint8Array(width * height);
    }
    const lit = (0xFF << 24 | b << 16 | g << 8 | r) >>> 0;
    const unlit = 0xFF000000;
    const pixels = this.pixels;
    for (let i = 0; i < width * height; i++) pixels[i] = bits[i] ? lit : unlit;
    this.frame.set(bits);
    this.context.putImageData(this.image, 0, 0);
    lanternPage.paints++;
    lanternPage.lastPaintAt = performance.now();
    this.colour = COLOUR_NAMES[[r, g, b].map((c) => c.toString(16).padStart(2, '0')).join('')] || `#${r}${g}${b}`;
    if (this.presented) this.presented();
  }
  // The screen position of a point of the canvas on the page.
  screenPoint(clientX, clientY) {
    const box = this.canvas.getBoundingClientRect();
    return { x: (clientX - box.left) * this.canvas.width / box.width,
             y: (clientY - box.top) * this.canvas.height / box.height };
  }
}

export function toggleFullScreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else if ($('screen-box').requestFullscreen) $('screen-box').requestFullscreen().catch(() => {});
}
