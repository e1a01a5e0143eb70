// The page in a real browser: the start screen, the show as a player (with
// sound and without: the picture follows the heard row, pause, seeks by keys,
// mouse and touch that land on the native frames, deep links, the end heard
// in a hidden tab, the song never twice), the errors a visitor can meet, and
// the capture mode's frame hashes against the native list.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { openBrowser, openPage, repoRoot, screensDir, siteDir, status } from './browser.js';

const nativeLines = readFileSync(join(repoRoot, 'tests/perf_guard/show_hashes.txt'), 'utf8')
  .split('\n').filter((line) => line && !line.startsWith('#'));
const sceneFirstFrame = (scene) => nativeLines.findIndex((line) => line.split(' ')[3] === String(scene));
const SHOW_SECONDS = nativeLines.length / 60;

// The song's (position, row) at `seconds`, from the native list's 60 fps frames.
function nativeSongTime(seconds) {
  const line = nativeLines[Math.min(nativeLines.length - 1, Math.floor(seconds * 60))];
  const [, position, row] = line.split(' ').map(Number);
  return position * 64 + row;
}

// A seek's frame has its line of the native list: position, row, scene,
// scene time and picture.
function assertNativeFrame(seek, what) {
  assert.equal(seek.line, nativeLines[seek.frame], `${what}: frame ${seek.frame} as in show_hashes.txt`);
}

// A fingerprint of what the canvas shows now.
const canvasPrint = (page) => page.evaluate(() => {
  const pixels = document.getElementById('screen').getContext('2d').getImageData(0, 0, 320, 240).data;
  let hash = 2166136261;
  for (let i = 0; i < pixels.length; i += 4) hash = Math.imul(hash ^ (pixels[i] | pixels[i + 1] << 8 | pixels[i + 2] << 16), 16777619);
  return hash >>> 0;
});

const waitFor = (page, predicate, arg, timeout = 30000) =>
  page.waitForFunction(predicate, arg, { timeout, polling: 50 });

// Starts the show from the start screen, after the downloads, and waits for
// its first frames.
async function startShow(page, { inPage = true, noSound = false } = {}) {
  if (inPage) await page.check('input[value=page]');
  if (noSound) await page.check('#nosound');
  await waitFor(page, () => window.tarnPage.seekReady, null, 60000);
  await page.click('#start');
  await waitFor(page, () => window.tarnPage.phase === 'show' && window.tarnPage.frames > 0);
}

// Waits for the seek after `count` seeks and returns it.
async function seekNumber(page, count) {
  await waitFor(page, (n) => window.tarnPage.seeks >= n && window.tarnPage.lastSeek, count);
  return (await status(page)).lastSeek;
}

let session;
before(async () => {
  mkdirSync(screensDir, { recursive: true });
  session = await openBrowser();
});
after(async () => { if (session) await session.close(); });

