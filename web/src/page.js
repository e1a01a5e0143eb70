// The page: the start screen with the show's choices, then the show as a
// player (pause, seek, chapters, links to a moment), its picture driven by
// the row the listener hears; or, with ?capture=hash&fps=N[&from=&to=], a
// stretch of the show rendered offline on the simulated clock, its frame
// hashes and compose times written into the page.
import { Controls, keyAction } from './controls.js';
import { runCapture } from './capture.js';
import { load, forget, onProgress, formatBytes } from './loader.js';
import { HeardSong, SilentSong } from './song_clock.js';
import { sceneName } from './scenes.js';
import { PageError, WIDTH, HEIGHT, newShowInstance, checkedModule, giveModule, pageErrors, pageSong, present, seekTimeline } from './show.js';
import { formatClock, momentHash, parseMoment } from './when.js';

const NO_SOUND_TIMEOUT_MS = 3000;   // an audio clock that has not run half of this by then: no audio output
const SEEK_FPS = 60;                // a seek lands on the frame a capture at this rate shows
const SCENE_RESTART_SECONDS = 1.5;  // PageUp within this much of a scene's start goes to the one before
const ADDRESS_EVERY_MS = 1000;      // how often the address follows the playing show
const PREPARE_BUDGET_MS = 4;        // time per display refresh given to preparing seeks while playing
const IDLE_PREPARE_BUDGET_MS = 10;  // and while paused or waiting for a seek to be heard
const BACKGROUND_BUDGET_MS = 20;    // a slice of preparation while no show plays
const BACKGROUND_PAUSE_MS = 250;    // how often the background looks whether the show has stopped
const LARGE_FILES = ['tarn-show.wasm', 'tarn.xm', 'libopenmpt.worklet.js'];
const WORKLET_FILES = ['player.worklet.js', 'song.js', 'libopenmpt.worklet.js'];

const $ = (id) => document.getElementById(id);
const startScreen = $('start-screen');
const stage = $('stage');
const canvas = $('screen');

// What a test driver (or a curious reader of the console) can look at.
const status = {
  phase: 'start',        // start, loading, show, capture, done
  frames: 0,             // frames presented in this run
  position: 0, row: 0,   // what the latest frame was composed for
  scene: 0,              // the scene of the latest frame
  songSeconds: 0,        // the audible song time the latest frame used
  wallSeconds: 0,        // time played since the start or the latest seek, plus the seek's target
  firstScene: 0,         // the scene of the run's first frame
  firstFrameMs: 0,       // from Start to the first frame of the show
  marks: 0,              // marks received from the audio worklet
  audio: 'none',         // the audio context's state, or none
  paused: false,
  muted: false,
  seeks: 0,              // seeks done in this run
  maxSongSeconds: 0,     // the furthest the song was heard in this run
  songRestarts: 0,       // times the heard song went back to its start without a seek
  lastSeek: null,        // { frame, line }: the latest seek's frame and its --hash line
  seekReady: false,      // every seek prepared: a seek now takes a few milliseconds
  buildMs: 0,            // building the show's assets took this long
  prepareMs: 0,          // preparing the seeks took this long, in slices
  shared: '',            // the latest link Share made
  ended: '',             // why the latest run ended: back, song, error
};
window.tarnPage = status;

function showError(message) {
  const box = $('error');
  box.textContent = message;
  box.hidden = false;
  if (status.phase === 'capture') $('capture-progress').textContent = message;
}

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

// --- the loading bar ------------------------------------------------------------

function showProgress({ received, total, done }) {
  const text = total ? `${formatBytes(received)} of ${formatBytes(total)}` : `${formatBytes(received)} received`;
  $('loading-text').textContent = done ? 'Building the show' : `Loading: ${text}`;
  const fill = $('loading-fill');
  fill.classList.toggle('unknown', !total && !done);
  fill.style.width = done ? '100%' : total ? `${(100 * received) / total}%` : '';
  $('prefetch').textContent = done ? '' : `Loading the show: ${text}`;
}

// --- the audio output -----------------------------------------------------------

