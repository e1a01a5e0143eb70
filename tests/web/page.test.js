// The page in a real browser: the start screen, a run of the show with sound
// (the picture moves, the audio clock runs, the shown row follows the heard
// one, a key ends it), a silent run, the errors a visitor can meet, and the
// capture mode's frame hashes against the native list.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { openBrowser, openPage, repoRoot, screensDir, siteDir, status } from './browser.js';

const nativeLines = readFileSync(join(repoRoot, 'tests/perf_guard/show_hashes.txt'), 'utf8')
  .split('\n').filter((line) => line && !line.startsWith('#'));

// The song's (position, row) at `seconds`, from the native list's 60 fps frames.
function nativeSongTime(seconds) {
  const line = nativeLines[Math.min(nativeLines.length - 1, Math.floor(seconds * 60))];
  const [, position, row] = line.split(' ').map(Number);
  return position * 64 + row;
}

// A fingerprint of what the canvas shows now.
const canvasPrint = (page) => page.evaluate(() => {
  const pixels = document.getElementById('screen').getContext('2d').getImageData(0, 0, 320, 240).data;
  let hash = 2166136261;
  for (let i = 0; i < pixels.length; i += 4) hash = Math.imul(hash ^ (pixels[i] | pixels[i + 1] << 8 | pixels[i + 2] << 16), 16777619);
  return hash >>> 0;
});

const waitFor = (page, predicate, arg, timeout = 30000) =>
  page.waitForFunction(predicate, arg, { timeout, polling: 100 });

let session;
before(async () => {
  mkdirSync(screensDir, { recursive: true });
  session = await openBrowser();
});
after(async () => { if (session) await session.close(); });

describe('start screen', () => {
  test('shows the choices and the About text, by keyboard too', async () => {
    const page = await openPage(session);
    await page.screenshot({ path: join(screensDir, 'start.png') });
    assert.equal(await page.isChecked('input[value=fullscreen]'), true, 'full screen is the default');
    assert.equal(await page.isChecked('#nosound'), false);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'start');

    // Tab from Start reaches About; Enter opens it, Escape closes it.
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'about-open');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#about[open]');
    const about = await page.textContent('#about pre');
    for (const line of ['Tarn Win32 v1.0.3', '1999 by orchards', 'OpenPTC Win32 v1.0.17', 'MIDAS Digital Audio System v1.1.2']) {
      assert.ok(about.includes(line), `About says "${line}"`);
    }
    await page.screenshot({ path: join(screensDir, 'about.png') });
    await page.keyboard.press('Escape');
    await waitFor(page, () => !document.getElementById('about').open);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'about-open', 'focus back on About');
    assert.deepEqual(page.pageErrors, []);
    await page.close();
  });
});

