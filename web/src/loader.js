// The site's large files, fetched once per page from the moment it opens,
// with the bytes received so far for the loading bar. Each file's promise is
// shared: Start, the capture mode and the audio worklet all use the same
// download (the worklet's own request is then answered from the cache).

export class LoadError extends Error {}

const downloads = new Map();   // name -> { received, total, promise }
const listeners = new Set();

// The sizes of the site's large files, as the build wrote them: a server
// that sends a file compressed says only the compressed size.
let knownSizes = {};
const sizes = fetch(new URL('sizes.json', import.meta.url))
  .then((response) => (response.ok ? response.json() : {}))
  .catch(() => ({}))
  .then((known) => { knownSizes = known; notify(); return known; });

function notify() {
  for (const listener of listeners) listener(progress());
}

// Received and expected bytes over every download started; `total` is null
// while a server does not say a size (or sends the file compressed, when the
// size it says is not the size of what arrives).
export function progress() {
  let received = 0;
  let total = 0;
  let done = true;
  for (const [name, d] of downloads) {
    received += d.received;
    const size = d.total ?? knownSizes[name] ?? null;
    if (size === null) total = null;
    else if (total !== null) total += size;
    done &&= d.done;
  }
  return { received, total, done };
}

export function onProgress(listener) {
  listeners.add(listener);
  listener(progress());
  return () => listeners.delete(listener);
}

async function download(name, record) {
  let response;
  try {
    response = await fetch(new URL(name, import.meta.url));
  } catch (error) {
    throw new LoadError(`cannot load ${name}: ${error.message}; check the connection and try again`);
  }
  if (!response.ok) {
    throw new LoadError(`cannot load ${name}: the server answered ${response.status} ${response.statusText}; it belongs beside index.html`);
  }
  const length = Number(response.headers.get('Content-Length'));
  const known = (await sizes)[name];
  if (Number.isInteger(known)) record.total = known;
  else record.total = length > 0 && !response.headers.get('Content-Encoding') ? length : null;
  notify();
  if (!response.body) {
    const bytes = new Uint8Array(await response.arrayBuffer());
    record.received = bytes.length;
    return bytes;
  }
  const reader = response.body.getReader();
  const chunks = [];
  for (;;) {
    let part;
    try {
      part = await reader.read();
    } catch (error) {
      throw new LoadError(`the download of ${name} broke off after ${record.received} bytes: ${error.message}; try again`);
    }
    if (part.done) break;
    chunks.push(part.value);
    record.received += part.value.length;
    notify();
  }
  const bytes = new Uint8Array(record.received);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
}

// The whole file as bytes. A failed download is forgotten, so that the next
// call tries again.
export function load(name) {
  let record = downloads.get(name);
  if (!record) {
    record = { received: 0, total: null, done: false };
    record.promise = download(name, record).then(
      (bytes) => { record.done = true; record.total = bytes.length; notify(); return bytes; },
      (error) => { downloads.delete(name); notify(); throw error; },
    );
    downloads.set(name, record);
  }
  return record.promise;
}

// Drops a downloaded file that turned out unusable: the next load fetches it anew.
export function forget(name) {
  downloads.delete(name);
  notify();
}

// "1.2 MB"
export function formatBytes(bytes) {
  if (bytes < 1e3) return `${bytes} B`;
  if (bytes < 1e6) return `${(bytes / 1e3).toFixed(0)} kB`;
  return `${(bytes / 1e6).toFixed(1)} MB`;
}