// The audio context, made while the click or key on Start is being handled
// (browsers let sound begin only there). Throws a PageError naming why there
// is no sound to be had.
function openAudio() {
  const AudioContextClass = window.AudioContext || window.webkitAudioContext;
  if (!AudioContextClass) throw new PageError('this browser has no Web Audio: tick "no sound" to watch without it');
  if (window.isSecureContext === false) {
    throw new PageError(`this page is not a secure one (${location.protocol}//${location.host}), and browsers play sound from scripts only on https:// pages or on localhost: open it through https or on this computer's localhost, or tick "no sound"`);
  }
  let audioContext;
  try {
    audioContext = new AudioContextClass({ latencyHint: 'interactive' });
  } catch (error) {
    throw new PageError(`no audio output: ${error.message}; tick "no sound" to watch without it`);
  }
  if (!audioContext.audioWorklet || typeof AudioWorkletNode === 'undefined') {
    audioContext.close();
    throw new PageError('this browser has no AudioWorklet, which the music needs: use a current Firefox, Chrome, Edge or Safari, or tick "no sound"');
  }
  audioContext.resume();
  return audioContext;
}

// Which of the worklet's files the server does not give, when adding the
// worklet failed (the browser's own error does not say).
async function workletProblem(error) {
  for (const name of WORKLET_FILES) {
    try {
      const response = await fetch(new URL(name, import.meta.url), { method: 'HEAD', cache: 'no-store' });
      if (!response.ok) return `cannot load ${name}: the server answered ${response.status} ${response.statusText}; it belongs beside index.html`;
    } catch {
      // the same failure again: said below
    }
  }
  return `cannot start the music player (player.worklet.js): ${error.message}`;
}

async function heardSong(audioContext, bytes, endSeconds) {
  try {
    await audioContext.audioWorklet.addModule(new URL('player.worklet.js', import.meta.url));
  } catch (error) {
    throw new PageError(await workletProblem(error));
  }
  const node = new AudioWorkletNode(audioContext, 'tarn-player', { numberOfInputs: 0, outputChannelCount: [2] });
  const ready = new Promise((resolve, reject) => {
    node.port.onmessage = (event) => {
      if (event.data.type === 'ready') resolve();
      else if (event.data.type === 'error') reject(new PageError(`cannot play tarn.xm: ${event.data.message}`));
    };
  });
  node.port.postMessage({ type: 'load', bytes: bytes.slice().buffer, endSeconds });
  await ready;
  return new HeardSong(audioContext, node);
}

// --- one run of the show ------------------------------------------------------

let run = null;        // the run in progress: its show, song and state
let controls = null;

class Cancelled extends Error {}

// Rejects once the run is left, so that no download holds the page.
function unlessLeft(promise) {
  return Promise.race([promise, run.left]);
}

// Starts from a click or a key on Start: sound and full screen are asked for
// before anything is awaited.
function startShow(fullscreen, noSound) {
  if (run) return;
  $('error').hidden = true;
  let audioContext = null;
  try {
    if (!noSound) audioContext = openAudio();
  } catch (error) {
    showError(error.message);
    return;
  }
  let leave;
  const left = new Promise((_, reject) => { leave = reject; });
  left.catch(() => {});
  run = { audioContext, noSound, left, leave, startedAt: performance.now(), paused: false, muted: status.muted };
  Object.assign(status, {
    phase: 'loading', frames: 0, position: 0, row: 0, scene: 0, songSeconds: 0, wallSeconds: 0, marks: 0,
    firstScene: 0, firstFrameMs: 0, paused: false, seeks: 0, lastSeek: null, maxSongSeconds: 0, songRestarts: 0, ended: '',
    audio: audioContext ? audioContext.state : 'none',
  });

  startScreen.hidden = true;
  stage.hidden = false;
  $('loading').hidden = false;
  if (fullscreen && stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
  fitCanvas();
  canvas.getContext('2d').clearRect(0, 0, WIDTH, HEIGHT);
  controls.reset();
  controls.setSound(!noSound, run.muted);
  $('loading-cancel').focus();

  const thisRun = run;
  runShow(thisRun).then(
    (reason) => endShow(thisRun, reason),
    (error) => {
      if (error instanceof Cancelled) {
        endShow(thisRun, error.message);
        return;
      }
      endShow(thisRun, 'error');
      showError(error instanceof PageError ? error.message : `the show stopped: ${error.message || error}`);
      if (!(error instanceof PageError)) console.error(error);
    },
  );
}

// Leaves the run at once, whatever it is waiting for.
function leaveShow(reason) {
  if (run) run.leave(new Cancelled(reason));
}

// Where the run starts: the address's moment, in seconds.
function startSeconds(tarn) {
  const moment = parseMoment(location.hash);
  if (!moment) return 0;
  if (moment.scene) return tarn._tarn_scene_start_seconds(moment.scene);
  return moment.seconds;
}

// --- the show, built once per page ----------------------------------------------

// The show's WebAssembly with its assets built and the module given, and
// the seeks prepared in idle time from then on, so that a link into the show
// starts at once. Every run starts with a seek, which brings the show to
// exactly the state an uninterrupted run has there, the start included.
let built = null;

function buildShow() {
  built ??= (async () => {
    const tarn = await newShowInstance(load('tarn-show.wasm'));
    let bytes;
    try {
      bytes = await checkedModule(tarn, load('tarn.xm'));
      giveModule(tarn, bytes);
    } catch (error) {
      forget('tarn.xm');   // fetched anew on the next try
      throw error;
    }
    if (run) {
      // Start came first: the loading screen stays up while the assets are built.
      $('loading').hidden = true;
      present(tarn, tarn._tarn_loading_screen());
      await nextFrame();
      await nextFrame();
    } else {
      await yieldToBrowser();
    }
    const started = performance.now();
    tarn._tarn_open();
    status.buildMs = performance.now() - started;
    const show = { tarn, bytes, prepared: false };
    prepareInBackground(show);
    return show;
  })();
  built.catch(() => { built = null; });
  return built;
}

// Hands the thread back to the browser (a message, not a timer: no clamp,
// and no throttling in a hidden tab).
function yieldToBrowser() {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(0);
  });
}

