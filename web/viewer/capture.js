// The window's pictures: the tests' viewerCapture() and the save-png button.
// The drawing buffer is read right after a frame, while it still holds it.
import { isRunning, readPixels, redisplay } from './toolkit.js';

const waiters = [];
let canvas = null;

// After each frame: answers whoever waits for the window's pixels, once the
// frame shows the exact picture (not the last one moved while the new one
// is worked out).
export function frameDrawn(exact) {
  if (!waiters.length || !exact) return;
  const width = canvas.width;
  const height = canvas.height;
  const bottomUp = readPixels(width, height);
  const rgba = new Uint8ClampedArray(width * height * 4);
  for (let y = 0; y < height; ++y)
    rgba.set(bottomUp.subarray((height - 1 - y) * width * 4, (height - y) * width * 4), y * width * 4);
  for (let i = 3; i < rgba.length; i += 4) rgba[i] = 255;
  const picture = { width: width, height: height, rgba: rgba };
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

export function listenForCaptures(canvasElement) {
  canvas = canvasElement;
  window.viewerCapture = capture;
}
