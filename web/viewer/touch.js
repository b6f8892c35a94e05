// Fingers on the window: one finger is the left button held down; two
// fingers pinch in the wheel's notches, one each time their distance has
// grown or shrunk by sqrt(3) since the last one, about their midpoint; a
// double tap is the right button (back to the initial view). These listeners
// sit before the toolkit's own, which would make every finger a left button,
// and keep the page from scrolling or zooming.
import {
  buttonDown, buttonUp, fingersOnWindow, isRunning, pointerMove, rightClick, wheelNotch,
} from './toolkit.js';

const NOTCH = Math.sqrt(3);
const TAP_TIME = 300;       // ms a tap may last
const TAP_SLOP = 10;        // CSS px a tap may move
const DOUBLE_TAP_TIME = 400;
const fingers = new Map();  // identifier -> {x, y}
let gesture = 'none';       // 'drag', 'pinch', 'over' (until every finger is up)
let dragFinger = null;
let pinchReference = 0;
let tap = null;             // the finger that may be a tap: {x, y, time, moved}
let lastTap = null;         // the last tap: {x, y, time}

function pinchPair() {
  const [a, b] = Array.from(fingers.values());
  return { distance: Math.hypot(b.x - a.x, b.y - a.y), x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
}

// A distance a pinch can be measured by: two fingers on one point (or a
// position the browser could not give) have none, and zoom nothing.
function measurable(distance) {
  return Number.isFinite(distance) && distance > 0;
}

// The zoom's own bound is far below this many notches; a pinch to a
// fraction of a pixel asks no more of one move.
const MOST_NOTCHES = 64;

function pinchNotches() {
  const pair = pinchPair();
  if (!measurable(pair.distance) || !Number.isFinite(pair.x) || !Number.isFinite(pair.y)) return;
  // A pinch begun with its fingers on one point is measured from where they
  // first part.
  if (!measurable(pinchReference)) {
    pinchReference = pair.distance;
    return;
  }
  const tolerance = 1e-9;
  let notches = 0;
  while (pair.distance >= pinchReference * NOTCH * (1 - tolerance) && notches++ < MOST_NOTCHES) {
    wheelNotch(true, pair.x, pair.y);
    pinchReference *= NOTCH;
  }
  while (pair.distance <= pinchReference / NOTCH * (1 + tolerance) && notches++ < MOST_NOTCHES) {
    wheelNotch(false, pair.x, pair.y);
    pinchReference /= NOTCH;
  }
  if (notches > MOST_NOTCHES) pinchReference = pair.distance;
}

function touchStart(event) {
  for (const touch of event.changedTouches)
    fingers.set(touch.identifier, { x: touch.clientX, y: touch.clientY });
  fingersOnWindow(true);
  if (gesture === 'none' && fingers.size === 1) {
    const touch = event.changedTouches[0];
    gesture = 'drag';
    dragFinger = touch.identifier;
    tap = { x: touch.clientX, y: touch.clientY, time: event.timeStamp, moved: false };
    buttonDown(0, touch.clientX, touch.clientY);
  } else if (gesture === 'drag' && fingers.size === 2) {
    const finger = fingers.get(dragFinger);
    buttonUp(0, finger.x, finger.y);
    gesture = 'pinch';
    tap = null;
    pinchReference = pinchPair().distance;  // none, where the fingers meet
  } else if (gesture === 'pinch') {
    gesture = 'over';
  }
}

function touchMove(event) {
  for (const touch of event.changedTouches)
    if (fingers.has(touch.identifier))
      fingers.set(touch.identifier, { x: touch.clientX, y: touch.clientY });
  if (gesture === 'drag') {
    const finger = fingers.get(dragFinger);
    if (tap && Math.hypot(finger.x - tap.x, finger.y - tap.y) > TAP_SLOP) tap.moved = true;
    pointerMove(finger.x, finger.y);
  } else if (gesture === 'pinch' && fingers.size === 2) {
    pinchNotches();
  }
}

function tapped(at, time) {
  if (lastTap && time - lastTap.time <= DOUBLE_TAP_TIME &&
      Math.hypot(at.x - lastTap.x, at.y - lastTap.y) <= 2 * TAP_SLOP) {
    lastTap = null;
    rightClick(at.x, at.y);
  } else {
    lastTap = { x: at.x, y: at.y, time: time };
  }
}

function touchEnd(event) {
  if (gesture === 'drag') {
    const finger = fingers.get(dragFinger);
    buttonUp(0, finger.x, finger.y);
    if (tap && !tap.moved && event.timeStamp - tap.time <= TAP_TIME) tapped(tap, event.timeStamp);
    gesture = 'over';
  } else if (gesture === 'pinch') {
    gesture = 'over';
  }
  for (const touch of event.changedTouches) fingers.delete(touch.identifier);
  if (fingers.size === 0) {
    fingersOnWindow(false);
    gesture = 'none';
    dragFinger = null;
    tap = null;
  }
}

export function listenForTouch(canvas) {
  const handlers = { touchstart: touchStart, touchmove: touchMove,
                     touchend: touchEnd, touchcancel: touchEnd };
  for (const [type, handler] of Object.entries(handlers)) {
    window.addEventListener(type, (event) => {
      const onCanvas = event.target === canvas;
      if (!onCanvas && gesture === 'none') return;
      event.stopImmediatePropagation();
      if (event.cancelable) event.preventDefault();
      if (isRunning()) handler(event);
    }, { capture: true, passive: false });
  }
}