describe('start screen', () => {
  test('shows the choices, the hint and the About text, by keyboard too', async () => {
    const page = await openPage(session);
    await page.screenshot({ path: join(screensDir, 'start.png') });
    assert.equal(await page.isChecked('input[value=fullscreen]'), true, 'full screen is the default');
    assert.equal(await page.isChecked('#nosound'), false);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'start');
    assert.match(await page.textContent('.hint'), /tap for the controls.*Esc comes back/s);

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
  test('with sound: moves, follows the heard row, pauses its sound, goes back on Escape, and plays again', async () => {
    const page = await openPage(session);
    await startShow(page);
    const first = await status(page);
    const printA = await canvasPrint(page);
    await waitFor(page, (n) => window.tarnPage.frames > n + 30, first.frames);
    const second = await status(page);
    assert.equal(second.audio, 'running', 'the audio context runs');
    assert.ok(second.marks > first.marks, `marks advance (${first.marks} then ${second.marks})`);
    assert.notEqual(await canvasPrint(page), printA, 'the picture changes');

    // About 6 s into the song: the row shown is the row heard, and the heard
    // song runs with the page's clock (behind it by the output latency).
    await waitFor(page, () => window.tarnPage.wallSeconds >= 6, null, 20000);
    const at6 = await status(page);
    await page.screenshot({ path: join(screensDir, 'show-6s.png') });
    const shown = at6.position * 64 + at6.row;
    const heard = nativeSongTime(at6.songSeconds);
    assert.ok(Math.abs(shown - heard) <= 1, `shown ${at6.position}:${at6.row} within a row of the song's ${heard >> 6}:${heard & 63} at ${at6.songSeconds.toFixed(3)} s`);
    const lag = at6.wallSeconds - at6.songSeconds;
    assert.ok(lag >= -0.05 && lag < 0.5, `heard song ${at6.songSeconds.toFixed(3)} s against the clock's ${at6.wallSeconds.toFixed(3)} s`);

    // Space pauses picture and sound; k plays on from the same moment.
    await page.keyboard.press('Space');
    await waitFor(page, () => window.tarnPage.paused);
    await page.waitForTimeout(400);   // what was already rendered is heard out
    const paused = await status(page);
    await page.waitForTimeout(600);
    const stillPaused = await status(page);
    assert.equal(stillPaused.frames, paused.frames, 'no frame while paused');
    assert.equal(stillPaused.songSeconds, paused.songSeconds, 'the song stands still');
    assert.equal(await page.getAttribute('#controls', 'data-shown'), '1', 'the controls stay while paused');
    await page.screenshot({ path: join(screensDir, 'controls-paused.png') });
    await page.keyboard.press('k');
    await waitFor(page, (n) => !window.tarnPage.paused && window.tarnPage.frames > n + 10, stillPaused.frames);
    const resumed = await status(page);
    assert.ok(resumed.songSeconds >= paused.songSeconds && resumed.songSeconds < paused.songSeconds + 1,
      `the song goes on from ${paused.songSeconds.toFixed(2)} s (now ${resumed.songSeconds.toFixed(2)} s)`);
    assert.match(await page.evaluate(() => location.hash), /^#t=\d+(\.\d)?$/, 'the address names the moment');

    await page.keyboard.press('Escape');
    await waitFor(page, () => window.tarnPage.phase === 'start');
    const ended = await status(page);
    assert.equal(ended.ended, 'back');
    assert.equal(ended.audio, 'closed');
    assert.equal(await page.isVisible('#start-screen'), true);
    assert.equal(await page.isVisible('#stage'), false);
    assert.equal(await page.evaluate(() => location.hash), '', 'back on the start screen the address names no moment');

    // Start again: the show plays from its beginning.
    await page.click('#start');
    await waitFor(page, () => window.tarnPage.phase === 'show' && window.tarnPage.frames > 20);
    const again = await status(page);
    assert.ok(again.songSeconds < 2, `the second run starts at the song's start (${again.songSeconds} s)`);
    await page.click('#stage', { position: { x: 5, y: 5 } });   // a click on the picture pauses
    await waitFor(page, () => window.tarnPage.paused);
    await page.click('#back');
    await waitFor(page, () => window.tarnPage.phase === 'start');
    assert.deepEqual(page.pageErrors, []);
    await page.close();
  });

  test('full screen and without sound: the loading screen, then the whole multiples, in real time', async () => {
    // The first picture the page presents is kept: the loading screen, when
    // Start comes before the show is built (here: before tarn.xm is in).
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    const page = await openPage(session, '/', async (p) => {
      await p.addInitScript(() => {
        const put = CanvasRenderingContext2D.prototype.putImageData;
        CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
          if (!window.firstPicture) window.firstPicture = new Uint8ClampedArray(image.data);
          return put.call(this, image, ...rest);
        };
      });
      await p.route('**/tarn.xm', async (route) => {
        await held;
        await route.continue();
      });
    });
    await page.check('#nosound');
    await page.click('#start');
    release();
    await waitFor(page, () => window.tarnPage.phase === 'show' && window.tarnPage.frames > 0);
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

    await waitFor(page, () => window.tarnPage.wallSeconds > 3);
    const s = await status(page);
    assert.equal(s.audio, 'none');
    assert.ok(Math.abs(s.wallSeconds - s.songSeconds) < 0.1, `silent song ${s.songSeconds} s against the clock's ${s.wallSeconds} s`);
    assert.ok(Math.abs(s.position * 64 + s.row - nativeSongTime(s.songSeconds)) <= 1);
    assert.equal(await page.isDisabled('#mute'), true, 'nothing to mute');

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

    // F leaves full screen and the show goes on; the back button ends it.
    await page.keyboard.press('f');
    await waitFor(page, () => !document.fullscreenElement);
    assert.equal((await status(page)).phase, 'show');
    await page.mouse.move(300, 300);
    await page.click('#back');
    await waitFor(page, () => window.tarnPage.phase === 'start');
    assert.deepEqual(page.pageErrors, []);
    await page.close();
  });
});

describe('links to a moment', () => {
  test('#scene=8 starts in scene 8 within a second; #t= forms start at their time', async () => {
    const page = await openPage(session, '/#scene=8');
    assert.match(await page.textContent('#start-at'), /scene 8, Morphing blob/);
    await startShow(page);
    const s = await status(page);
    assert.equal(s.firstScene, 8, 'the first frame is scene 8');
    assert.ok(s.firstFrameMs < 1000, `the first frame came ${s.firstFrameMs.toFixed(0)} ms after Start`);
    console.log(`# show built in ${s.buildMs.toFixed(0)} ms; seeks prepared in ${s.prepareMs.toFixed(0)} ms of slices; #scene=8's first frame ${s.firstFrameMs.toFixed(0)} ms after Start`);
    assert.equal(s.lastSeek.frame, sceneFirstFrame(8));
    assertNativeFrame(s.lastSeek, '#scene=8');
    await page.keyboard.press('Escape');
    await waitFor(page, () => window.tarnPage.phase === 'start');

    for (const [hash, seconds] of [['#t=83.5', 83.5], ['#t=1m23s', 83]]) {
      await page.evaluate((h) => { location.hash = h; }, hash);
      await page.click('#start');
      await waitFor(page, () => window.tarnPage.phase === 'show' && window.tarnPage.frames > 0);
      const at = await status(page);
      assert.equal(at.lastSeek.frame, Math.round(seconds * 60), hash);
      assertNativeFrame(at.lastSeek, hash);
      assert.ok(at.songSeconds >= seconds - 0.01 && at.songSeconds < seconds + 1, `${hash}: the song at ${at.songSeconds.toFixed(2)} s`);
      await page.keyboard.press('Escape');
      await waitFor(page, () => window.tarnPage.phase === 'start');
    }
    assert.deepEqual(page.pageErrors, []);
    await page.close();
  });
});

describe('seeking', () => {
  test('by keys: each seek lands on the native frame, and the heard song follows', async () => {
    const page = await openPage(session, '/#t=20');
    await startShow(page);
    // Paused, every seek starts from where the previous one landed.
    await page.keyboard.press('Space');
    await waitFor(page, () => window.tarnPage.paused);
    let seeks = (await status(page)).seeks;
    const cases = [
      ['ArrowRight', (t) => t + 5],
      ['l', (t) => t + 10],
      ['ArrowLeft', (t) => t - 5],
      ['j', (t) => t - 10],
      ['PageDown', () => sceneFirstFrame(2) / 60],
      ['PageDown', () => sceneFirstFrame(3) / 60],
      ['PageUp', () => sceneFirstFrame(2) / 60],   // just at scene 3's start: the scene before
      ['5', () => SHOW_SECONDS / 2],
      ['Home', () => 0],
      ['End', () => SHOW_SECONDS - 1 / 60],
    ];
    for (const [key, expected] of cases) {
      const from = (await status(page)).songSeconds;
      await page.keyboard.press(key);
      const seek = await seekNumber(page, ++seeks);
      const want = Math.max(0, Math.ceil(expected(from) * 60 - 1e-6));
      assert.equal(seek.frame, want, `${key} from ${from.toFixed(3)} s`);
      assertNativeFrame(seek, key);
    }
    assert.equal((await status(page)).paused, true, 'End stops on the last frame');
    await page.keyboard.press('PageUp');   // from the last frame to scene 10's start
    const back = await seekNumber(page, ++seeks);
    assert.equal(back.frame, sceneFirstFrame(10));
    await page.keyboard.press('Space');
    await waitFor(page, (n) => !window.tarnPage.paused && window.tarnPage.frames > n + 5, (await status(page)).frames);
    const heard = await status(page);
    assert.ok(heard.songSeconds >= back.frame / 60 && heard.songSeconds < back.frame / 60 + 1,
      `the heard song follows the seek: ${heard.songSeconds.toFixed(2)} s after a seek to ${(back.frame / 60).toFixed(2)} s`);
    assert.equal(heard.scene, 10);
    // A moment typed into the address during the show goes there.
    await page.evaluate(() => { location.hash = '#scene=3'; });
    const typed = await seekNumber(page, ++seeks);
    assert.equal(typed.frame, sceneFirstFrame(3));
    assertNativeFrame(typed, '#scene=3 typed in');
    assert.deepEqual(page.pageErrors, []);
    await page.close();
  });

  test('by mouse: the controls come and go, the chapters say their scene, a click seeks', async () => {
    const page = await openPage(session);
    await startShow(page, { noSound: true });
    await page.mouse.move(400, 300);
    await page.mouse.move(420, 320);
    await waitFor(page, () => document.getElementById('controls').dataset.shown === '1');
    await waitFor(page, () => document.getElementById('controls').dataset.shown === '0', null, 10000);

    // Hover over the middle of chapter 4: the tip names the time and scene.
    await page.mouse.move(400, 300);
    const box = await page.locator('.chapter[data-scene="4"]').boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await waitFor(page, () => !document.getElementById('seek-tip').hidden);
    assert.match(await page.textContent('#seek-tip'), /^\d:\d\d · Tunnel$/);
    await page.screenshot({ path: join(screensDir, 'controls-hover.png') });
    await page.mouse.down();
    await page.mouse.up();
    const seek = await seekNumber(page, 1);
    const first = sceneFirstFrame(4);
    const last = sceneFirstFrame(5) - 1;
    assert.ok(seek.frame > first && seek.frame < last, `a click mid-chapter seeks into scene 4 (frame ${seek.frame})`);
    assertNativeFrame(seek, 'seek bar click');
    await waitFor(page, () => window.tarnPage.scene === 4 && window.tarnPage.frames > 0);

    // The play button pauses; Share copies the link at the moment.
    await page.click('#play');
    await waitFor(page, () => window.tarnPage.paused);
    await session.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: session.origin });
    await page.click('#share');
    await waitFor(page, () => window.tarnPage.shared);
    const shared = (await status(page)).shared;
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), shared, 'the link is on the clipboard');
    assert.match(await page.textContent('#toast'), /Link to \d:\d\d copied/);
    assert.match(shared, /\/#t=\d+(\.\d)?$/);
    const t = Number(shared.split('#t=')[1]);
    assert.ok(Math.abs(t - seek.frame / 60) < 0.2, `the link names the moment (${t} s)`);
    await page.close();
  });

  test('by touch: a tap shows and hides the controls, a double tap on the right seeks on', async () => {
    const page = await openPage(session);
    await page.setViewportSize({ width: 740, height: 360 });   // a phone on its side
    await startShow(page, { noSound: true });
    const cdp = await session.context.newCDPSession(page);
    await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
    const tap = async (x, y) => {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    };
    const shown = () => page.getAttribute('#controls', 'data-shown');
    await tap(370, 180);
    await waitFor(page, () => document.getElementById('controls').dataset.shown === '1');
    await page.waitForTimeout(400);   // not a double tap
    await tap(370, 180);
    await waitFor(page, () => document.getElementById('controls').dataset.shown === '0');
    assert.equal((await status(page)).paused, false, 'a tap does not pause');
    const before = (await status(page)).songSeconds;
    await tap(680, 180);
    await tap(680, 180);
    const seek = await seekNumber(page, 1);
    assert.ok(Math.abs(seek.frame / 60 - (before + 10)) < 1.5, `a double tap seeks 10 s on (${before.toFixed(2)} s to ${(seek.frame / 60).toFixed(2)} s)`);
    assertNativeFrame(seek, 'double tap');
    // The controls hide 2 s after the taps; a tap brings them back for the picture.
    if (await shown() === '0') await tap(370, 180);
    await waitFor(page, () => document.getElementById('controls').dataset.shown === '1');
    await page.screenshot({ path: join(screensDir, 'controls-touch.png') });
    await page.close();
  });
});

