// The song as the page plays it, in Node with the site's libopenmpt: a seek
// lands on the very frame and row an uninterrupted play reaches there, and
// what it renders from there is what the uninterrupted play renders.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { Song, notModuleReason } from '../../web/src/song.js';

const repoRoot = resolve(fileURLToPath(new URL('../..', import.meta.url)));
const siteDir = process.env.TARN_SITE || join(repoRoot, 'build-web');
const RATE = 48000;
const COMPARED = 4800;   // the first 0.1 s after the seek

const { default: createOpenmpt } = await import(join(siteDir, 'libopenmpt.worklet.js'));
const lib = await createOpenmpt();
const bytes = new Uint8Array(readFileSync(join(siteDir, 'tarn.xm')));

function render(song) {
  const left = new Float32Array(COMPARED);
  const right = new Float32Array(COMPARED);
  for (let at = 0; at < COMPARED;) at += song.renderFloat(Math.min(64, COMPARED - at), left, right, at);
  return [left, right];
}

test('a seek gives the frames, rows and samples of an uninterrupted play', () => {
  // Times inside rows, on a row's start, and near the show's end.
  for (const seconds of [0.5, 20, 83.5, 123.0166, 123.12, 153.9]) {
    const played = new Song(lib, bytes, RATE);
    played.skip(Math.round(seconds * RATE));
    const sought = new Song(lib, bytes, RATE);
    assert.equal(sought.seekTo(seconds), Math.round(seconds * RATE), `${seconds} s: the frame`);
    assert.deepEqual([sought.order(), sought.row()], [played.order(), played.row()], `${seconds} s: the row`);
    const [a, b] = [render(played), render(sought)];
    for (let channel = 0; channel < 2; ++channel) {
      const first = a[channel].findIndex((v, i) => v !== b[channel][i]);
      assert.equal(first, -1, `${seconds} s: channel ${channel} differs from sample ${first} on`);
    }
    played.close();
    sought.close();
  }
});

test('a file that is no XM module is named as such', () => {
  assert.match(notModuleReason(new Uint8Array(0)), /empty \(0 bytes\)/);
  assert.match(notModuleReason(new TextEncoder().encode('<!DOCTYPE html><html>')), /not a music module \(21 bytes/);
  assert.equal(notModuleReason(bytes), '');
  assert.throws(() => new Song(lib, new Uint8Array(100).fill(7), RATE), /not a music module/);
});
