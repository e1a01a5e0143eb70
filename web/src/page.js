// The page: the start screen with the show's choices, then the loading
// screen and the show, driven by the row the listener hears; or, with
// ?capture=hash&fps=N, the whole show rendered offline on the simulated
// clock, its frame hashes and compose times written into the page.
import createTarn from './tarn-show.js';
import { Song, MIX_RATE } from './song.js';

const WIDTH = 320;
const HEIGHT = 240;
const LOOP_GRACE_SECONDS = 1;   // past one pass of the song the show cannot end any more
const MARKS_KEPT = 4096;        // about 5 s of marks at 48 kHz
const NO_SOUND_TIMEOUT_MS = 3000;  // the worklet has rendered nothing by then: no audio output

const $ = (id) => document.getElementById(id);
const startScreen = $('start-screen');
const stage = $('stage');
const canvas = $('screen');
const context2d = canvas.getContext('2d');

// What a test driver (or a curious reader of the console) can look at.
const status = {
  phase: 'start',        // start, loading, show, capture, done
  frames: 0,             // frames presented in this run
  position: 0, row: 0,   // what the latest frame was composed for
  songSeconds: 0,        // the audible song time the latest frame used
  wallSeconds: 0,        // time since playback started
  marks: 0,              // marks received from the audio worklet
  audio: 'none',         // the audio context's state, or none
  ended: '',             // why the latest run ended: key, song, error
};
window.tarnPage = status;

class PageError extends Error {}

function showError(message) {
  const box = $('error');
  box.textContent = message;
  box.hidden = false;
  if (status.phase === 'capture') $('capture-progress').textContent = message;
}

// --- the pieces every run needs ---------------------------------------------

let compiledShow = null;   // the show's WebAssembly, compiled once per page

// A fresh instance of the show's WebAssembly: every run starts from the state
// a process starts with.
async function newShowInstance() {
  if (!compiledShow) {
    const response = await fetch(new URL('tarn-show.wasm', import.meta.url));
    if (!response.ok) throw new PageError(`cannot load tarn-show.wasm: the server answered ${response.status} ${response.statusText}`);
    compiledShow = await WebAssembly.compile(await response.arrayBuffer());
  }
  return createTarn({
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(compiledShow, imports).then((instance) => receive(instance, compiledShow));
      return {};
    },
  });
}

let moduleBytes = null;

// tarn.xm, whole: a missing, cut-off or unreadable file is said on the page.
async function loadModule(tarn) {
  if (!moduleBytes) {
    let response;
    try {
      response = await fetch(new URL('tarn.xm', import.meta.url));
    } catch (error) {
      throw new PageError(`cannot load tarn.xm: ${error.message}`);
    }
    if (!response.ok) throw new PageError(`cannot load tarn.xm: the server answered ${response.status} ${response.statusText}; it belongs beside index.html`);
    moduleBytes = new Uint8Array(await response.arrayBuffer());
  }
  const at = tarn._malloc(moduleBytes.length);
  tarn.HEAPU8.set(moduleBytes, at);
  const problem = tarn.UTF8ToString(tarn._tarn_module_problem(at, moduleBytes.length));
  tarn._free(at);
  if (problem) {
    moduleBytes = null;  // fetched anew on the next try
    throw new PageError(`cannot play tarn.xm: ${problem}; the file is damaged, build or download it again`);
  }
  return moduleBytes;
}

let openmpt = null;

// The module player on the page's own thread (capture and "no sound").
async function pageSong(bytes) {
  if (!openmpt) {
    const { default: createOpenmpt } = await import('./libopenmpt.worklet.js');
    openmpt = await createOpenmpt();
  }
  try {
    return new Song(openmpt, bytes, MIX_RATE);
  } catch (error) {
    throw new PageError(`cannot play tarn.xm: ${error.message}`);
  }
}

function present(tarn, pointer) {
  const bytes = new Uint8ClampedArray(tarn.HEAPU8.buffer, pointer, WIDTH * HEIGHT * 4);
  context2d.putImageData(new ImageData(bytes, WIDTH, HEIGHT), 0, 0);
}

const nextFrame = () => new Promise((resolve) => requestAnimationFrame(resolve));

// --- the picture's size -------------------------------------------------------

