// The window's pictures: the tests' viewerCapture(), viewerCaptureFrames()
// and viewerShowMotion(), and the save-png button.
import { canvasPixels, canvasPng } from './canvas.js';
import { isRunning, motionNow, redisplay, showMotion } from './toolkit.js';

const waiters = [];
const frameWatchers = [];

// After each frame: answers whoever waits for the window's picture, once the
// frame shows the exact picture (not the last one moved while the new one
// is worked out), before anything else can draw on it; and records the
// frames a watcher asked for (`ahead`: the picture was worked out ahead).
export function frameDrawn(exact, ahead) {
  for (const watcher of frameWatchers.slice()) {
    watcher.count += 1;
    if (watcher.numbers.includes(watcher.count)) {
      watcher.frames.push(Object.assign(canvasPixels(), { exact, ahead, motion: motionNow() }));
    }
    if (watcher.count >= Math.max(...watcher.numbers)) {
      frameWatchers.splice(frameWatchers.indexOf(watcher), 1);
      watcher.answer(watcher.frames);
    }
  }
  if (!waiters.length || !exact) return;
  for (const answer of waiters.splice(0)) answer();
}

// The frames drawn from now numbered `numbers` (1 the next): each one's
// pixels as capture() gives them, whether it was exact and worked out
// ahead, and the motion the program held (motionNow).
function captureFrames(numbers) {
  return new Promise((answer) => frameWatchers.push({ numbers, count: 0, frames: [], answer }));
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
  window.viewerCaptureFrames = captureFrames;
  window.viewerShowMotion = showMotion;
}