describe('the end', () => {
  // A tab in the background draws no frames: requestAnimationFrame holds
  // its callbacks, as browsers do for hidden tabs.
  const hideable = (page) => page.addInitScript(() => {
    const held = [];
    const real = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => (window.tabHidden ? held.push(callback) : real(callback));
    window.hideTab = () => {
      window.tabHidden = true;
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    };
  });

  for (const noSound of [false, true]) {
    test(`a hidden tab ends at the song's end ${noSound ? 'without' : 'with'} sound, and the song is not heard again`, async () => {
      const from = SHOW_SECONDS - 2.5;
      const page = await openPage(session, `/#t=${from.toFixed(1)}`, hideable);
      await startShow(page, { noSound });
      await page.evaluate(() => window.hideTab());
      const hiddenAt = Date.now();
      const frames = (await status(page)).frames;
      await waitFor(page, () => window.tarnPage.phase === 'start', null, 20000);
      const s = await status(page);
      const took = (Date.now() - hiddenAt) / 1000;
      assert.equal(s.ended, 'song');
      assert.ok(s.frames <= frames + 1, 'no frames drawn while hidden');
      assert.ok(took < 2.5 + 2, `ended ${took.toFixed(2)} s after hiding, 2.5 s before the end`);
      assert.equal(s.songRestarts, 0);
      await page.close();
    });
  }

  test('a visible show ends at the song\'s end and never plays the song twice', async () => {
    const page = await openPage(session, `/#t=${(SHOW_SECONDS - 2).toFixed(1)}`);
    await startShow(page);
    await waitFor(page, () => window.tarnPage.phase === 'start', null, 20000);
    const s = await status(page);
    assert.equal(s.ended, 'song');
    assert.equal(s.songRestarts, 0, 'the heard song never went back');
    assert.ok(s.maxSongSeconds <= SHOW_SECONDS + 0.05, `the song was heard up to ${s.maxSongSeconds.toFixed(2)} s, the show ends at ${SHOW_SECONDS.toFixed(2)} s`);
    assert.ok(nativeSongTime(s.maxSongSeconds) <= 19 * 64 + 58, 'the last row heard is the show\'s');
    assert.equal(s.audio, 'closed');
    await page.close();
  });
});