// The largest whole multiple of 320x240 that fits, in device pixels, so that
// every show pixel is the same number of screen pixels; the rest is black.
function fitCanvas() {
  const ratio = window.devicePixelRatio || 1;
  const width = stage.clientWidth || window.innerWidth;
  const height = stage.clientHeight || window.innerHeight;
  const scale = Math.max(1, Math.floor(Math.min(width * ratio / WIDTH, height * ratio / HEIGHT)));
  canvas.style.width = `${(WIDTH * scale) / ratio}px`;
  canvas.style.height = `${(HEIGHT * scale) / ratio}px`;
}
window.addEventListener('resize', fitCanvas);
document.addEventListener('fullscreenchange', fitCanvas);

// --- where the song is --------------------------------------------------------

// With sound: the worklet marks how many song frames it has rendered and
// where the song was then; the audio clock says which context frame is under
// the speakers now. The audible position is the last mark at or before it,
// never going back.
class HeardSong {
  constructor(audioContext, node) {
    this.audioContext = audioContext;
    this.node = node;
    this.rate = audioContext.sampleRate;
    this.firstFrame = -1;
    this.rendered = 0;
    this.marks = [[0, 0, 0]];
    this.lastAudible = 0;
    node.port.onmessage = (event) => this.receive(event.data);
  }

  receive(message) {
    if (message.type === 'error') {
      this.failure = message.message;
      return;
    }
    if (message.type !== 'marks') return;
    this.firstFrame = message.firstFrame;
    this.rendered = message.rendered;
    const m = message.marks;
    for (let i = 0; i < m.length; i += 3) this.marks.push([m[i], m[i + 1], m[i + 2]]);
    if (this.marks.length > 2 * MARKS_KEPT) this.marks.splice(0, this.marks.length - MARKS_KEPT);
    status.marks += m.length / 3;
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

  audibleFrame() {
    if (this.firstFrame < 0) return 0;
    const frame = Math.min(this.heardContextFrame() - this.firstFrame, this.rendered);
    this.lastAudible = Math.max(this.lastAudible, frame);
    return this.lastAudible;
  }

  position() {
    const frame = this.audibleFrame();
    let i = this.marks.length - 1;
    while (i > 0 && this.marks[i][0] > frame) --i;
    const [, order, row] = this.marks[i];
    return { order, row, seconds: frame / this.rate };
  }

  stop() {
    this.node.port.postMessage({ type: 'stop' });
    this.node.disconnect();
    status.audio = 'closed';
    return this.audioContext.close().catch(() => {});
  }
}

// Without sound the song runs on the page's clock: rendered (and thrown away)
// up to the sample that time has reached.
class SilentSong {
  constructor(song) {
    this.song = song;
    this.rendered = 0;
    this.started = 0;
  }

  start() { this.started = performance.now(); }

  position() {
    const target = Math.floor(((performance.now() - this.started) / 1000) * MIX_RATE);
    if (target > this.rendered) this.rendered += this.song.skip(target - this.rendered);
    return { order: this.song.order(), row: this.song.row(), seconds: this.rendered / MIX_RATE };
  }

