// The player's controls over the show: they appear on mouse movement, a tap
// or a key and hide after 2 s without any (never while paused or pointed
// at); the seek bar has the scenes as chapters. Everything the controls, the
// keys and touch ask for is handed to `act(action, value)`:
//   pause (toggle), seekBy (seconds), seekTo (seconds), fraction (tenths),
//   scene (-1 or +1), start, end, fullscreen, mute, back, share.
import { formatClock } from './when.js';
import { sceneName } from './scenes.js';

const HIDE_AFTER_MS = 2000;
const DOUBLE_TAP_MS = 300;
const TAP_MOVE_PX = 12;           // a touch that moves further is not a tap
const DOUBLE_TAP_SEEK_SECONDS = 10;
const DOUBLE_TAP_EDGE = 0.4;      // the outer 40 % on each side seek; the middle does not

// The action for a key, as common video players have it; null for keys the
// player leaves alone (with Ctrl, Alt or Meta, or not its own).
export function keyAction(event) {
  if (event.ctrlKey || event.altKey || event.metaKey) return null;
  if (/^[0-9]$/.test(event.key)) return ['fraction', Number(event.key)];
  switch (event.key) {
    case ' ': case 'k': case 'K': return ['pause'];
    case 'ArrowLeft': return ['seekBy', -5];
    case 'ArrowRight': return ['seekBy', 5];
    case 'j': case 'J': return ['seekBy', -10];
    case 'l': case 'L': return ['seekBy', 10];
    case 'Home': return ['start'];
    case 'End': return ['end'];
    case 'PageUp': return ['scene', -1];
    case 'PageDown': return ['scene', 1];
    case 'f': case 'F': return ['fullscreen'];
    case 'm': case 'M': return ['mute'];
    case 'Escape': return ['back'];
    default: return null;
  }
}

const $ = (id) => document.getElementById(id);

export class Controls {
  constructor(stage, act) {
    this.stage = stage;
    this.act = act;
    this.root = $('controls');
    this.seekBar = $('seek');
    this.thumb = $('seek-thumb');
    this.tip = $('seek-tip');
    this.clock = $('clock');
    this.chapterName = $('chapter-name');
    this.duration = 0;
    this.ready = false;           // a show to control: until then (loading) nothing shows
    this.chapters = [];           // { start, end, scene, element, played }
    this.seconds = 0;
    this.paused = false;
    this.dragging = false;
    this.pointedAt = false;
    this.hideTimer = 0;
    this.lastTap = null;
    this.touchStart = null;
    this.lastTouchEnd = -Infinity;

    const buttons = { play: 'pause', mute: 'mute', share: 'share', fullscreen: 'fullscreen', back: 'back' };
    for (const [id, action] of Object.entries(buttons)) {
      $(id).addEventListener('click', (event) => {
        event.stopPropagation();
        this.act(action);
        this.show();
      });
    }
    this.root.addEventListener('pointerenter', () => { this.pointedAt = true; this.show(); });
    this.root.addEventListener('pointerleave', () => { this.pointedAt = false; this.show(); });
    this.setUpSeekBar();
    this.setUpStage();
  }

  // The show's length and where its scenes start (seconds).
  setTimeline(duration, sceneStarts) {
    this.ready = true;
    this.duration = duration;
    this.seekBar.setAttribute('aria-valuemax', duration.toFixed(1));
    const box = $('chapters');
    box.textContent = '';
    this.chapters = sceneStarts.map((start, i) => {
      const end = i + 1 < sceneStarts.length ? sceneStarts[i + 1] : duration;
      const element = document.createElement('div');
      element.className = 'chapter';
      element.style.flexGrow = String(Math.max(end - start, 0.01));
      element.dataset.scene = String(i + 1);
      const played = document.createElement('div');
      played.className = 'played';
      element.append(played);
      box.append(element);
      return { start, end, scene: i + 1, element, played };
    });
    this.update(this.seconds, this.paused);
  }

