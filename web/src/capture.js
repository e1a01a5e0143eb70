// The capture mode: ?capture=hash&fps=N[&from=WHEN][&to=WHEN] renders the
// show, or a stretch of it, offline on the simulated clock and writes the
// capture tool's --hash lines and the compose times into the page. The query
// takes the values tarn-capture takes, checked as it checks them.
import { load } from './loader.js';
import { PageError, newShowInstance, checkedModule, giveModule, pageSong, present } from './show.js';
import { MIX_RATE } from './song.js';
import { parseFps, parseWhen, WHEN_FORMS } from './when.js';

const DEFAULT_FPS = 60;
const LOOP_GRACE_SECONDS = 1;   // past one pass of the song the show cannot end any more

// round(k * rate / fps), halves up, in whole numbers: the samples played
// before frame k (exact in doubles far beyond any show's length).
export function frameSample(k, fps) {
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

function queryValues(params) {
  const kind = params.get('capture');
  if (kind !== 'hash') throw new PageError(`unknown capture "${kind}": the page captures only ?capture=hash`);
  const fps = params.has('fps') ? parseFps(params.get('fps')) : DEFAULT_FPS;
  if (fps === null) throw new PageError(`fps takes a whole number from 1 to 1000, not "${params.get('fps')}"`);
  const when = (name) => {
    if (!params.has(name)) return null;
    const value = parseWhen(params.get(name));
    if (!value) throw new PageError(`${name} takes ${WHEN_FORMS}, not "${params.get(name)}"`);
    return value;
  };
  return { fps, from: when('from'), to: when('to') };
}

// The song time of a position and row, as the show counts it.
const songTime = (order, row) => order * 64 + row;

// A scene's first row: where the song is at the scene's first frame at 60
// fps (the show gives that frame's time, less half a frame).
function sceneRow(tarn, song, scene) {
  const frame = Math.ceil(tarn._tarn_scene_start_seconds(scene) * 60);
  song.skip(frameSample(frame, 60));
  return { position: song.order(), row: song.row() };
}

// The first frame of a run at fps whose song has reached a position and
// row, as tarn-capture finds it for a position or a scene's start. `song` is
// stepped from its start and left at that frame; -1 when the song never gets
// there.
function firstFrame(when, song, fps, lastSeconds) {
  for (let k = 0; k / fps <= lastSeconds; ++k) {
    if (songTime(song.order(), song.row()) >= songTime(when.position, when.row)) return k;
    song.skip(frameSample(k + 1, fps) - frameSample(k, fps));
  }
  return -1;
}

// The first frame whose show time k / fps is not earlier than `seconds`.
function timeFrame(seconds, fps) {
  let k = Math.max(0, Math.floor(seconds * fps));
  while (k / fps < seconds) ++k;
  while (k > 0 && (k - 1) / fps >= seconds) --k;
  return k;
}

export async function runCapture(params, status) {
  const progress = document.getElementById('capture-progress');
  const { fps, from, to } = queryValues(params);

  const tarn = await newShowInstance(load('tarn-show.wasm'));
  const bytes = await checkedModule(tarn, load('tarn.xm'));
  giveModule(tarn, bytes);
  const song = await pageSong(bytes);
  const songSeconds = song.seconds();
  const lastSeconds = songSeconds + LOOP_GRACE_SECONDS;
  progress.textContent = 'building the show...';
  await new Promise((resolve) => requestAnimationFrame(resolve));
  const precalcStart = performance.now();
  tarn._tarn_open();
  const precalcMs = performance.now() - precalcStart;

  // The stretch: from the first frame at or after from=, up to the one
  // before the first frame at or after to=. A time needs no song to find its
  // frame, nor a scene's start at 60 fps (the show gives that frame's time).
  const frameOf = async (when, song) => {
    let target = when;
    if (when.scene && fps === 60) target = { seconds: tarn._tarn_scene_start_seconds(when.scene) };
    else if (when.scene) {
      const probe = await pageSong(bytes);
      target = sceneRow(tarn, probe, when.scene);
      probe.close();
    }
    if (target.seconds !== undefined) return timeFrame(target.seconds, fps);
    const stepped = song || await pageSong(bytes);
    const k = firstFrame(target, stepped, fps, lastSeconds);
    if (!song) stepped.close();
    return k;
  };
  let start = 0;
  if (from) {
    start = await frameOf(from, song);
    if (start < 0) throw new PageError(`from=${params.get('from')} is never reached: the song loops after ${songSeconds.toFixed(2)} s`);
  }
  // The song at the first frame: rendered there in one go unless stepped there.
  if (start > 0 && (from.seconds !== undefined || (from.scene && fps === 60))) song.skip(frameSample(start, fps));
  let stop = to ? await frameOf(to, null) : Infinity;
  if (stop < 0) stop = Infinity;

  const lines = [];
  const sceneMs = Array.from({ length: 10 }, () => []);
  let slice = performance.now();
  for (let k = start; k < stop; ++k) {
    const now = k / fps;
    if (now > lastSeconds) {
      throw new PageError(`the show never ends: the song loops after ${songSeconds.toFixed(2)} s and no frame at ${fps} fps fell on its end`);
    }
    const order = song.order();
    const row = song.row();
    const composed = k === start && k > 0 ? tarn._tarn_seek(k, fps) : tarn._tarn_compose(order, row, now);
    if (!composed) break;
    lines.push(tarn.UTF8ToString(tarn._tarn_hash_line(k, order, row)));
    const scene = tarn._tarn_scene();
    if (scene >= 1 && scene <= 10 && !(k === start && k > 0)) sceneMs[scene - 1].push(tarn._tarn_compose_ms());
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
  document.getElementById('capture-bench').textContent = JSON.stringify(benchReport(sceneMs, fps, precalcMs), null, 2);
  document.getElementById('capture-result').textContent = lines.join('\n') + (lines.length ? '\n' : '');
  progress.textContent = `${lines.length} frames at ${fps} fps`;
  status.phase = 'done';
}
