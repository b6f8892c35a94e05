// The window's pixels on the page's canvas, through a 2D context: the
// curve's exact picture and the text are images of their own, which each
// frame puts on the canvas with drawImage, the curve's moved where the
// frame's view puts it while its new picture is worked out. The browser
// shows a canvas drawn this way as a page shows any picture it moves.

const EXACT = 1;
const STAND_IN = 2;

let canvas = null;
let context = null;
const curveImage = document.createElement('canvas');
let textImage = null;
let textX = 0;
let textY = 0;

export function useCanvas(element) {
  canvas = element;
  // Opaque: nothing under it shows through, and the browser need not blend.
  context = canvas.getContext('2d', { alpha: false });
}

// The canvas's own pixels: `device` a side (a new size clears it).
export function sizeCanvas(device) {
  if (canvas.width !== device || canvas.height !== device) canvas.width = canvas.height = device;
}

function imageOf(target, rgba, width, height) {
  if (target.width !== width || target.height !== height) {
    target.width = width;
    target.height = height;
  }
  target.getContext('2d').putImageData(new ImageData(rgba, width, height), 0, 0);
}

// The curve's new exact picture: `side` x `side` RGBA bytes, rows from the top.
export function curvePicture(rgba, side) {
  imageOf(curveImage, rgba, side, side);
}

// The text's image at (x, y), or none (width 0).
export function textLayer(rgba, x, y, width, height) {
  if (!width) {
    textImage = null;
    return;
  }
  textImage = textImage || document.createElement('canvas');
  imageOf(textImage, rgba, width, height);
  textX = x;
  textY = y;
}

function colourOf(abgr) {
  return 'rgb(' + (abgr & 255) + ',' + ((abgr >>> 8) & 255) + ',' + ((abgr >>> 16) & 255) + ')';
}

// A frame: the curve's picture as it is (EXACT), or the clear colour and
// over it the picture moved by the transform (a, b, c, d, e, f) (STAND_IN),
// or the clear colour alone; then the text.
export function present(kind, a, b, c, d, e, f, clearColour) {
  context.setTransform(1, 0, 0, 1, 0, 0);
  if (kind === EXACT) {
    context.drawImage(curveImage, 0, 0);
  } else {
    context.fillStyle = colourOf(clearColour >>> 0);
    context.fillRect(0, 0, canvas.width, canvas.height);
    if (kind === STAND_IN) {
      context.imageSmoothingEnabled = false;
      context.setTransform(a, b, c, d, e, f);
      context.drawImage(curveImage, 0, 0);
      context.setTransform(1, 0, 0, 1, 0, 0);
    }
  }
  if (textImage) context.drawImage(textImage, textX, textY);
}

// The canvas's pixels: {width, height, rgba}, rows from the top.
export function canvasPixels() {
  const image = context.getImageData(0, 0, canvas.width, canvas.height);
  return { width: image.width, height: image.height, rgba: image.data };
}