  setSound(available, muted) {
    const mute = $('mute');
    mute.disabled = !available;
    mute.classList.toggle('muted', muted || !available);
    mute.title = !available ? 'No sound (chosen on the start screen)' : muted ? 'Unmute (m)' : 'Mute (m)';
    mute.setAttribute('aria-label', mute.title);
  }

  sceneAt(seconds) {
    let scene = 1;
    for (const c of this.chapters) if (seconds >= c.start) scene = c.scene;
    return scene;
  }

  // The time on the seek bar at a pointer's x: each chapter has its own
  // stretch of the bar, the gaps between them belong to the next.
  secondsAt(clientX) {
    const boxes = this.chapters.map((c) => c.element.getBoundingClientRect());
    if (boxes.length === 0) return 0;
    for (let i = 0; i < boxes.length; ++i) {
      const c = this.chapters[i];
      const b = boxes[i];
      if (clientX < b.left) return c.start;
      if (clientX <= b.right) return c.start + (c.end - c.start) * ((clientX - b.left) / Math.max(1, b.width));
    }
    return this.duration;
  }

  // The x of a time on the bar, in the bar's own coordinates.
  xOf(seconds) {
    const bar = this.seekBar.getBoundingClientRect();
    for (const c of this.chapters) {
      if (seconds <= c.end || c.scene === this.chapters.length) {
        const b = c.element.getBoundingClientRect();
        const f = Math.min(1, Math.max(0, (seconds - c.start) / Math.max(1e-9, c.end - c.start)));
        return b.left - bar.left + f * b.width;
      }
    }
    return 0;
  }

  update(seconds, paused) {
    this.seconds = seconds;
    this.paused = paused;
    const play = $('play');
    play.classList.toggle('paused', paused);
    play.title = paused ? 'Play (k)' : 'Pause (k)';
    play.setAttribute('aria-label', play.title);
    this.clock.textContent = `${formatClock(seconds)} / ${formatClock(this.duration)}`;
    const scene = this.sceneAt(seconds);
    this.chapterName.textContent = this.chapters.length ? sceneName(scene) : '';
    this.seekBar.setAttribute('aria-valuenow', seconds.toFixed(1));
    this.seekBar.setAttribute('aria-valuetext', `${formatClock(seconds)}, ${sceneName(scene)}`);
    if (!this.dragging) this.placeThumb(seconds);
    if (paused) this.show();
  }

  placeThumb(seconds) {
    for (const c of this.chapters) {
      const f = Math.min(1, Math.max(0, (seconds - c.start) / Math.max(1e-9, c.end - c.start)));
      c.played.style.width = `${f * 100}%`;
    }
    if (this.root.dataset.shown === '1') this.thumb.style.left = `${this.xOf(seconds)}px`;
  }

  showTip(clientX) {
    const seconds = this.secondsAt(clientX);
    this.tip.textContent = `${formatClock(seconds)} · ${sceneName(this.sceneAt(seconds))}`;
    this.tip.hidden = false;
    const bar = this.seekBar.getBoundingClientRect();
    const half = this.tip.offsetWidth / 2;
    const x = Math.min(bar.width - half, Math.max(half, clientX - bar.left));
    this.tip.style.left = `${x}px`;
    return seconds;
  }

  setUpSeekBar() {
    const bar = this.seekBar;
    bar.addEventListener('pointermove', (event) => {
      const seconds = this.showTip(event.clientX);
      if (this.dragging) this.placeDragged(seconds);
    });
    bar.addEventListener('pointerleave', () => { if (!this.dragging) this.tip.hidden = true; });
    bar.addEventListener('pointerdown', (event) => {
      event.stopPropagation();
      this.dragging = true;
      bar.classList.add('dragging');
      bar.setPointerCapture(event.pointerId);
      this.placeDragged(this.showTip(event.clientX));
    });
    const release = (event, seek) => {
      if (!this.dragging) return;
      this.dragging = false;
      bar.classList.remove('dragging');
      if (event.pointerType !== 'mouse') this.tip.hidden = true;
      if (seek) this.act('seekTo', this.secondsAt(event.clientX));
      this.show();
    };
    bar.addEventListener('pointerup', (event) => release(event, true));
    bar.addEventListener('pointercancel', (event) => release(event, false));
    bar.addEventListener('click', (event) => event.stopPropagation());
  }