// Seek preparation in slices while no show plays (a playing show prepares
// in its own frames' idle time).
async function prepareInBackground(show) {
  const started = performance.now();
  let busy = 0;
  while (!show.prepared) {
    await yieldToBrowser();
    if (run && status.phase === 'show') {
      await new Promise((resolve) => setTimeout(resolve, BACKGROUND_PAUSE_MS));
      continue;
    }
    const slice = performance.now();
    show.prepared = show.tarn._tarn_prepare_seeking(BACKGROUND_BUDGET_MS) === 1;
    busy += performance.now() - slice;
  }
  Object.assign(status, { seekReady: true, prepareMs: busy, prepareWallMs: performance.now() - started });
}

async function runShow(r) {
  const show = await unlessLeft(buildShow());
  const { tarn, bytes } = show;
  r.tarn = tarn;
  r.show = show;
  try {
    r.endSeconds = tarn._tarn_show_seconds();
    // The module player's file, by its own name if it is missing.
    await unlessLeft(pageErrors(load('libopenmpt.worklet.js')));
    r.song = await unlessLeft(r.audioContext
      ? heardSong(r.audioContext, bytes, r.endSeconds)
      : pageSong(bytes).then((song) => new SilentSong(song, r.endSeconds)));
    r.song.onEnd = () => leaveShow('song');
    $('loading').hidden = true;
    const timeline = seekTimeline(tarn);
    controls.setTimeline(timeline.duration, timeline.sceneStarts);

    seekTo(r, Math.min(Math.max(0, startSeconds(tarn)), r.endSeconds), false);
    if (r.audioContext) {
      // An audio clock that does not run: the song is never heard.
      const playedAt = r.audioContext.currentTime;
      const noSoundTimer = setTimeout(() => {
        if (r.audioContext.currentTime - playedAt < NO_SOUND_TIMEOUT_MS / 2000) {
          r.leave(new PageError(`no audio output: the browser's audio stays ${r.audioContext.state}; tick "no sound" to watch without it`));
        }
      }, NO_SOUND_TIMEOUT_MS);
      r.left.catch(() => clearTimeout(noSoundTimer));
    }
    r.baseSeconds = r.seekSeconds;
    r.playedSince = performance.now();
    r.song.play();
    status.phase = 'show';
    if (r.startPaused) setPaused(r, true);
    followAddress(r, true);

    for (;;) {
      await unlessLeft(nextFrame());
      drawFrame(r);
    }
  } finally {
    if (r.song) await r.song.stop();
    else if (r.audioContext) await r.audioContext.close().catch(() => {});
    if (r.audioContext) status.audio = 'closed';
  }
}

const nextFrame = () => new Promise((resolve) => requestAnimationFrame(resolve));