describe('errors are said on the page', () => {
  const module = readFileSync(join(siteDir, 'tarn.xm'));
  const fulfil = (path, body, headers = {}) => (page) => page.route(path, (route) => route.fulfill({ status: 200, body, headers }));
  const cases = [
    {
      name: 'module missing',
      prepare: (page) => page.route('**/tarn.xm', (route) => route.fulfill({ status: 404, body: 'not found' })),
      expect: /cannot load tarn\.xm: the server answered 404/,
    },
    { name: 'module cut off', prepare: fulfil('**/tarn.xm', module.subarray(0, module.length >> 1)), expect: /cannot play tarn\.xm: it ends inside/ },
    { name: 'module empty', prepare: fulfil('**/tarn.xm', Buffer.alloc(0)), expect: /cannot play tarn\.xm: the file is empty/ },
    {
      name: 'random bytes for a module',
      prepare: fulfil('**/tarn.xm', Buffer.from(Array.from({ length: 4096 }, (_, i) => (i * 2654435761) >>> 24))),
      expect: /cannot play tarn\.xm: it is not a music module/,
    },
    {
      name: 'the module player missing',
      prepare: (page) => page.route('**/libopenmpt.worklet.js', (route) => route.fulfill({ status: 404, body: 'not found' })),
      expect: /cannot load libopenmpt\.worklet\.js: the server answered 404/,
    },
    {
      name: 'an insecure page',
      prepare: (page) => page.addInitScript(() => Object.defineProperty(window, 'isSecureContext', { value: false })),
      expect: /not a secure one.*https.*localhost.*no sound/,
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
      await waitFor(page, () => window.tarnPage.phase === 'start');
      assert.equal(await page.isVisible('#start-screen'), true, 'back on the start screen');
      if (c.name === 'random bytes for a module') await page.screenshot({ path: join(screensDir, 'error.png') });
      await page.close();
    });
  }

  test('scripts that cannot run: from a file, or served as text', async () => {
    const asText = await openPage(session, '/', (page) => page.route('**/page.js', async (route) => {
      const response = await route.fetch();
      await route.fulfill({ response, headers: { ...response.headers(), 'content-type': 'text/plain' } });
    }));
    await asText.waitForSelector('#error:not([hidden])');
    await waitFor(asText, () => /text\/plain/.test(document.getElementById('error').textContent));
    assert.match(await asText.textContent('#error'), /sends page\.js as "text\/plain".*scripts\/web/);
    assert.equal(await asText.isDisabled('#start'), true);
    await asText.screenshot({ path: join(screensDir, 'error-scripts.png') });
    await asText.close();

    const fromFile = await session.context.newPage();
    await fromFile.goto(`file://${join(siteDir, 'index.html')}`);
    await fromFile.waitForSelector('#error:not([hidden])');
    assert.match(await fromFile.textContent('#error'), /file:\/\/.*scripts\/web/);
    await fromFile.close();
  });

  test('slow downloads: a loading bar with the bytes, and Escape leaves at once', async () => {
    // tarn.xm arrives in a trickle: its first half, then nothing until the test lets go.
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    const page = await openPage(session, '/', (p) => p.route('**/tarn.xm', async (route) => {
      await held;
      await route.fulfill({ status: 200, body: module });
    }));
    await page.check('input[value=page]');
    await page.click('#start');
    await waitFor(page, () => !document.getElementById('loading').hidden && /Loading: [\d.]+ [kM]B of [\d.]+ MB/.test(document.getElementById("loading-text").textContent));
    await page.screenshot({ path: join(screensDir, 'loading-bar.png') });
    await page.keyboard.press('Escape');
    await waitFor(page, () => window.tarnPage.phase === 'start', null, 2000);
    assert.equal((await status(page)).ended, 'back');
    release();
    await page.close();
  });

  test('no WebAssembly', async () => {
    const page = await openPage(session, '/', (p) => p.addInitScript(() => { delete window.WebAssembly; }));
    await page.waitForSelector('#error:not([hidden])');
    assert.match(await page.textContent('#error'), /no WebAssembly/);
    assert.equal(await page.isDisabled('#start'), true);
    await page.close();
  });
});