describe('the show', () => {
  test('with sound: moves, follows the heard row, ends on a key, and plays again', async () => {
    const page = await openPage(session);
    await page.check('input[value=page]');
    await page.click('#start');
    await waitFor(page, () => window.tarnPage.phase === 'show');

    const first = await status(page);
    const printA = await canvasPrint(page);
    await page.waitForTimeout(1500);
    const second = await status(page);
    assert.equal(second.audio, 'running', 'the audio context runs');
    assert.ok(second.marks > first.marks, `marks advance (${first.marks} then ${second.marks})`);
    assert.ok(second.frames > first.frames + 30, `frames are presented (${first.frames} then ${second.frames})`);
    assert.notEqual(await canvasPrint(page), printA, 'the picture changes');

    // About 10 s into the song: the row shown is the row heard, and the heard
    // song runs with the page's clock (behind it by the output latency).
    await waitFor(page, () => window.tarnPage.wallSeconds >= 10, null, 20000);
    const at10 = await status(page);
    await page.screenshot({ path: join(screensDir, 'show-10s.png') });
    const shown = at10.position * 64 + at10.row;
    const heard = nativeSongTime(at10.songSeconds);
    assert.ok(Math.abs(shown - heard) <= 1, `shown ${at10.position}:${at10.row} within a row of the song's ${heard >> 6}:${heard & 63} at ${at10.songSeconds.toFixed(3)} s`);
    const lag = at10.wallSeconds - at10.songSeconds;
    assert.ok(lag >= -0.05 && lag < 0.5, `heard song ${at10.songSeconds.toFixed(3)} s against the clock's ${at10.wallSeconds.toFixed(3)} s`);

    await page.keyboard.press('x');
    await waitFor(page, () => window.tarnPage.phase === 'start');
    const ended = await status(page);
    assert.equal(ended.ended, 'key');
    assert.equal(ended.audio, 'closed');
    assert.equal(await page.isVisible('#start-screen'), true);
    assert.equal(await page.isVisible('#stage'), false);
    await page.screenshot({ path: join(screensDir, 'after-key.png') });

    // Start again: the show plays from its beginning.
    await page.click('#start');
    await waitFor(page, () => window.tarnPage.phase === 'show' && window.tarnPage.frames > 20);
    const again = await status(page);
    assert.ok(again.songSeconds < 2, `the second run starts at the song's start (${again.songSeconds} s)`);
    await page.keyboard.press('Space');
    await waitFor(page, () => window.tarnPage.phase === 'start');
    assert.deepEqual(page.pageErrors, []);
    await page.close();
  });

  test('full screen and without sound: the loading screen, then the whole multiples, in real time', async () => {
    // The first picture the page presents is kept: the loading screen.
    const page = await openPage(session, '/', (p) => p.addInitScript(() => {
      const put = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
        if (!window.firstPicture) window.firstPicture = new Uint8ClampedArray(image.data);
        return put.call(this, image, ...rest);
      };
    }));
    await page.check('#nosound');
    await page.click('#start');
    await waitFor(page, () => window.tarnPage.phase === 'show');
    const loading = await page.evaluate(() => {
      const pixels = window.firstPicture;
      let grey = 0;
      let other = 0;
      for (let i = 0; i < pixels.length; i += 4) {
        const [r, g, b] = [pixels[i], pixels[i + 1], pixels[i + 2]];
        if (r === 0x7F && g === 0x7F && b === 0x7F) ++grey;
        else if (r || g || b) ++other;
      }
      const canvas = document.createElement('canvas');
      canvas.width = 320;
      canvas.height = 240;
      canvas.getContext('2d').putImageData(new ImageData(pixels, 320, 240), 0, 0);
      return { grey, other, png: canvas.toDataURL('image/png').split(',')[1] };
    });
    writeFileSync(join(screensDir, 'loading.png'), Buffer.from(loading.png, 'base64'));
    assert.ok(loading.grey > 500 && loading.other === 0, `the loading screen: grey text on black (${loading.grey} grey, ${loading.other} other pixels)`);

    await page.waitForTimeout(3000);
    const s = await status(page);
    assert.equal(s.audio, 'none');
    assert.ok(Math.abs(s.wallSeconds - s.songSeconds) < 0.1, `silent song ${s.songSeconds} s against the clock's ${s.wallSeconds} s`);
    assert.ok(Math.abs(s.position * 64 + s.row - nativeSongTime(s.songSeconds)) <= 1);

    const layout = await page.evaluate(() => {
      const box = document.getElementById('screen').getBoundingClientRect();
      return {
        fullscreen: document.fullscreenElement && document.fullscreenElement.id,
        width: box.width * devicePixelRatio, height: box.height * devicePixelRatio,
        screenWidth: innerWidth * devicePixelRatio, screenHeight: innerHeight * devicePixelRatio,
        rendering: getComputedStyle(document.getElementById('screen')).imageRendering,
      };
    });
    assert.equal(layout.fullscreen, 'stage');
    const scale = Math.floor(Math.min(layout.screenWidth / 320, layout.screenHeight / 240));
    assert.equal(layout.width, 320 * scale);
    assert.equal(layout.height, 240 * scale);
    assert.equal(layout.rendering, 'pixelated');
    await page.screenshot({ path: join(screensDir, 'fullscreen-silent.png') });

    await page.keyboard.press('Enter');
    await waitFor(page, () => window.tarnPage.phase === 'start');
    assert.equal(await page.evaluate(() => document.fullscreenElement), null);
    assert.deepEqual(page.pageErrors, []);
    await page.close();
  });
});

