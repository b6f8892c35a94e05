// A dedicated worker running an instance of a viewer's WebAssembly of its
// own, with no page: the program reads the same input, gets the same window
// side and device pixels and the same keys as the page's (by freeglut's
// codes), and every frame and slice of work runs to its end at once. The
// window's last picture, the curve's exact one with the overlay's opaque
// pixels over it as the page's canvas has them, comes back by transfer as
// {width, rgba}.
//
// The message: {program, input (text), side, device, keys: [[kind, code]]},
// kind 'c' for a character, 's' for a special key.
let frameWanted = false;
let slicesWanted = false;
let building = null;  // the picture coming in bands
let picture = null;   // the last one complete
let width = 0;
let overlay = null;   // {rgba, x, y, width, height}, or null for none

function withOverlay() {
  if (!overlay) return;
  for (let row = 0; row < overlay.height; ++row) {
    for (let column = 0; column < overlay.width; ++column) {
      const from = 4 * (row * overlay.width + column);
      if (overlay.rgba[from + 3] === 0) continue;
      const to = 4 * ((overlay.y + row) * width + overlay.x + column);
      picture.set(overlay.rgba.subarray(from, from + 4), to);
    }
  }
}

function runWhatWaits() {
  while (frameWanted || slicesWanted) {
    if (slicesWanted) {
      slicesWanted = false;
      while (self.Module._continueSlicedWork(1e9));
    }
    if (frameWanted) {
      frameWanted = false;
      self.Module.framePending = false;
      self.Module._toolkitFrame();
    }
  }
}

onmessage = (event) => {
  const { program, input, side, device, keys } = event.data;
  const bytes = new TextEncoder().encode(input);
  let position = 0;
  const ignore = () => {};
  self.Module = {
    noInitialRun: true,
    // The program's files are the site's, not beside this script.
    locateFile: (path) => '/' + path,
    onAbort: (what) => { throw new Error('the program aborted: ' + what); },
    stdin: () => (position < bytes.length ? bytes[position++] : null),
    stdout: ignore, stderr: ignore, print: ignore, printErr: ignore,
    onRuntimeInitialized: () => self.Module.callMain([]),
    // After main has entered the toolkit's loop, as on the page.
    windowOpened: () => setTimeout(() => {
      self.Module._resizeWindow(side, device);
      runWhatWaits();
      for (const [kind, code] of keys) {
        if (kind === 'c') self.Module._toolkitKeyboard(code, 0, 0);
        else self.Module._toolkitSpecial(code, 0, 0);
        runWhatWaits();
      }
      withOverlay();
      postMessage({ width, rgba: picture }, [picture.buffer]);
    }, 0),
    curveBand: (rgba, bandWidth, y) => {
      if (y === 0) {
        width = bandWidth;
        building = new Uint8ClampedArray(width * width * 4);
      }
      building.set(rgba, y * width * 4);
    },
    curvePicture: () => { picture = building; },
    requestFrame: () => {
      frameWanted = true;
      self.Module.framePending = true;
    },
    requestSlices: () => { slicesWanted = true; },
    // No clock: the keys alone move the figure.
    startTimer: ignore,
    overlayLayer: (rgba, x, y, overlayWidth, height) => {
      overlay = rgba ? { rgba: rgba.slice(), x, y, width: overlayWidth, height } : null;
    },
    sizeCanvas: ignore, present: ignore, requestIdle: ignore,
    pictureShown: ignore, watching: ignore, workProgress: ignore, lessonLine: ignore,
    fullScreen: ignore, offerFile: ignore, onExit: ignore,
  };
  importScripts('/' + program + '.js');
};
