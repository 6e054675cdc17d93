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
    this.rgb = [0, 0, 0];  // and the colour itself
    this.presented = null;  // called after each frame
  }
  // bits: a byte a pixel, 0 or 1; rgba: the same picture as the canvas takes it.
  present(bits, rgba, width, height, r, g, b) {
    if (!this.image || this.image.width !== width || this.image.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
      this.image = this.context.createImageData(width, height);
      this.frame = new Uint8Array(width * height);
    }
    this.image.data.set(rgba);
    this.frame.set(bits);
    this.context.putImageData(this.image, 0, 0);
    lanternPage.paints++;
    lanternPage.lastPaintAt = performance.now();
    this.rgb = [r, g, b];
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