describe('capture mode', () => {
  const capture = async (query) => {
    const page = await openPage(session, `/?capture=hash${query}`);
    await waitFor(page, () => window.tarnPage.phase === 'done', null, 200000);
    const result = {
      error: await page.textContent('#error'),
      progress: await page.textContent('#capture-progress'),
      lines: (await page.textContent('#capture-result')).split('\n').filter(Boolean),
      bench: await page.textContent('#capture-bench'),
    };
    await page.close();
    return result;
  };

  test('hashes every frame at 60 fps exactly as the native capture', { timeout: 240000 }, async () => {
    const { error, lines, bench: benchText } = await capture('&fps=60');
    assert.equal(error, '', 'no error');
    const bench = JSON.parse(benchText);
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
  });

  test('from= starts on the native frame, to= stops before one', { timeout: 120000 }, async () => {
    const s8 = sceneFirstFrame(8);
    // A time just before the frame's, in few enough digits for the forms.
    const at = (frame) => String(Math.floor((frame / 60) * 1e4) / 1e4);
    const cases = [
      [`&from=scene:8&to=${at(s8 + 3)}`, s8, s8 + 2],
      [`&from=scene:3&to=${at(sceneFirstFrame(3) + 2)}`, sceneFirstFrame(3), sceneFirstFrame(3) + 1],
      [`&from=${at(sceneFirstFrame(10) - 2)}&to=scene:10`, sceneFirstFrame(10) - 2, sceneFirstFrame(10) - 1],
      ['&from=83.5&to=84', 5010, 5039],
      ['&from=16:20&to=16:21', null, null],
      [`&from=${at(nativeLines.length - 2)}`, nativeLines.length - 2, nativeLines.length - 1],
    ];
    for (const [query, first, last] of cases) {
      const { error, lines } = await capture(query);
      assert.equal(error, '', `${query}: no error`);
      assert.ok(lines.length > 0, `${query}: frames`);
      const index = (line) => Number(line.split(' ')[0]);
      if (first !== null) {
        assert.equal(index(lines[0]), first, `${query}: first frame`);
        assert.equal(index(lines[lines.length - 1]), last, `${query}: last frame`);
      } else {
        // Every frame of row 16:20, the frames before and after outside it.
        const rowOf = (line) => line.split(' ').slice(1, 3).join(':');
        assert.ok(lines.every((line) => rowOf(line) === '16:20'), `${query}: only row 16:20`);
        assert.notEqual(rowOf(nativeLines[index(lines[0]) - 1]), '16:20');
        assert.notEqual(rowOf(nativeLines[index(lines[lines.length - 1]) + 1]), '16:20');
      }
      for (const line of lines) assert.equal(line, nativeLines[index(line)], `${query}: frame ${index(line)}`);
    }
  });

  test('refuses a bad request with the native tool\'s words', async () => {
    const cases = [
      ['&fps=0', /fps takes a whole number from 1 to 1000, not "0"/],
      ['&fps=0x3c', /fps takes a whole number from 1 to 1000, not "0x3c"/],
      ['&fps=', /fps takes a whole number from 1 to 1000, not ""/],
      ['&from=soon', /from takes POS:ROW \(16:20\), seconds \(83\.5\), .*, not "soon"/],
      ['&to=1:75.5', /to takes .*, not "1:75\.5"/],
      ['&from=scene:11', /from takes .*scene:N.*, not "scene:11"/],
    ];
    for (const [query, message] of cases) {
      const { progress, lines } = await capture(query);
      assert.match(progress, message, query);
      assert.deepEqual(lines, [], query);
    }
  });
});