// One display refresh: the frame for what is heard now, unless paused or
// what is heard is still from before the latest seek; idle time prepares
// the seeks.
function drawFrame(r) {
  const { tarn, song } = r;
  if (song.failure) throw new PageError(`the module player failed: ${song.failure}`);
  status.marks = song.markCount;
  status.audio = r.audioContext ? r.audioContext.state : 'none';
  const heard = r.paused ? null : song.position();
  if (heard) {
    if (heard.seconds >= r.endSeconds) {
      leaveShow('song');
      return;
    }
    // Without a seek the song only goes on; back at its start is a repeat.
    if (heard.seconds + 0.5 < (r.composedSeconds ?? 0)) status.songRestarts += 1;
    if (!tarn._tarn_compose(heard.order, heard.row, heard.seconds)) {
      leaveShow('song');
      return;
    }
    present(tarn, tarn._tarn_picture());
    r.composedSeconds = heard.seconds;
    if (!status.frames) {
      status.firstScene = tarn._tarn_scene();
      status.firstFrameMs = performance.now() - r.startedAt;
    }
    Object.assign(status, {
      frames: status.frames + 1, position: heard.order, row: heard.row, scene: tarn._tarn_scene(),
      songSeconds: heard.seconds, maxSongSeconds: Math.max(status.maxSongSeconds, heard.seconds),
      wallSeconds: r.baseSeconds + (performance.now() - r.playedSince) / 1000,
    });
  }
  if (!r.show.prepared) {
    r.show.prepared = tarn._tarn_prepare_seeking(heard ? PREPARE_BUDGET_MS : IDLE_PREPARE_BUDGET_MS) === 1;
  }
  controls.update(currentSeconds(r), r.paused);
  followAddress(r, false);
}

// The moment the player is at: what is heard, or where it was sent.
function currentSeconds(r) {
  return r.composedSeconds ?? r.seekSeconds ?? 0;
}

// The address follows the show: its fragment names the moment, once a
// second while playing and at once after a seek or a pause.
function followAddress(r, now) {
  const t = performance.now();
  if (!now && t - (r.addressAt || 0) < ADDRESS_EVERY_MS) return;
  r.addressAt = t;
  const hash = momentHash(currentSeconds(r));
  if (location.hash !== hash) history.replaceState(null, '', hash);
}

// Goes to `seconds`: the picture lands on the frame an uninterrupted capture
// at SEEK_FPS shows there, and the song goes to that frame's moment, so that
// what is heard next is what the picture goes on from.
function seekTo(r, seconds, updateAddress = true) {
  const { tarn } = r;
  const last = Math.floor(r.endSeconds * SEEK_FPS - 1e-9);
  // The first frame at or after the time (a scene's start is given half a
  // frame early, so that this is its first frame).
  const frame = Math.min(Math.max(0, Math.ceil(seconds * SEEK_FPS - 1e-6)), Math.max(0, last));
  const frameSeconds = frame / SEEK_FPS;
  if (!tarn._tarn_seek(frame, SEEK_FPS)) return;
  present(tarn, tarn._tarn_picture());
  // The frame's --hash line, as a capture at SEEK_FPS writes it.
  const songStatus = tarn._tarn_frame_status(frame, SEEK_FPS);
  const line = tarn._tarn_hash_line(frame, Math.floor(songStatus / 65536), songStatus % 65536);
  status.lastSeek = { frame, line: tarn.UTF8ToString(line) };
  r.song.seek(frameSeconds);
  r.composedSeconds = frameSeconds;
  r.seekSeconds = frameSeconds;
  r.baseSeconds = frameSeconds;
  r.playedSince = performance.now();
  status.seeks += 1;
  Object.assign(status, { scene: tarn._tarn_scene(), songSeconds: frameSeconds, wallSeconds: frameSeconds });
  controls.update(frameSeconds, r.paused);
  if (updateAddress) followAddress(r, true);
}

function setPaused(r, paused) {
  if (r.paused === paused) return;
  r.paused = paused;
  status.paused = paused;
  if (paused) {
    r.baseSeconds += (performance.now() - r.playedSince) / 1000;
    r.song.pause();
  } else {
    r.playedSince = performance.now();
    r.song.play();
  }
  controls.update(currentSeconds(r), paused);
  followAddress(r, true);
}

