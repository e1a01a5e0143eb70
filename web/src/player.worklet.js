// The song in the audio thread: libopenmpt renders it with the pinned
// settings in slices of 64 frames, and after each slice a mark records the
// context frame the slice ends at, how far into the song it is and where the
// song then is. The marks go to the page in batches, so that the page can
// tell which row is under the speakers. The page can pause, play and seek the
// song; the song stops for good at the show's end, so that it is never heard
// twice, and the page is told so even while its own tab is hidden.
import createOpenmpt from './libopenmpt.worklet.js';
import { Song, SLICE_FRAMES } from './song.js';

const MARK_BATCH_QUANTA = 4;  // one message per 4 render quanta (about 11 ms at 48 kHz)

const openmpt = createOpenmpt();

class TarnPlayer extends AudioWorkletProcessor {
  constructor() {
    super();
    this.song = null;
    this.playing = false;
    this.endFrame = Infinity;  // song frame at which the show ends
    this.songFrame = 0;        // song frames from the song's start to where it is now
    this.epoch = 0;            // the page's count of seeks: marks say which one they follow
    this.ended = false;
    this.marks = [];           // context frame, song frame, order, row, playing; ...
    this.quanta = 0;
    this.port.onmessage = (event) => this.receive(event.data);
  }

  mark(contextFrame) {
    this.marks.push(contextFrame, this.songFrame, this.song.order(), this.song.row(), this.playing ? 1 : 0);
  }

  flush() {
    if (this.marks.length === 0) return;
    this.port.postMessage({ type: 'marks', epoch: this.epoch, marks: this.marks });
    this.marks = [];
  }

  async receive(message) {
    if (message.type === 'load') {
      try {
        const lib = await openmpt;
        this.song = new Song(lib, new Uint8Array(message.bytes), sampleRate, { once: true });
        this.endFrame = Math.ceil(message.endSeconds * sampleRate);
        this.port.postMessage({ type: 'ready', rate: sampleRate });
      } catch (error) {
        this.port.postMessage({ type: 'error', message: String((error && error.message) || error) });
      }
      return;
    }
    if (!this.song) return;
    if (message.type === 'play' || message.type === 'pause') {
      this.playing = message.type === 'play' && !this.ended;
      this.mark(currentFrame);
      this.flush();
    } else if (message.type === 'seek') {
      // Everything rendered before the seek is marked as it was.
      this.flush();
      this.epoch = message.epoch;
      this.songFrame = this.song.seekTo(message.seconds);
      this.ended = this.songFrame >= this.endFrame;
      if (this.ended) this.playing = false;
      this.mark(currentFrame);
      this.flush();
    } else if (message.type === 'stop') {
      this.playing = false;
      this.song.close();
      this.song = null;
    }
  }

  process(inputs, outputs) {
    if (!this.playing) return true;  // silence while paused, and after the end
    const [left, right] = outputs[0];
    for (let done = 0; done < left.length && this.playing; done += SLICE_FRAMES) {
      const slice = Math.min(SLICE_FRAMES, left.length - done, this.endFrame - this.songFrame);
      const got = slice > 0 ? this.song.renderFloat(slice, left, right || left, done) : 0;
      this.songFrame += got;
      if (got > 0) this.mark(currentFrame + done + got);
      // The show's end, or the song's own if it came first: silence from here.
      if (this.songFrame >= this.endFrame || got < slice || slice <= 0) {
        this.ended = true;
        this.playing = false;
        this.mark(currentFrame + done + got);
        this.port.postMessage({ type: 'ended', contextFrame: currentFrame + done + got, epoch: this.epoch });
      }
    }
    if (++this.quanta % MARK_BATCH_QUANTA === 0 || !this.playing) this.flush();
    return true;
  }
}

registerProcessor('tarn-player', TarnPlayer);