  placeDragged(seconds) {
    this.placeThumb(seconds);
    this.show();
  }

  // Mouse: moving shows the controls, a click on the picture pauses or
  // plays. Touch: a tap shows or hides them, a double tap on the left or
  // right seeks back or on.
  setUpStage() {
    const stage = this.stage;
    stage.addEventListener('pointermove', (event) => {
      if (event.pointerType === 'mouse') this.show();
    });
    stage.addEventListener('click', (event) => {
      // Browsers follow a tap with a click; the tap has been handled.
      if (performance.now() - this.lastTouchEnd < 800) return;
      if (!this.ready || this.root.contains(event.target) || event.target.closest('#loading')) return;
      this.act('pause');
      this.show();
    });
    stage.addEventListener('touchstart', (event) => {
      if (this.root.contains(event.target) || event.target.closest('#loading')) return;
      const t = event.changedTouches[0];
      this.touchStart = event.touches.length === 1 ? { x: t.clientX, y: t.clientY } : null;
    }, { passive: true });
    stage.addEventListener('touchend', (event) => {
      if (!this.touchStart) return;
      const t = event.changedTouches[0];
      const moved = Math.hypot(t.clientX - this.touchStart.x, t.clientY - this.touchStart.y);
      this.touchStart = null;
      if (moved > TAP_MOVE_PX) return;
      this.lastTouchEnd = performance.now();
      event.preventDefault();   // no emulated mouse events, no double-tap zoom
      this.tap(t.clientX);
    });
  }

  tap(clientX) {
    const now = performance.now();
    const width = this.stage.clientWidth || window.innerWidth;
    const side = clientX < width * DOUBLE_TAP_EDGE ? -1 : clientX > width * (1 - DOUBLE_TAP_EDGE) ? 1 : 0;
    const previous = this.lastTap;
    if (previous && now - previous.at < DOUBLE_TAP_MS && previous.side === side && side !== 0) {
      this.lastTap = { at: now, side };   // a third tap seeks again
      this.act('seekBy', side * DOUBLE_TAP_SEEK_SECONDS);
      this.show();
      return;
    }
    this.lastTap = { at: now, side };
    if (this.root.dataset.shown === '1' && !(previous && now - previous.at < DOUBLE_TAP_MS)) this.hide();
    else this.show();
  }

  show() {
    if (!this.ready) return;
    this.root.dataset.shown = '1';
    this.stage.classList.add('pointer-shown');
    this.placeThumb(this.seconds);
    clearTimeout(this.hideTimer);
    this.hideTimer = setTimeout(() => this.hideIfIdle(), HIDE_AFTER_MS);
  }

  hideIfIdle() {
    if (this.paused || this.pointedAt || this.dragging) return;
    this.hide();
  }

  hide() {
    clearTimeout(this.hideTimer);
    this.root.dataset.shown = '0';
    this.tip.hidden = true;
    this.stage.classList.remove('pointer-shown');
    if (this.root.contains(document.activeElement)) document.activeElement.blur();
  }

  toast(text) {
    const toast = $('toast');
    toast.textContent = text;
    toast.hidden = false;
    clearTimeout(this.toastTimer);
    this.toastTimer = setTimeout(() => { toast.hidden = true; }, 2500);
    this.show();
  }

  reset() {
    this.hide();
    this.ready = false;
    this.lastTap = null;
    this.dragging = false;
    this.pointedAt = false;
  }
}