  stop() { this.song.close(); }
}

// --- one run of the show ------------------------------------------------------

let running = false;
let keyPressed = false;

function onShowKey(event) {
  if (status.phase !== 'show' && status.phase !== 'loading') return;
  event.preventDefault();
  keyPressed = true;
}
document.addEventListener('keydown', onShowKey);
document.addEventListener('fullscreenchange', () => {
  // Leaving full screen takes a key the page never sees (Escape).
  if (!document.fullscreenElement && stage.dataset.fullscreen === '1') keyPressed = true;
});

// Starts from a click or a key on Start: the browser lets sound and full
// screen begin only there, so both are asked for before anything is awaited.
function startShow(fullscreen, noSound) {
  if (running) return;
  running = true;
  keyPressed = false;
  $('error').hidden = true;

  let audioContext = null;
  try {
    if (!noSound) {
      const AudioContextClass = window.AudioContext || window.webkitAudioContext;
      if (!AudioContextClass) throw new PageError('this browser has no Web Audio: tick "no sound" to watch without it');
      try {
        audioContext = new AudioContextClass({ latencyHint: 'interactive' });
      } catch (error) {
        throw new PageError(`no audio output: ${error.message}; tick "no sound" to watch without it`);
      }
      if (!audioContext.audioWorklet || typeof AudioWorkletNode === 'undefined') {
        audioContext.close();
        throw new PageError('this browser has no AudioWorklet (it needs a secure page: https or localhost): tick "no sound" to watch without it');
      }
      audioContext.resume();
    }
  } catch (error) {
    running = false;
    showError(error.message);
    return;
  }

  startScreen.hidden = true;
  stage.hidden = false;
  stage.dataset.fullscreen = '0';
  if (fullscreen && stage.requestFullscreen) {
    stage.requestFullscreen().then(() => { stage.dataset.fullscreen = '1'; }, () => {});
  }
  fitCanvas();
  context2d.clearRect(0, 0, WIDTH, HEIGHT);

  runShow(audioContext, noSound).then(
    (reason) => endShow(reason),
    (error) => {
      endShow('error');
      showError(error instanceof PageError ? error.message : `the show stopped: ${error.message || error}`);
      if (!(error instanceof PageError)) console.error(error);
    },
  );
}

async function runShow(audioContext, noSound) {
  Object.assign(status, { phase: 'loading', frames: 0, position: 0, row: 0, songSeconds: 0, wallSeconds: 0, marks: 0, ended: '' });
  const tarn = await newShowInstance();
  let song = null;
  try {
    const bytes = await loadModule(tarn);

    // The player is set up and the module loaded before the loading screen.
    if (audioContext) {
      await audioContext.audioWorklet.addModule(new URL('player.worklet.js', import.meta.url));
      const node = new AudioWorkletNode(audioContext, 'tarn-player', { numberOfInputs: 0, outputChannelCount: [2] });
      song = new HeardSong(audioContext, node);
      const ready = new Promise((resolve, reject) => {
        node.port.onmessage = (event) => {
          if (event.data.type === 'ready') resolve();
          else if (event.data.type === 'error') reject(new PageError(`cannot play tarn.xm: ${event.data.message}`));
        };
      });
      node.port.postMessage({ type: 'load', bytes: bytes.slice().buffer });
      await ready;
      node.port.onmessage = (event) => song.receive(event.data);
      node.connect(audioContext.destination);
      status.audio = audioContext.state;
    } else {
      song = new SilentSong(await pageSong(bytes));
    }

    // The loading screen stays up while the assets are built.
    present(tarn, tarn._tarn_loading_screen());
    await nextFrame();
    await nextFrame();
    if (keyPressed) return 'key';
    tarn._tarn_open();
    present(tarn, tarn._tarn_picture());   // black, as after the warm-up
    await nextFrame();

    const started = performance.now();
    if (audioContext) song.node.port.postMessage({ type: 'play' });
    else song.start();
    status.phase = 'show';

    // One frame per display refresh; a key is looked at after the frame is shown.
    for (;;) {
      await nextFrame();
      if (song.failure) throw new PageError(`the module player failed: ${song.failure}`);
      if (audioContext && song.firstFrame < 0 && performance.now() - started > NO_SOUND_TIMEOUT_MS) {
        throw new PageError(`no audio output: the browser's audio stays ${audioContext.state}; tick "no sound" to watch without it`);
      }
      const heard = song.position();
      const wall = (performance.now() - started) / 1000;
      const more = tarn._tarn_compose(heard.order, heard.row, wall);
      if (more) present(tarn, tarn._tarn_picture());
      Object.assign(status, {
        frames: status.frames + 1, position: heard.order, row: heard.row,
        songSeconds: heard.seconds, wallSeconds: wall, audio: audioContext ? audioContext.state : 'none',
      });
      if (keyPressed) return 'key';
      if (!more) return 'song';
    }
  } finally {
    if (song) await song.stop();
    else if (audioContext) await audioContext.close().catch(() => {});
    tarn._tarn_close();
  }
}

function endShow(reason) {
  status.ended = reason;
  status.phase = 'start';
  running = false;
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  stage.dataset.fullscreen = '0';
  stage.hidden = true;
  startScreen.hidden = false;
  $('start').focus();
}

// --- the start screen ---------------------------------------------------------

function setUpStartScreen() {
  const form = $('choices');
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const fullscreen = form.elements.display.value === 'fullscreen';
    startShow(fullscreen, form.elements.nosound.checked);
  });
  const about = $('about');
  $('about-open').addEventListener('click', () => about.showModal());
  about.addEventListener('close', () => $('about-open').focus());
}

// --- capture mode -------------------------------------------------------------

