// The site's static server: files with their types, the compressed copies to
// browsers that take them, and requests it cannot make sense of answered
// with 400 while it goes on serving.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { gzipSync } from 'node:zlib';

import { serve } from '../../web/tools/serve.js';

let server;
let site;
let port;

before(async () => {
  site = mkdtempSync(join(tmpdir(), 'tarn-site-'));
  writeFileSync(join(site, 'index.html'), '<!DOCTYPE html>');
  writeFileSync(join(site, 'page.js'), 'export {};');
  writeFileSync(join(site, 'page.js.gz'), gzipSync('export {};'));
  writeFileSync(join(site, 'old.js'), 'export const fresh = 1;');
  writeFileSync(join(site, 'old.js.gz'), gzipSync('export const stale = 1;'));
  utimesSync(join(site, 'old.js.gz'), new Date(2000, 0, 1), new Date(2000, 0, 1));
  server = await serve(site, 0);
  port = server.address().port;
});
after(() => {
  server.close();
  rmSync(site, { recursive: true, force: true });
});

function get(path, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = request({ host: '127.0.0.1', port, path, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

// What the server answers to a raw request line.
function raw(text) {
  return new Promise((resolve, reject) => {
    const socket = connect(port, '127.0.0.1', () => socket.write(text));
    let answer = '';
    socket.on('data', (chunk) => { answer += chunk; });
    socket.on('end', () => resolve(answer.split('\r\n')[0]));
    socket.on('error', reject);
  });
}

test('serves files with their types, and says what is missing or outside', async () => {
  const cases = [
    ['/', 200, 'text/html; charset=utf-8'],
    ['/page.js', 200, 'text/javascript; charset=utf-8'],
    ['/page.js?v=1', 200, 'text/javascript; charset=utf-8'],
    ['/nothing.js', 404],
    ['/..%2f..%2fetc%2fpasswd', 403],
  ];
  for (const [path, status, type] of cases) {
    const answer = await get(path);
    assert.equal(answer.status, status, path);
    if (type) assert.equal(answer.headers['content-type'], type, path);
  }
});

test('sends a compressed copy only to browsers that take it, and only when it is as new as the file', async () => {
  const gzip = await get('/page.js', { 'Accept-Encoding': 'gzip, deflate' });
  assert.equal(gzip.headers['content-encoding'], 'gzip');
  assert.equal(gzip.headers.vary, 'Accept-Encoding');
  const plain = await get('/page.js', { 'Accept-Encoding': 'identity' });
  assert.equal(plain.headers['content-encoding'], undefined);
  assert.equal(plain.body.toString(), 'export {};');
  const refused = await get('/page.js', { 'Accept-Encoding': 'gzip;q=0' });
  assert.equal(refused.headers['content-encoding'], undefined);
  const stale = await get('/old.js', { 'Accept-Encoding': 'gzip' });
  assert.equal(stale.headers['content-encoding'], undefined);
  assert.equal(stale.body.toString(), 'export const fresh = 1;');
  // A revalidation costs no body.
  const again = await get('/page.js', { 'If-None-Match': plain.headers.etag });
  assert.equal(again.status, 304);
});

test('answers malformed requests with 400 and goes on serving', async () => {
  for (const path of ['//', '//evil.example/x', '/%E0', '/%', '/a%00b']) {
    assert.equal((await get(path)).status, 400, path);
  }
  for (const line of ['GET nothing HTTP/1.1\r\nHost: x\r\n\r\n', 'NOT HTTP AT ALL\r\n\r\n', 'GET / HTTP/1.1\r\nHost: x\r\nBad Header\r\n\r\n']) {
    assert.match(await raw(line), /^HTTP\/1\.1 400/, JSON.stringify(line));
  }
  assert.equal((await get('/')).status, 200, 'still serving');
});
