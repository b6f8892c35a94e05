// The window's pictures: the tests' viewerCapture() and the save-png button.
import { canvasPixels } from './canvas.js';
import { isRunning, redisplay } from './toolkit.js';

const waiters = [];

// After each frame: answers whoever waits for the window's pixels, once the
// frame shows the exact picture (not the last one moved while the new one
// is worked out).
export function frameDrawn(exact) {
  if (!waiters.length || !exact) return;
  const picture = canvasPixels();
  for (const resolve of waiters.splice(0)) resolve(picture);
}

// The window's pixels after one more frame, once it shows the exact
// picture: {width, height, rgba}, rows from the top, in device pixels.
export function capture() {
  return new Promise((resolve, reject) => {
    if (!isRunning()) {
      reject(new Error('no window'));
      return;
    }
    waiters.push(resolve);
    redisplay();
  });
}

// Downloads the window as a PNG file named `name()`.
export function savePicture(name) {
  capture().then((picture) => {
    const paper = document.createElement('canvas');
    paper.width = picture.width;
    paper.height = picture.height;
    paper.getContext('2d').putImageData(
      new ImageData(picture.rgba, picture.width, picture.height), 0, 0);
    paper.toBlob((blob) => {
      const link = document.createElement('a');
      link.download = name();
      link.href = URL.createObjectURL(blob);
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    }, 'image/png');
  }, () => {});
}

export function listenForCaptures() {
  window.viewerCapture = capture;
}
