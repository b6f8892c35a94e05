// A dedicated worker that makes the window's pictures with an instance of
// the viewer's WebAssembly of its own, with no page (ahead.js starts it).
// The program reads the page's input, its arguments and files, and is
// given the page's events in their order, each with the motion the clock
// had moved to just before it; then, for each picture asked for, the motion
// of that picture. Every frame and slice of work runs to its end at once,
// and there is no clock: what moves by itself stands where the numbers put
// it. The window's last picture comes back by transfer: the curve's layer,
// the overlay over it and the clear colour, as the page's canvas takes them.
//
// A message may hold, done in this order:
//   start: {module, script, input, args, files}
//       the worker's instance (module: the program's compiled WebAssembly,
//       script: its runtime's address), started; its frames wait
//   events: [[name, args, motion]]
//       the program's function and its arguments ('timer': its next timer
//       of no delay), each after the motion as numbers, where given
//   values
//       the picture of the motion `values` (null: as the events leave it),
//       the one thing answered
// spare: an RGBA buffer of the page's for the picture to come back in. The
// answer: {width, rgba, overlay: [{rgba, x, y, width, height}], kind,
// clearColour}, or {error}.
'use strict';

let frameWanted = false;
let slicesWanted = false;
let timersDue = [];
let building = null;  // the curve's picture coming in bands
let picture = null;   // the last one complete
let width = 0;
let overlay = [];     // its pieces
let presented = null; // the last frame's kind and clear colour

// Frames and slices of work, until none is left.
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

function putMotion(values) {
  values.forEach((value, index) => self.Module._setMotionValue(index, value));
  self.Module._showMotion(values.length);
}

// A new instance of the program, run until its window is open and the
// events are in: resolves once there.
function startProgram({ module, script, input, args, files }) {
  let position = 0;
  const ignore = () => {};
  return new Promise((resolve, reject) => {
    self.Module = {
      noInitialRun: true,
      instantiateWasm: (imports, receive) => {
        WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module),
                                                      reject);
        return {};
      },
      onAbort: (what) => reject(new Error('the program aborted: ' + what)),
      stdin: () => (position < input.length ? input[position++] : null),
      stdout: ignore, stderr: ignore, print: ignore, printErr: ignore,
      onRuntimeInitialized: () => {
        try {
          for (const [path, bytes] of Object.entries(files)) {
            const folder = path.slice(0, path.lastIndexOf('/'));
            if (folder) self.Module.FS.mkdirTree(folder);
            self.Module.FS.writeFile(path, bytes);
          }
          self.Module.callMain(args);
        } catch (error) {
          if (!(error && error.name === 'ExitStatus')) reject(error);
        }
      },
      // After main has entered the toolkit's loop, as on the page; its
      // frames wait for the events.
      windowOpened: () => setTimeout(resolve, 0),
      curveBand: (rgba, bandWidth, y) => {
        if (y === 0) {
          width = bandWidth;
          building = new Uint8ClampedArray(width * width * 4);
        }
        building.set(rgba, y * width * 4);
      },
      curvePicture: () => { picture = building; },
      overlayLayer: (pieces) => {
        overlay = pieces.map((piece) => Object.assign({}, piece, { rgba: piece.rgba.slice() }));
      },
      present: (kind, a, b, c, d, e, f, clearColour) => { presented = { kind, clearColour }; },
      requestFrame: () => {
        frameWanted = true;
        self.Module.framePending = true;
      },
      requestSlices: () => { slicesWanted = true; },
      // The clock's ticks do not run: the motion comes as numbers. A timer
      // of no delay (a lesson's first step) runs where the events say the
      // page's did.
      startTimer: (id, milliseconds) => {
        if (milliseconds === 0) timersDue.push(id);
      },
      sizeCanvas: ignore, requestIdle: ignore,
      pictureShown: ignore, watching: ignore, workProgress: ignore, lessonLine: ignore,
      fullScreen: ignore, offerFile: ignore,
      onExit: () => reject(new Error('the program ended')),
    };
    importScripts(script);
  });
}

function replay(events) {
  for (const [name, args, motion] of events) {
    if (motion) putMotion(motion);
    if (name !== 'timer') self.Module[name](...args);
    else if (timersDue.length) self.Module._toolkitTimer(timersDue.shift());
  }
}

// The window's picture once the motion is `values` (null: as it stands).
function makePicture(values, spare) {
  if (values) {
    putMotion(values);
    self.Module._glutPostRedisplay();
  }
  runWhatWaits();
  if (!picture || !presented) throw new Error('no picture');
  const rgba = spare && spare.length === picture.length ? spare : new Uint8ClampedArray(picture.length);
  rgba.set(picture);
  return { width, rgba, overlay, kind: presented.kind, clearColour: presented.clearColour };
}

let running = Promise.resolve();

onmessage = (event) => {
  const request = event.data;
  running = running.then(async () => {
    if (request.start) {
      // The runtime's script keeps its state in the worker's globals: it
      // runs once.
      if (self.Module) throw new Error('one program a worker');
      await startProgram(request.start);
    }
    if (request.events) replay(request.events);
    if (request.values === undefined) return;
    const made = makePicture(request.values, request.spare && new Uint8ClampedArray(request.spare));
    postMessage(made, [made.rgba.buffer]);
  }).catch((error) => {
    postMessage({ error: String(error && error.stack || error) });
    running = Promise.resolve();
  });
};
