// The window's pixels on the page's canvas, through a 2D context: the
// curve's exact picture and the overlay (text, lines) are images of their
// own, which each frame puts on the canvas with drawImage, the curve's moved
// where the frame's view puts it while its next picture is worked out. A frame costs
// what moving one picture on a canvas costs. A new picture comes in bands
// into an image of its own, which then takes the last one's place.
import { CURVE_LAYER } from './shared.js';

let canvas = null;
let context = null;
let curveImage = document.createElement('canvas');      // the curve's exact picture
let nextCurveImage = document.createElement('canvas');  // the next, coming in bands
let bandsComing = false;  // a picture is coming into nextCurveImage
const overlayPieces = [];  // the overlay's images and where they go

export function useCanvas(element) {
  canvas = element;
  // Opaque: nothing under it shows through, and the browser need not blend.
  context = canvas.getContext('2d', { alpha: false });
}

// The canvas's own pixels: `device` a side (a new size clears it). The
// image the next picture comes into gets that size too, and its memory, in
// a task of its own at rest, before a picture comes: the browser fills a new
// image's memory the first time it is drawn on. (The picture shown stays as
// it is: it stands in until the next one is there.)
function prepareNextImage() {
  setTimeout(() => {
    const device = canvas.width;
    if (bandsComing) return;  // in use: prepared again once that picture is there
    if (nextCurveImage.width === device && nextCurveImage.height === device) return;
    nextCurveImage.width = nextCurveImage.height = device;
    nextCurveImage.getContext('2d').fillRect(0, 0, 1, 1);
  }, 0);
}

export function sizeCanvas(device) {
  if (canvas.width !== device || canvas.height !== device) canvas.width = canvas.height = device;
  prepareNextImage();
}

// A band of the curve's next picture: `rows` rows of `width` RGBA pixels from
// row `y`; the first band starts the picture, a square `width` a side.
export function curveBand(rgba, width, y, rows) {
  bandsComing = true;
  if (y === 0 && (nextCurveImage.width !== width || nextCurveImage.height !== width))
    nextCurveImage.width = nextCurveImage.height = width;
  nextCurveImage.getContext('2d').putImageData(new ImageData(rgba, width, rows), 0, y);
}

// The next picture is complete: it is the curve's picture from now on.
export function curvePicture() {
  [curveImage, nextCurveImage] = [nextCurveImage, curveImage];
  bandsComing = false;
  prepareNextImage();
}

// The overlay (text, lines): its pieces, each {rgba, x, y, width, height},
// an image of its own; none for no overlay. Their images are kept for the
// next overlay of the same sizes.
export function overlayLayer(pieces) {
  overlayPieces.length = pieces.length;
  for (let i = 0; i < pieces.length; ++i) {
    const { rgba, x, y, width, height } = pieces[i];
    const piece = overlayPieces[i] || (overlayPieces[i] = { image: document.createElement('canvas') });
    if (piece.image.width !== width || piece.image.height !== height) {
      piece.image.width = width;
      piece.image.height = height;
    }
    piece.image.getContext('2d').putImageData(new ImageData(rgba, width, height), 0, 0);
    piece.x = x;
    piece.y = y;
  }
}

function colourOf(abgr) {
  return 'rgb(' + (abgr & 255) + ',' + ((abgr >>> 8) & 255) + ',' + ((abgr >>> 16) & 255) + ')';
}

// A frame, by the curve layer's kind (CurveLayer::Kind, platform/web/web.h):
// the curve's picture as it is (exact), or the clear colour and over it the
// picture moved by the transform (a, b, c, d, e, f) of its device pixels
// (standIn), or the clear colour alone; then the overlay.
export function present(kind, a, b, c, d, e, f, clearColour) {
  context.setTransform(1, 0, 0, 1, 0, 0);
  if (kind === CURVE_LAYER.exact) {
    context.drawImage(curveImage, 0, 0);
  } else {
    context.fillStyle = colourOf(clearColour >>> 0);
    context.fillRect(0, 0, canvas.width, canvas.height);
    if (kind === CURVE_LAYER.standIn) {
      context.imageSmoothingEnabled = false;
      context.setTransform(a, b, c, d, e, f);
      context.drawImage(curveImage, 0, 0);
      context.setTransform(1, 0, 0, 1, 0, 0);
    }
  }
  for (const piece of overlayPieces) context.drawImage(piece.image, piece.x, piece.y);
}

// A frame made elsewhere (ahead.js): the curve's picture (`width` a side,
// RGBA), its overlay's pieces (as overlayLayer takes them) and the kind and
// clear colour to present them by. They take the place of the curve's and
// the overlay's images; false where the picture is not of the canvas's size.
export function presentPicture({ width, rgba, overlay, kind, clearColour }) {
  if (width !== canvas.width || kind !== CURVE_LAYER.exact) return false;
  curveBand(rgba, width, 0, width);
  curvePicture();
  overlayLayer(overlay);
  present(kind, 1, 0, 0, 1, 0, 0, clearColour);
  return true;
}

// The canvas's pixels: {width, height, rgba}, rows from the top. They are
// read from a copy made for reading (willReadFrequently: its pixels live in
// the processor's memory), not from the canvas itself: that flag on the
// window's own canvas would take its every frame off the graphics
// processor, for the sake of the few times it is read.
let reader = null;

export function canvasPixels() {
  if (!reader) {
    const image = document.createElement('canvas');
    reader = image.getContext('2d', { alpha: false, willReadFrequently: true });
  }
  if (reader.canvas.width !== canvas.width || reader.canvas.height !== canvas.height) {
    reader.canvas.width = canvas.width;
    reader.canvas.height = canvas.height;
  }
  reader.drawImage(canvas, 0, 0);
  const image = reader.getImageData(0, 0, canvas.width, canvas.height);
  return { width: image.width, height: image.height, rgba: image.data };
}

// The canvas as a PNG file, as it is now (the browser copies its pixels at
// once): `done(blob)`.
export function canvasPng(done) {
  canvas.toBlob(done, 'image/png');
}
