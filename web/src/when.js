// Moments of the show as people write them: in the page's address
// (#t=83.5, #t=1m23s, #scene=8), in the capture mode's query (&from=, &to=,
// the forms tarn-capture takes: POS:ROW, 83.5, 1:23.5, scene:N) and on the
// player's clock (1:23). Parsers return null for text they do not accept.

export const SCENE_COUNT = 10;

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

const MAX_MOMENT_SECONDS = 3600;

// Decimal digits only, at most 9 of them, within [0, high]; or null.
function wholeNumber(text, high) {
  return /^\d{1,9}$/.test(text) && Number(text) <= high ? Number(text) : null;
}

// Digits with at most one decimal point between or after them, at most 15
// digits (83, 83.5, 0.25); or null.
function decimalNumber(text) {
  return /^\d+(\.\d+)?$/.test(text) && text.replace('.', '').length <= 15 ? Number(text) : null;
}

// The capture tool's WHEN, read as it reads it: { position, row } for
// "16:20", { seconds } for "83.5" or "1:23.5" (a colon and a fraction),
// { scene } for "scene:8"; null for anything else. "1:23" is a position.
export function parseWhen(text) {
  if (typeof text !== 'string') return null;
  if (text.startsWith('scene:')) {
    const scene = wholeNumber(text.slice(6), SCENE_COUNT);
    return scene === null || scene < 1 ? null : { scene };
  }
  const colon = text.indexOf(':');
  if (colon < 0) {
    const seconds = decimalNumber(text);
    return seconds === null || seconds > MAX_MOMENT_SECONDS ? null : { seconds };
  }
  const before = text.slice(0, colon);
  const after = text.slice(colon + 1);
  if (!after.includes('.')) {
    const position = wholeNumber(before, 255);
    const row = wholeNumber(after, 255);
    return position === null || row === null ? null : { position, row };
  }
  const minutes = wholeNumber(before, 60);
  const seconds = decimalNumber(after);
  if (minutes === null || seconds === null || seconds >= 60) return null;
  const total = minutes * 60 + seconds;
  return total > MAX_MOMENT_SECONDS ? null : { seconds: total };
}

export const WHEN_FORMS = 'POS:ROW (16:20), seconds (83.5), minutes:seconds with a fraction (1:23.5) or scene:N (1 to 10)';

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
