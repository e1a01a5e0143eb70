// The song in the audio thread: libopenmpt renders it with the pinned
// settings in slices of 64 frames, and after each slice a mark records how
// many frames of the song have been rendered and where the song then was.
// The marks go to the page in batches, with the context frame at which the
// song's first frame was rendered, so that the page can tell which row is
// under the speakers.
import createOpenmpt from './libopenmpt.worklet.js';
import { Song, SLICE_FRAMES } from './song.js';

const MARK_BATCH_QUANTA = 4;  // one message per 4 render quanta (about 11 ms at 48 kHz)

const openmpt = createOpenmpt();

class TarnPlayer extends AudioWorkletProcessor {
  constructor() {
    super();
    this.song = null;
    this.playing = false;
    this.firstFrame = -1;   // context frame of the song's frame 0
    this.rendered = 0;      // song frames rendered so far
    this.marks = [];        // frame, order, row, frame, order, row, ...
    this.quanta = 0;
    this.port.onmessage = (event) => this.receive(event.data);
  }

  async receive(message) {
    if (message.type === 'load') {
      try {
        const lib = await openmpt;
        this.song = new Song(lib, new Uint8Array(message.bytes), sampleRate);
        this.port.postMessage({ type: 'ready', rate: sampleRate });
      } catch (error) {
        this.port.postMessage({ type: 'error', message: String(error && error.message || error) });
      }
    } else if (message.type === 'play') {
      this.playing = this.song !== null;
    } else if (message.type === 'stop') {
      this.playing = false;
      if (this.song) this.song.close();
      this.song = null;
    }
  }

  process(inputs, outputs) {
    if (!this.playing) return true;  // silence until the page says play
    const [left, right] = outputs[0];
    if (this.firstFrame < 0) {
      this.firstFrame = currentFrame;
      this.marks.push(0, this.song.order(), this.song.row());
    }
    for (let done = 0; done < left.length; done += SLICE_FRAMES) {
      const slice = Math.min(SLICE_FRAMES, left.length - done);
      const got = this.song.renderFloat(slice, left, right || left, done);
      this.rendered += got;
      if (got > 0) this.marks.push(this.rendered, this.song.order(), this.song.row());
    }
    if (++this.quanta % MARK_BATCH_QUANTA === 0) {
      this.port.postMessage({ type: 'marks', firstFrame: this.firstFrame, rendered: this.rendered, marks: this.marks });
      this.marks = [];
    }
    return true;
  }
}

registerProcessor('tarn-player', TarnPlayer);