// The scene start before or after the current moment.
function sceneSeconds(r, direction) {
  const { sceneStarts } = seekTimeline(r.tarn);
  const now = currentSeconds(r);
  if (direction > 0) return sceneStarts.find((s) => s > now + 1e-6) ?? r.endSeconds;
  const current = sceneStarts.filter((s) => s <= now + 1e-6).pop() ?? 0;
  if (now - current > SCENE_RESTART_SECONDS) return current;
  return sceneStarts.filter((s) => s < current - 1e-6).pop() ?? 0;
}

async function share(r) {
  const url = `${location.origin}${location.pathname}${location.search}${momentHash(currentSeconds(r))}`;
  try {
    await navigator.clipboard.writeText(url);
    controls.toast(`Link to ${formatClock(currentSeconds(r))} copied`);
  } catch {
    // No clipboard for scripts here: the link is in the address bar.
    history.replaceState(null, '', momentHash(currentSeconds(r)));
    controls.toast('Copy the link from the address bar');
  }
  status.shared = url;
}

function toggleFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
}

// What the controls, the keys and touch ask for.
function act(action, value) {
  const r = run;
  if (!r) return;
  if (action === 'back') {
    leaveShow('back');
    return;
  }
  if (status.phase !== 'show') {
    // Downloads and the build are under way: pausing takes effect at the
    // start; seeking waits for the show.
    if (action === 'pause') r.startPaused = !r.startPaused;
    return;
  }
  switch (action) {
    case 'pause': setPaused(r, !r.paused); break;
    case 'seekBy': seekTo(r, currentSeconds(r) + value); break;
    case 'seekTo': seekTo(r, value); break;
    case 'fraction': seekTo(r, (r.endSeconds * value) / 10); break;
    case 'scene': seekTo(r, sceneSeconds(r, value)); break;
    case 'start': seekTo(r, 0); break;
    case 'end': seekTo(r, r.endSeconds); setPaused(r, true); break;
    case 'fullscreen': toggleFullscreen(); break;
    case 'mute':
      if (r.noSound) break;
      r.muted = !r.muted;
      status.muted = r.muted;
      r.song.setMuted(r.muted);
      controls.setSound(true, r.muted);
      break;
    case 'share': share(r); break;
    default: break;
  }
}

document.addEventListener('keydown', (event) => {
  if (!run) return;
  const action = keyAction(event);
  if (!action) return;
  // Buttons keep Enter; Space on a focused control is the player's.
  event.preventDefault();
  if (action[0] !== 'back') controls.show();
  act(...action);
});

function endShow(r, reason) {
  if (run !== r) return;
  run = null;
  status.ended = reason;
  status.phase = 'start';
  status.paused = false;
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  controls.reset();
  stage.hidden = true;
  $('loading').hidden = true;
  startScreen.hidden = false;
  // Back on the start screen the address names no moment: Start plays from
  // the beginning.
  if (location.hash) history.replaceState(null, '', location.pathname + location.search);
  showStartMoment();
  $('start').focus();
}

// --- the start screen ---------------------------------------------------------

// "Starts at 2:33, Morphing blob" when the address names a moment.
function showStartMoment() {
  const moment = parseMoment(location.hash);
  const note = $('start-at');
  if (!moment) {
    note.hidden = !location.hash.match(/^#(t|scene)=/);
    note.textContent = note.hidden ? '' : `The address names no moment the show has (${location.hash}); Start plays from the beginning.`;
    return;
  }
  note.hidden = false;
  note.textContent = moment.scene
    ? `Starts at scene ${moment.scene}, ${sceneName(moment.scene)}.`
    : `Starts at ${formatClock(moment.seconds, true)}.`;
}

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
  $('loading-cancel').addEventListener('click', (event) => {
    event.stopPropagation();
    leaveShow('back');
  });
  window.addEventListener('hashchange', () => {
    if (!run) {
      showStartMoment();
      return;
    }
    const moment = parseMoment(location.hash);
    if (moment && status.phase === 'show') {
      seekTo(run, moment.scene ? run.tarn._tarn_scene_start_seconds(moment.scene) : moment.seconds);
    }
  });
  showStartMoment();
  controls = new Controls(stage, act);
  onProgress(showProgress);
  // The files start coming at once: by the time Start is pressed, most of
  // them are here.
  for (const name of LARGE_FILES) load(name).catch(() => {});
  buildShow().catch(() => {});   // errors are said when Start is pressed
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
    status.phase = 'capture';
    startScreen.hidden = true;
    $('capture').hidden = false;
    runCapture(params, status).catch((error) => {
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