describe('errors are said on the page', () => {
  const module = readFileSync(join(siteDir, 'tarn.xm'));
  const cases = [
    {
      name: 'module missing',
      prepare: (page) => page.route('**/tarn.xm', (route) => route.fulfill({ status: 404, body: 'not found' })),
      expect: /cannot load tarn\.xm: the server answered 404/,
    },
    {
      name: 'module cut off',
      prepare: (page) => page.route('**/tarn.xm', (route) => route.fulfill({ status: 200, body: module.subarray(0, module.length >> 1) })),
      expect: /cannot play tarn\.xm: it ends inside/,
    },
    {
      name: 'not a module',
      prepare: (page) => page.route('**/tarn.xm', (route) => route.fulfill({ status: 200, body: Buffer.from('hello, this is no music') })),
      expect: /cannot play tarn\.xm: /,
    },
    {
      name: 'no AudioWorklet',
      prepare: (page) => page.addInitScript(() => { delete window.AudioWorkletNode; }),
      expect: /no AudioWorklet.*no sound/,
    },
    {
      name: 'audio that never runs',
      prepare: (page) => page.addInitScript(() => {
        const Real = window.AudioContext;
        window.AudioContext = class extends Real {
          constructor(options) { super(options); this.suspend(); }
          resume() { return Promise.resolve(); }
        };
      }),
      expect: /no audio output: the browser's audio stays suspended.*no sound/,
    },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const page = await openPage(session, '/', c.prepare);
      await page.check('input[value=page]');
      await page.click('#start');
      await page.waitForSelector('#error:not([hidden])', { timeout: 15000 });
      assert.match(await page.textContent('#error'), c.expect);
      assert.equal(await page.isVisible('#start-screen'), true, 'back on the start screen');
      if (c.name === 'module cut off') await page.screenshot({ path: join(screensDir, 'error.png') });
      await page.close();
    });
  }

  test('no WebAssembly', async () => {
    const page = await openPage(session, '/', (p) => p.addInitScript(() => { delete window.WebAssembly; }));
    await page.waitForSelector('#error:not([hidden])');
    assert.match(await page.textContent('#error'), /no WebAssembly/);
    assert.equal(await page.isDisabled('#start'), true);
    await page.close();
  });
});

describe('capture mode', () => {
  test('hashes every frame at 60 fps exactly as the native capture', { timeout: 240000 }, async () => {
    const page = await openPage(session, '/?capture=hash&fps=60');
    await waitFor(page, () => window.tarnPage.phase === 'done', null, 200000);
    assert.equal(await page.textContent('#error'), '', 'no error');
    const lines = (await page.textContent('#capture-result')).split('\n').filter(Boolean);
    const bench = JSON.parse(await page.textContent('#capture-bench'));
    console.log(`# page compose times at 60 fps: precalculation ${bench.precalc_ms.toFixed(1)} ms`);
    for (const s of bench.scenes) console.log(`#   scene ${s.scene}: ${s.frames} frames, median ${s.median_ms.toFixed(3)} ms, p99 ${s.p99_ms.toFixed(3)} ms`);
    assert.equal(bench.total.frames, lines.length);

    assert.equal(lines.length, nativeLines.length, 'as many frames as natively');
    const differing = [];
    for (let i = 0; i < lines.length; ++i) if (lines[i] !== nativeLines[i]) differing.push(i);
    const perScene = {};
    for (const i of differing) { const scene = nativeLines[i].split(' ')[3]; perScene[scene] = (perScene[scene] || 0) + 1; }
    assert.equal(differing.length, 0,
      `${differing.length} frames differ from tests/perf_guard/show_hashes.txt (per scene ${JSON.stringify(perScene)}); first: frame ${differing[0]}\n  page:   ${lines[differing[0]]}\n  native: ${nativeLines[differing[0]]}`);
    await page.close();
  });

  test('refuses a bad request', async () => {
    const page = await openPage(session, '/?capture=hash&fps=0');
    await waitFor(page, () => window.tarnPage.phase === 'done');
    assert.match(await page.textContent('#capture-progress'), /fps must be a whole number/);
    assert.equal(await page.textContent('#capture-result'), '');
    await page.close();
  });
});