// round(k * rate / fps), halves up, in whole numbers: the samples played
// before frame k (exact in doubles far beyond any show's length).
function frameSample(k, fps) {
  return Math.floor((2 * k * MIX_RATE + fps) / (2 * fps));
}

function median(sorted) {
  const n = sorted.length;
  if (n === 0) return 0;
  return n % 2 ? sorted[(n - 1) / 2] : 0.5 * (sorted[n / 2 - 1] + sorted[n / 2]);
}

// Per scene: median, the nearest-rank 99th percentile and the maximum.
function benchReport(sceneMs, fps, precalcMs) {
  let total = 0;
  let sum = 0;
  const scenes = sceneMs.map((values, i) => {
    const ms = [...values].sort((a, b) => a - b);
    total += ms.length;
    for (const v of ms) sum += v;
    const rank = Math.ceil(0.99 * ms.length);
    return {
      scene: i + 1,
      frames: ms.length,
      median_ms: median(ms),
      p99_ms: ms.length ? ms[Math.max(rank, 1) - 1] : 0,
      max_ms: ms.length ? ms[ms.length - 1] : 0,
    };
  });
  return { fps, precalc_ms: precalcMs, scenes, total: { frames: total, mean_ms: total ? sum / total : 0 } };
}

// Hands the thread back to the browser now and then, so that the page keeps
// painting its progress (a message, not a timer, so no 4 ms clamp).
function yieldToBrowser() {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(0);
  });
}

async function runCapture(params) {
  status.phase = 'capture';
  startScreen.hidden = true;
  $('capture').hidden = false;
  const progress = $('capture-progress');
  const kind = params.get('capture');
  const fps = Number(params.get('fps') || '60');
  if (kind !== 'hash') throw new PageError(`unknown capture "${kind}": the page captures only ?capture=hash`);
  if (!Number.isInteger(fps) || fps < 1 || fps > 1000) throw new PageError(`fps must be a whole number from 1 to 1000, not "${params.get('fps')}"`);

  const tarn = await newShowInstance();
  const song = await pageSong(await loadModule(tarn));
  const songSeconds = song.seconds();
  progress.textContent = 'building the show...';
  await nextFrame();
  const precalcStart = performance.now();
  tarn._tarn_open();
  const precalcMs = performance.now() - precalcStart;

  const lines = [];
  const sceneMs = Array.from({ length: 10 }, () => []);
  let slice = performance.now();
  for (let k = 0; ; ++k) {
    const now = k / fps;
    if (now > songSeconds + LOOP_GRACE_SECONDS) {
      throw new PageError(`the show never ends: the song loops after ${songSeconds.toFixed(2)} s and no frame at ${fps} fps fell on its end`);
    }
    const order = song.order();
    const row = song.row();
    if (!tarn._tarn_compose(order, row, now)) break;
    lines.push(tarn.UTF8ToString(tarn._tarn_hash_line(k, order, row)));
    const scene = tarn._tarn_scene();
    if (scene >= 1 && scene <= 10) sceneMs[scene - 1].push(tarn._tarn_compose_ms());
    song.skip(frameSample(k + 1, fps) - frameSample(k, fps));

    if (performance.now() - slice > 100) {
      present(tarn, tarn._tarn_picture());
      progress.textContent = `frame ${k}, position ${order}:${row}`;
      await yieldToBrowser();
      slice = performance.now();
    }
  }
  song.close();
  tarn._tarn_close();
  $('capture-bench').textContent = JSON.stringify(benchReport(sceneMs, fps, precalcMs), null, 2);
  $('capture-result').textContent = lines.join('\n') + '\n';
  progress.textContent = `${lines.length} frames at ${fps} fps`;
  status.phase = 'done';
}

// --- start --------------------------------------------------------------------

function main() {
  if (typeof WebAssembly !== 'object') {
    showError('this browser has no WebAssembly, which Tarn needs to draw its pictures: use a current Firefox, Chrome, Edge or Safari');
    $('start').disabled = true;
    return;
  }
  const params = new URLSearchParams(location.search);
  if (params.has('capture')) {
    runCapture(params).catch((error) => {
      showError(error instanceof PageError ? error.message : `the capture stopped: ${error.message || error}`);
      $('capture-result').textContent = '';
      status.ended = 'error';
      status.phase = 'done';
    });
    return;
  }
  setUpStartScreen();
}

main();
