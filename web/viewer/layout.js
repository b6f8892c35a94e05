// The window's size and place: a square canvas of side S, the largest that
// fits the viewport beside the console (landscape) or under it (portrait),
// at most the program's own size. The program sees every change of S as a
// resized desktop window; the page scrolls the window into view itself.
//
// The canvas has the screen's own pixels: D = round(S x r) a side for a
// device pixel ratio r, in a box of D / r CSS pixels that starts on a whole
// device pixel, so that the browser shows its pixels as they are. S is
// chosen, where a few pixels less allow it, so that S x r is whole: then the
// box is S CSS pixels exactly.
//
// The sizes the style sheet lays the page out with (MARGIN, GAP, PANEL,
// FRAME) stand in web/layout.tsv, which gives them to both.
import { FRAME, GAP, MARGIN, PANEL } from './shared.js';
import { resizeWindow } from './toolkit.js';

const NUDGE = 8;       // CSS px the canvas may be moved to a whole device pixel
const LAYOUT_UNIT = 1 / 64;  // the browser places boxes in 64ths of a CSS px

let canvas = null;
let controls = null;
let nativeSide = 0;
let shownSide = 0;
let shownDevice = 0;

function landscape() {
  return window.innerWidth > window.innerHeight;
}

function ratio() {
  return window.devicePixelRatio || 1;
}

function whole(value) {
  return Math.abs(value - Math.round(value)) < 1e-6;
}

function sideThatFits() {
  const width = document.documentElement.clientWidth;
  const height = window.innerHeight;
  let side;
  if (landscape()) {
    side = Math.min(width - 2 * MARGIN - GAP - PANEL, height - 2 * MARGIN) - FRAME;
  } else {
    side = Math.min(width - 2 * MARGIN,
                    height - 2 * MARGIN - controls.offsetHeight - MARGIN - NUDGE) - FRAME;
  }
  side = Math.max(16, Math.min(nativeSide, Math.floor(side)));
  for (let s = side; s > Math.max(15, side - 64); --s)
    if (whole(s * ratio())) return s;
  return side;
}

// How far to move the canvas, up or left by at most NUDGE CSS px in the
// browser's layout units, for its edge at `position` to fall on a whole
// device pixel; 0 when none does.
function nudgeFor(position) {
  for (let step = 0; step * LAYOUT_UNIT <= NUDGE; ++step) {
    if (whole((position - step * LAYOUT_UNIT) * ratio())) return -step * LAYOUT_UNIT;
  }
  return 0;
}

// The canvas's box on whole device pixels, where the page is not scrolled.
function placeOnDevicePixels() {
  canvas.style.setProperty('--nudge-x', '0px');
  canvas.style.setProperty('--nudge-y', '0px');
  const rect = canvas.getBoundingClientRect();
  canvas.style.setProperty('--nudge-x', nudgeFor(rect.left + window.scrollX) + 'px');
  canvas.style.setProperty('--nudge-y', nudgeFor(rect.top + window.scrollY) + 'px');
}

// The window's box for its side: as many CSS pixels as its device pixels
// take. Returns the side and the device side.
function reserve() {
  const side = sideThatFits();
  const device = Math.floor(side * ratio() + 0.5);
  document.body.style.setProperty('--window-side', device / ratio() + 'px');
  return [side, device];
}

// Lays the page out for the viewport and gives the window its side, as a
// resize would, when that side (or the screen's pixels for it) is a new one.
export function fitWindow() {
  const [side, device] = reserve();
  if (side !== shownSide || device !== shownDevice) {
    shownSide = side;
    shownDevice = device;
    resizeWindow(side, device);
  }
  placeOnDevicePixels();
}

// Before the program runs: the window's place, at the program's own size as
// far as the viewport allows, so that nothing moves when it appears.
export function reserveWindow(canvasElement, controlsElement) {
  canvas = canvasElement;
  controls = controlsElement;
  nativeSide = canvas.width;
  reserve();
}

// The window and its buttons wholly in view, as far as the page scrolls, by
// whole device pixels.
export function bringWindowIntoView() {
  const top = Math.min(controls.getBoundingClientRect().top, canvas.getBoundingClientRect().top);
  const bottom = canvas.getBoundingClientRect().bottom;
  if (top >= 0 && bottom <= window.innerHeight) return;
  const target = window.scrollY + top - MARGIN;
  window.scrollTo(window.scrollX, Math.round(target * ratio()) / ratio());
}

// From the moment the window exists (its size then is the program's own).
export function layOutWindow(isRunning) {
  shownSide = shownDevice = nativeSide;
  fitWindow();
  // A turned screen may move the window even where its side stays (the
  // console goes from beside it to above it): into view again either way.
  // A page zoomed in or out changes the pixels a CSS pixel has.
  const refit = () => {
    if (!isRunning()) return;
    fitWindow();
    bringWindowIntoView();
  };
  window.addEventListener('resize', refit);
  const watchRatio = () => {
    matchMedia('(resolution: ' + ratio() + 'dppx)').addEventListener('change', () => {
      refit();
      watchRatio();
    }, { once: true });
  };
  watchRatio();
}

export function endLayout() {
  document.documentElement.classList.remove('running', 'window-open');
}
