// The moments people write: the address's #t= and #scene=, the capture
// mode's from= and to=, and fps read exactly as tarn-capture reads --fps.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { formatClock, momentHash, parseFps, parseMoment, parseWhen } from '../../web/src/when.js';

test('the address names a moment by time or scene', () => {
  const cases = [
    ['#t=83.5', { seconds: 83.5 }],
    ['#t=83', { seconds: 83 }],
    ['#t=83s', { seconds: 83 }],
    ['#t=1m23s', { seconds: 83 }],
    ['#t=1m23.5s', { seconds: 83.5 }],
    ['#t=2m', { seconds: 120 }],
    ['#t=1:23.5', { seconds: 83.5 }],
    ['#scene=8', { scene: 8 }],
    ['#scene=10', { scene: 10 }],
    ['', null],
    ['#t=', null],
    ['#t=-3', null],
    ['#t=1:75', null],
    ['#t=abc', null],
    ['#t=1e2', null],
    ['#scene=0', null],
    ['#scene=11', null],
    ['#scene=8.5', null],
  ];
  for (const [hash, moment] of cases) assert.deepEqual(parseMoment(hash), moment, hash);
  assert.equal(momentHash(83.56), '#t=83.5');
  assert.equal(momentHash(12), '#t=12');
  assert.deepEqual(parseMoment(momentHash(153.27)), { seconds: 153.2 });
});

test('from= and to= take the capture tool\'s WHEN forms', () => {
  const cases = [
    ['16:20', { position: 16, row: 20 }],
    ['0:0', { position: 0, row: 0 }],
    ['83.5', { seconds: 83.5 }],
    ['83', { seconds: 83 }],
    ['1:23.5', { seconds: 83.5 }],
    ['scene:8', { scene: 8 }],
    ['scene:0', null],
    ['scene:', null],
    ['', null],
    ['-1', null],
    ['1:60.5', null],
    ['16:', null],
    ['0x10', null],
    ['scene:08', { scene: 8 }],
    ['256:0', null],
    ['.5', null],
    ['5.', null],
    ['3600.5', null],
    ['61:00.0', null],
  ];
  for (const [text, when] of cases) assert.deepEqual(parseWhen(text), when, text);
});

test('fps is decimal digits from 1 to 1000, nothing else', () => {
  const cases = [['60', 60], ['1', 1], ['1000', 1000], ['060', 60], ['0', null], ['1001', null], ['', null],
    ['0x3c', null], ['+60', null], ['-60', null], ['6e1', null], ['60.0', null], [' 60', null], ['99999999999', null]];
  for (const [text, fps] of cases) assert.equal(parseFps(text), fps, JSON.stringify(text));
});

test('the clock reads minutes and seconds', () => {
  assert.equal(formatClock(0), '0:00');
  assert.equal(formatClock(83.9), '1:23');
  assert.equal(formatClock(83.46, true), '1:23.4');
  assert.equal(formatClock(600), '10:00');
});
