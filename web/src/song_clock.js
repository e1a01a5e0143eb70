// Where the song is for the listener: the show's picture follows it. Both
// kinds play, pause and seek, say the song position and its time, and call
// `onEnd` once the show's end has been heard, from the audio clock or a
// timer, so that the show ends also in a tab that draws no frames.
import { MIX_RATE } from './song.js';

const MARKS_KEPT = 4096;          // about 5 s of marks at 48 kHz
const EXTRAPOLATE_FRAMES = 2048;  // how far past its latest mark the song is taken to have gone on
const END_CHECK_MS = 250;         // how often a hidden tab looks whether the end is heard

// With sound: the worklet marks, slice by slice, at which context frame the
// song had got how far and to which row; the audio clock says which context
// frame is under the speakers now. The audible position is the last mark at
// or before it.
export class HeardSong {
  constructor(audioContext, node) {
    this.audioContext = audioContext;
    this.node = node;
    this.rate = audioContext.sampleRate;
    this.gain = audioContext.createGain();
    node.connect(this.gain).connect(audioContext.destination);
    this.epoch = 0;
    this.marks = [];          // [contextFrame, songFrame, order, row, playing]
    this.markCount = 0;
    this.playing = false;
    this.endContextFrame = -1;
    this.onEnd = () => {};
    this.failure = '';
    node.port.onmessage = (event) => this.receive(event.data);
    this.endTimer = setInterval(() => this.checkEnd(), END_CHECK_MS);
  }

  receive(message) {
    if (message.type === 'error') {
      this.failure = message.message;
    } else if (message.type === 'marks' && message.epoch === this.epoch) {
      const m = message.marks;
      for (let i = 0; i < m.length; i += 5) this.marks.push([m[i], m[i + 1], m[i + 2], m[i + 3], m[i + 4]]);
      this.markCount += m.length / 5;
      if (this.marks.length > 2 * MARKS_KEPT) this.marks.splice(0, this.marks.length - MARKS_KEPT);
    } else if (message.type === 'ended' && message.epoch === this.epoch) {
      this.endContextFrame = message.contextFrame;
      // A hidden tab's timers may run once a minute: there the end is when
      // the last sound is rendered, not when it is heard a moment later.
      if (document.hidden) this.endContextFrame = 0;
      this.checkEnd();
    }
  }

  // The context frame the listener hears now: the output timestamp carried
  // forward to now where the browser gives one, else the context's time less
  // its output latency.
  heardContextFrame() {
    const ctx = this.audioContext;
    const stamp = ctx.getOutputTimestamp ? ctx.getOutputTimestamp() : null;
    let seconds;
    if (stamp && stamp.performanceTime > 0) {
      seconds = stamp.contextTime + Math.max(0, performance.now() - stamp.performanceTime) / 1000;
    } else {
      seconds = ctx.currentTime - (ctx.outputLatency || ctx.baseLatency || 0);
    }
    return Math.floor(seconds * this.rate);
  }

  checkEnd() {
    if (this.endContextFrame >= 0 && this.heardContextFrame() >= this.endContextFrame) {
      this.endContextFrame = -1;
      this.onEnd();
    }
  }

  // { order, row, seconds } of what is heard now; null while what is heard
  // is still from before the latest seek.
  position() {
    const heard = this.heardContextFrame();
    let i = this.marks.length - 1;
    while (i >= 0 && this.marks[i][0] > heard) --i;
    if (i < 0) return null;
    const [at, songFrame, order, row, playing] = this.marks[i];
    const on = playing ? Math.min(heard - at, EXTRAPOLATE_FRAMES) : 0;
    return { order, row, seconds: (songFrame + on) / this.rate };
  }

  get started() { return this.marks.length > 0 || this.epoch > 0; }

  play() { this.playing = true; this.node.port.postMessage({ type: 'play' }); }
  pause() { this.playing = false; this.node.port.postMessage({ type: 'pause' }); }

  seek(seconds) {
    this.epoch += 1;
    this.marks = [];
    this.endContextFrame = -1;
    this.node.port.postMessage({ type: 'seek', seconds, epoch: this.epoch });
  }

  setMuted(muted) { this.gain.gain.value = muted ? 0 : 1; }

  stop() {
    clearInterval(this.endTimer);
    this.node.port.postMessage({ type: 'stop' });
    this.node.disconnect();
    return this.audioContext.close().catch(() => {});
  }
}

// Without sound the song runs on the page's clock: rendered (and thrown away)
// up to the sample that time has reached. A timer ends it at the show's end.
export class SilentSong {
  constructor(song, endSeconds) {
    this.song = song;
    this.endSeconds = endSeconds;
    this.rendered = 0;          // song frames rendered
    this.baseSeconds = 0;       // song time when the clock last started or jumped
    this.since = 0;             // performance.now() then
    this.playing = false;
    this.markCount = 0;
    this.onEnd = () => {};
    this.endTimer = 0;
    this.failure = '';
  }

  get started() { return true; }

  clockSeconds() {
    const running = this.playing ? (performance.now() - this.since) / 1000 : 0;
    return Math.min(this.endSeconds, this.baseSeconds + running);
  }

  armEndTimer() {
    clearTimeout(this.endTimer);
    if (!this.playing) return;
    const left = Math.max(0, this.endSeconds - this.clockSeconds());
    this.endTimer = setTimeout(() => {
      if (this.clockSeconds() >= this.endSeconds) this.onEnd();
      else this.armEndTimer();
    }, left * 1000);
  }

  position() {
    const target = Math.floor(this.clockSeconds() * MIX_RATE);
    if (target > this.rendered) this.rendered += this.song.skip(target - this.rendered);
    return { order: this.song.order(), row: this.song.row(), seconds: this.rendered / MIX_RATE };
  }

  play() {
    if (this.playing) return;
    this.since = performance.now();
    this.playing = true;
    this.armEndTimer();
  }

  pause() {
    if (!this.playing) return;
    this.baseSeconds = this.clockSeconds();
    this.playing = false;
    this.armEndTimer();
  }

  seek(seconds) {
    this.rendered = this.song.seekTo(seconds);
    this.baseSeconds = this.rendered / MIX_RATE;
    this.since = performance.now();
    this.armEndTimer();
  }

  setMuted() {}

  stop() {
    clearTimeout(this.endTimer);
    this.song.close();
  }
}
