// The window's pictures: the tests' viewerCapture() and the save-png button.
import { canvasPixels, canvasPng } from './canvas.js';
import { isRunning, redisplay } from './toolkit.js';

const waiters = [];

// After each frame: answers whoever waits for the window's picture, once the
// frame shows the exact picture (not the last one moved while the new one
// is worked out), before anything else can draw on it.
export function frameDrawn(exact) {
  if (!waiters.length || !exact) return;
  for (const answer of waiters.splice(0)) answer();
}

// `answer()` right after one more frame, once it shows the exact picture;
// false where there is no window.
function afterExactFrame(answer) {
  if (!isRunning()) return false;
  waiters.push(answer);
  redisplay();
  return true;
}

// The window's pixels after one more frame, once it shows the exact
// picture: {width, height, rgba}, rows from the top, in device pixels.
export function capture() {
  return new Promise((resolve, reject) => {
    if (!afterExactFrame(() => resolve(canvasPixels()))) reject(new Error('no window'));
  });
}

// Downloads the window as a PNG file named `name()`: the canvas's own
// pixels, encoded without being read back into the page.
export function savePicture(name) {
  afterExactFrame(() => canvasPng((blob) => {
    if (!blob) return;
    const link = document.createElement('a');
    link.download = name();
    link.href = URL.createObjectURL(blob);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }));
}

export function listenForCaptures() {
  window.viewerCapture = capture;
}
