// The pieces every run of the show needs, the player's and the capture's:
// a fresh instance of the show's WebAssembly, the checked module, the song
// on the page's own thread, the picture on the canvas, the scene timeline.
import createTarn from './tarn-show.js';
import { Song, MIX_RATE, notModuleReason } from './song.js';
import { LoadError } from './loader.js';
import { SCENE_COUNT } from './when.js';

export const WIDTH = 320;
export const HEIGHT = 240;

// An error the page says as it is: its message names the cause and what to do.
export class PageError extends Error {}

let compiledShow = null;   // the show's WebAssembly, compiled once per page

// A download's failure as the page says it.
export async function pageErrors(promise) {
  try {
    return await promise;
  } catch (error) {
    throw error instanceof LoadError ? new PageError(error.message) : error;
  }
}

// A fresh instance of the show's WebAssembly from its bytes: every run
// starts from the state a process starts with.
export async function newShowInstance(wasmBytes) {
  if (!compiledShow) {
    const bytes = await pageErrors(wasmBytes);
    try {
      compiledShow = await WebAssembly.compile(bytes);
    } catch (error) {
      throw new PageError(`cannot run tarn-show.wasm: ${error.message}; the file is damaged or not the show's, build or download it again`);
    }
  }
  return createTarn({
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(compiledShow, imports).then((instance) => receive(instance, compiledShow));
      return {};
    },
  });
}

// tarn.xm, whole: a missing, cut-off, empty or foreign file is said on the page.
export async function checkedModule(tarn, moduleBytes) {
  const bytes = await pageErrors(moduleBytes);
  const at = tarn._malloc(Math.max(1, bytes.length));
  tarn.HEAPU8.set(bytes, at);
  const problem = tarn.UTF8ToString(tarn._tarn_module_problem(at, bytes.length));
  tarn._free(at);
  if (problem) throw new PageError(`cannot play tarn.xm: ${problem}; the file is damaged, build or download it again`);
  const notModule = notModuleReason(bytes);
  if (notModule) throw new PageError(`cannot play tarn.xm: ${notModule}; build or download it again`);
  return bytes;
}

// The module's bytes for the show's own song timeline, which seeking needs.
export function giveModule(tarn, bytes) {
  const at = tarn._malloc(Math.max(1, bytes.length));
  tarn.HEAPU8.set(bytes, at);
  const usable = tarn._tarn_set_module(at, bytes.length);
  tarn._free(at);
  if (!usable) throw new PageError(`cannot follow tarn.xm's song: ${tarn.UTF8ToString(tarn._tarn_seek_problem())}`);
}

let openmpt = null;

// The module player on the page's own thread (capture and "no sound").
export async function pageSong(bytes) {
  if (!openmpt) {
    let createOpenmpt;
    try {
      ({ default: createOpenmpt } = await import('./libopenmpt.worklet.js'));
    } catch (error) {
      throw new PageError(`cannot load libopenmpt.worklet.js, the module player: ${error.message}; it belongs beside index.html`);
    }
    openmpt = await createOpenmpt();
  }
  try {
    return new Song(openmpt, bytes, MIX_RATE);
  } catch (error) {
    throw new PageError(`cannot play tarn.xm: ${error.message}`);
  }
}

let context2d = null;

export function present(tarn, pointer) {
  context2d ??= document.getElementById('screen').getContext('2d');
  const bytes = new Uint8ClampedArray(tarn.HEAPU8.buffer, pointer, WIDTH * HEIGHT * 4);
  context2d.putImageData(new ImageData(bytes, WIDTH, HEIGHT), 0, 0);
}

// The show's length and its scenes' starts, in seconds.
export function seekTimeline(tarn) {
  const sceneStarts = [];
  for (let scene = 1; scene <= SCENE_COUNT; ++scene) sceneStarts.push(tarn._tarn_scene_start_seconds(scene));
  return { duration: tarn._tarn_show_seconds(), sceneStarts };
}
