// A small static server for the built site, on the loopback address only.
// It sends the cross-origin isolation headers, which give the page's clock
// its finest resolution (for the compose times of the capture mode), and the
// compressed copies beside the large files (NAME.br, NAME.gz) to browsers
// that accept them; any other static host serves the site as well.
// A request it cannot make sense of gets 400; nothing a client sends stops it.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.xm': 'application/octet-stream',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
  '.json': 'application/json',
};

// Preferred first: the smaller copy.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

// The site-relative file a request names, or null when the request is not a
// well-formed path (no path, bad percent escapes, a NUL byte, an empty
// segment as in `//`, which URL parsers read as a host name).
function requestedPath(url) {
  if (typeof url !== 'string' || !url.startsWith('/')) return null;
  const raw = url.split(/[?#]/, 1)[0];
  let path;
  try {
    path = decodeURIComponent(raw);
  } catch {
    return null;
  }
  return path.includes('\0') || path.includes('//') ? null : path;
}

function accepts(request, encoding) {
  const header = String(request.headers['accept-encoding'] || '');
  return header.split(',').some((part) => {
    const [name, ...params] = part.trim().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    return name.trim().toLowerCase() === encoding && !(q && Number(q.slice(2)) === 0);
  });
}

function plain(response, code, text) {
  response.writeHead(code, { 'Content-Type': 'text/plain; charset=utf-8' }).end(text);
}

async function answer(base, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.setHeader('Allow', 'GET, HEAD');
    plain(response, 405, 'only GET and HEAD');
    return;
  }
  const path = requestedPath(request.url);
  if (path === null) {
    plain(response, 400, 'malformed request path');
    return;
  }
  let file = normalize(join(base, path));
  if (file !== base && !file.startsWith(base + sep)) {
    plain(response, 403, 'outside the site');
    return;
  }
  let info;
  try {
    info = await stat(file);
    if (info.isDirectory()) {
      file = join(file, 'index.html');
      info = await stat(file);
    }
    if (!info.isFile()) throw new Error('not a file');
  } catch {
    plain(response, 404, 'not found');
    return;
  }

  // The compressed copy the browser accepts, when one is as new as the file.
  let encoding = null;
  let served = file;
  for (const [name, suffix] of ENCODINGS) {
    if (!accepts(request, name)) continue;
    const copy = await stat(file + suffix).catch(() => null);
    if (copy && copy.isFile() && copy.mtimeMs >= info.mtimeMs) {
      encoding = name;
      served = file + suffix;
      break;
    }
  }
  const tag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}${encoding ? `-${encoding}` : ''}"`;
  const headers = {
    'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
    'Last-Modified': info.mtime.toUTCString(),
    ETag: tag,
    Vary: 'Accept-Encoding',
    'Cross-Origin-Opener-Policy': 'same-origin',
    'Cross-Origin-Embedder-Policy': 'require-corp',
  };
  if (encoding) headers['Content-Encoding'] = encoding;
  if (request.headers['if-none-match'] === tag) {
    response.writeHead(304, headers).end();
    return;
  }
  const body = await readFile(served);
  headers['Content-Length'] = body.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body);
}

// Resolves with the listening server; `port` 0 picks a free one.
export function serve(root, port = 8080, host = '127.0.0.1') {
  const base = resolve(root);
  const server = createServer((request, response) => {
    answer(base, request, response).catch((error) => {
      if (!response.headersSent) plain(response, 500, `cannot read the file: ${error.message}`);
      else response.destroy();
    });
  });
  // A request line Node itself cannot parse: 400, and the connection closed.
  server.on('clientError', (error, socket) => {
    if (socket.writable && !error.code?.startsWith('ERR_HTTP_REQUEST_TIMEOUT')) {
      socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n');
    } else {
      socket.destroy();
    }
  });
  return new Promise((resolveServer, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolveServer(server));
  });
}

// node serve.js DIR [PORT]
if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [root = '.', port = '8080'] = process.argv.slice(2);
  serve(root, Number(port)).then(
    (server) => console.log(`Tarn is served on http://localhost:${server.address().port}/ (Ctrl+C stops it)`),
    (error) => {
      console.error(`cannot serve ${root} on port ${port}: ${error.message}`);
      process.exit(1);
    },
  );
}
