// The song through libopenmpt's WebAssembly build, with the render settings
// the show's player pins, so that the sound and the song position it reports
// are those of the native build. The page (capture and "no sound") and the
// audio worklet both play it through this one module.

export const MIX_RATE = 48000;           // Hz, when the audio context leaves the choice to us
const STEREO_SEPARATION_PERCENT = 100;
const INTERPOLATION_TAPS = 8;            // windowed sinc
const VOLUME_RAMPING = -1;               // the library's default ramping
const REPEAT_FOREVER = -1;               // the song loops; the show decides where it ends
const PLAY_ONCE = 0;                     // the song stops at its end

// openmpt_module_render_param
const RENDER_STEREOSEPARATION_PERCENT = 2;
const RENDER_INTERPOLATIONFILTER_LENGTH = 3;
const RENDER_VOLUMERAMPING_STRENGTH = 4;

export const SLICE_FRAMES = 64;          // frames between two position marks

// A seek starts at a row start this much before its time, or earlier, and
// plays on from there: the library sets up the notes sounding at a row, but
// what it renders next still differs from an uninterrupted play for a while
// (measured on tarn.xm: after 0.25 s of play by up to -26 dB, after 1 s by up
// to -43 dB, after 4 s not at all).
const SEEK_LEAD_SECONDS = 4;
const SEEK_LEAD_LIMIT_SECONDS = 64;

const XM_ID = 'Extended Module: ';

// Why `bytes` are no XM module at all, in words a visitor can act on (the
// player's own reason then says little); empty when they begin as one.
export function notModuleReason(bytes) {
  if (bytes.length === 0) return 'the file is empty (0 bytes)';
  const head = String.fromCharCode(...bytes.subarray(0, XM_ID.length));
  if (head !== XM_ID) return `it is not a music module (${bytes.length} bytes that do not begin as an XM file does)`;
  return '';
}

// A NUL-terminated ASCII string in the library's heap; free() it after use.
function cString(lib, text) {
  const at = lib._malloc(text.length + 1);
  for (let i = 0; i < text.length; ++i) lib.HEAPU8[at + i] = text.charCodeAt(i);
  lib.HEAPU8[at + text.length] = 0;
  return at;
}

export class Song {
  // lib: the resolved libopenmpt module; bytes: the whole file; once: stop
  // at the song's end instead of looping. Throws an Error saying why the
  // library refused the file.
  constructor(lib, bytes, rate, { once = false } = {}) {
    this.lib = lib;
    this.rate = rate;
    const data = lib._malloc(bytes.length);
    lib.HEAPU8.set(bytes, data);
    const errorText = lib._malloc(4);
    lib.HEAPU32[errorText >> 2] = 0;
    this.module = lib._openmpt_module_create_from_memory2(data, bytes.length, 0, 0, 0, 0, 0, errorText, 0);
    lib._free(data);
    const textAt = lib.HEAPU32[errorText >> 2];
    const reason = textAt ? lib.UTF8ToString(textAt) : '';
    if (textAt) lib._openmpt_free_string(textAt);
    lib._free(errorText);
    if (!this.module) throw new Error(notModuleReason(bytes) || reason || 'the module player cannot read it');

    lib._openmpt_module_set_repeat_count(this.module, once ? PLAY_ONCE : REPEAT_FOREVER);
    lib._openmpt_module_set_render_param(this.module, RENDER_STEREOSEPARATION_PERCENT, STEREO_SEPARATION_PERCENT);
    lib._openmpt_module_set_render_param(this.module, RENDER_INTERPOLATIONFILTER_LENGTH, INTERPOLATION_TAPS);
    lib._openmpt_module_set_render_param(this.module, RENDER_VOLUMERAMPING_STRENGTH, VOLUME_RAMPING);
    // 16-bit output is dithered with random noise by default; without it the
    // same module gives the same samples on every run.
    const dither = cString(lib, 'dither');
    lib._openmpt_module_ctl_set_integer(this.module, dither, 0n);
    lib._free(dither);
    // A seek sets up the notes, samples and effects that would be sounding
    // there, as if the song had played up to it.
    const syncSamples = cString(lib, 'seek.sync_samples');
    lib._openmpt_module_ctl_set_boolean(this.module, syncSamples, 1);
    lib._free(syncSamples);

    this.left = lib._malloc(4 * SLICE_FRAMES);
    this.right = lib._malloc(4 * SLICE_FRAMES);
    this.interleavedFrames = SLICE_FRAMES;
    this.interleaved = lib._malloc(2 * 2 * this.interleavedFrames);
  }

  // Renders up to SLICE_FRAMES frames as two float channels, copied to
  // left and right from `offset` on; returns how many frames came.
  renderFloat(frames, left, right, offset) {
    const lib = this.lib;
    const got = lib._openmpt_module_read_float_stereo(this.module, this.rate, frames, this.left, this.right);
    left.set(lib.HEAPF32.subarray(this.left >> 2, (this.left >> 2) + got), offset);
    right.set(lib.HEAPF32.subarray(this.right >> 2, (this.right >> 2) + got), offset);
    return got;
  }

  // Advances the song by `frames` frames in one call, rendered as 16-bit
  // stereo as the capture tool renders it, the samples thrown away.
  skip(frames) {
    const lib = this.lib;
    if (frames > this.interleavedFrames) {
      lib._free(this.interleaved);
      this.interleaved = lib._malloc(2 * 2 * frames);
      this.interleavedFrames = frames;
    }
    let done = 0;
    while (done < frames) {
      const got = lib._openmpt_module_read_interleaved_stereo(this.module, this.rate, frames - done, this.interleaved);
      if (got === 0) break;
      done += got;
    }
    return done;
  }

  // Goes to `seconds` into the song: to the start of a row some seconds
  // before it (the library seeks to the row start at or after the time it is
  // given), then plays on, unheard, up to the very frame, so that what it
  // renders from there is what an uninterrupted play renders. Returns the
  // song frame it is at. Takes about 20 ms.
  seekTo(seconds) {
    const target = Math.round(seconds * this.rate);
    let back = SEEK_LEAD_SECONDS;
    let rowStart;
    do {
      rowStart = this.lib._openmpt_module_set_position_seconds(this.module, Math.max(0, target / this.rate - back));
      back *= 2;
    } while (Math.round(rowStart * this.rate) > target && back < SEEK_LEAD_LIMIT_SECONDS);
    const from = Math.min(target, Math.max(0, Math.round(rowStart * this.rate)));
    return from + this.skip(target - from);
  }

  order() { return Math.max(0, this.lib._openmpt_module_get_current_order(this.module)); }
  row() { return Math.max(0, this.lib._openmpt_module_get_current_row(this.module)); }
  seconds() { return this.lib._openmpt_module_get_duration_seconds(this.module); }

  close() {
    if (!this.module) return;
    this.lib._openmpt_module_destroy(this.module);
    this.lib._free(this.left);
    this.lib._free(this.right);
    this.lib._free(this.interleaved);
    this.module = 0;
  }
}
