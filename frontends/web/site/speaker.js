// The speaker: one square wave whose frequency and loudness change at the program's times.
import { lanternPage } from './page-record.js';

const TONE_LAG_MS = 15;  // tones are played this much behind the program's clock
const VOLUME = 0.05;

export class Speaker {
  constructor() { this.context = null; }
  // Made once the first page is shown (or at a first key before that); browsers let it
  // sound after the first key.
  open() {
    if (this.context || !window.AudioContext) return;
    try {
      this.context = new AudioContext();
      this.oscillator = this.context.createOscillator();
      this.oscillator.type = 'square';
      this.gain = this.context.createGain();
      this.gain.gain.value = 0;
      this.oscillator.connect(this.gain).connect(this.context.destination);
      this.oscillator.start();
    } catch (error) {
      this.context = null;
    }
  }
  resume() {
    this.open();
    if (this.context && this.context.state === 'suspended') this.context.resume();
  }
  tone(atMs, frequencyHz) {
    lanternPage.tones.push(frequencyHz);
    const context = this.context;
    if (!context || context.state !== 'running') return;
    const when = context.currentTime + Math.max(0, atMs + TONE_LAG_MS - performance.now()) / 1000;
    if (frequencyHz > 0) this.oscillator.frequency.setValueAtTime(frequencyHz, when);
    this.gain.gain.setValueAtTime(frequencyHz > 0 ? VOLUME : 0, when);
  }
}
