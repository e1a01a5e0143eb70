// Moments of the show as people write them: in the page's address
// (#t=83.5, #t=1m23s, #scene=8), in the capture mode's query (&from=, &to=,
// the forms tarn-capture takes: POS:ROW, 83.5, 1:23.5, scene:N) and on the
// player's clock (1:23). Parsers return null for text they do not accept.

export const SCENE_COUNT = 10;

const DECIMAL = /^\d+(?:\.\d+)?$/;

// A decimal number of seconds without sign or exponent, or NaN.
function decimalSeconds(text) {
  return DECIMAL.test(text) ? Number(text) : NaN;
}

// `#t=` values: 83.5, 83.5s, 1m23s, 1m23.5s, 1h2m3s, 1:23.5.
export function parseTimeText(text) {
  if (typeof text !== 'string' || text === '') return null;
  const clock = /^(\d+):(\d{1,2}(?:\.\d+)?)$/.exec(text);
  if (clock) {
    const seconds = Number(clock[2]);
    return seconds < 60 ? Number(clock[1]) * 60 + seconds : null;
  }
  const units = /^(?:(\d+)h)?(?:(\d+)m)?(?:(\d+(?:\.\d+)?)s?)?$/.exec(text);
  if (!units || (units[1] === undefined && units[2] === undefined && units[3] === undefined)) return null;
  return Number(units[1] || 0) * 3600 + Number(units[2] || 0) * 60 + Number(units[3] || 0);
}

function parseScene(text) {
  return /^\d+$/.test(text) && Number(text) >= 1 && Number(text) <= SCENE_COUNT ? Number(text) : null;
}

// The moment an address's fragment names: { seconds } or { scene }, or null
// when the fragment names none (or one the page cannot read).
export function parseMoment(hash) {
  const params = new URLSearchParams(String(hash || '').replace(/^#/, ''));
  if (params.has('scene')) {
    const scene = parseScene(params.get('scene'));
    return scene === null ? null : { scene };
  }
  if (params.has('t')) {
    const seconds = parseTimeText(params.get('t'));
    return seconds === null ? null : { seconds };
  }
  return null;
}

// The fragment for a moment of the show, to tenths of a second.
export function momentHash(seconds) {
  return `#t=${(Math.floor(seconds * 10) / 10).toFixed(1).replace(/\.0$/, '')}`;
}

// The capture tool's WHEN: { position, row }, { seconds } or { scene }.
export function parseWhen(text) {
  if (typeof text !== 'string') return null;
  const scene = /^scene:(.*)$/.exec(text);
  if (scene) {
    const n = parseScene(scene[1]);
    return n === null ? null : { scene: n };
  }
  const positionRow = /^(\d+):(\d+)$/.exec(text);
  if (positionRow) {
    const [position, row] = [Number(positionRow[1]), Number(positionRow[2])];
    return position <= 65535 && row <= 65535 ? { position, row } : null;
  }
  const clock = /^(\d+):(\d+\.\d*)$/.exec(text);
  if (clock) {
    const seconds = Number(clock[2]);
    return seconds < 60 ? { seconds: Number(clock[1]) * 60 + seconds } : null;
  }
  const seconds = decimalSeconds(text);
  return Number.isFinite(seconds) ? { seconds } : null;
}

export const WHEN_FORMS = 'POS:ROW (16:20), seconds (83.5), minutes:seconds (1:23.5) or scene:N (scene:8)';

// The frame rate as tarn-capture reads --fps: decimal digits only, 1 to 1000.
// Returns the number, or null for anything else ("", "0x3c", "+60", "6e1").
export function parseFps(text) {
  if (typeof text !== 'string' || !/^\d+$/.test(text)) return null;
  const fps = Number(text);
  return fps >= 1 && fps <= 1000 ? fps : null;
}

// 83.4 -> "1:23"; with tenths, "1:23.4".
export function formatClock(seconds, tenths = false) {
  const t = Math.max(0, tenths ? Math.floor(seconds * 10) / 10 : Math.floor(seconds));
  const minutes = Math.floor(t / 60);
  const rest = t - minutes * 60;
  const text = tenths ? rest.toFixed(1) : String(Math.floor(rest));
  return `${minutes}:${rest < 10 ? '0' : ''}${text}`;
}
