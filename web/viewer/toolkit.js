// The page's side of the program's toolkit (platform/web/toolkit.cpp): the
// only module that touches the program's runtime. It loads the program,
// gives it the page's events as a desktop toolkit gives them (keys by
// freeglut's codes, the pointer in the window's own pixels, motion while a
// button is held), runs its frames on animation frames and its timers, idle
// handler and longer work between events, and puts its pictures on the
// canvas (canvas.js). What it calls in the program, all exported by
// platform/web/:
//
//   _toolkitKeyboard, _toolkitSpecial, _toolkitMouse, _toolkitMotion,
//   _toolkitWindowStatus     the handlers, as freeglut calls them
//   _toolkitFrame, _toolkitIdle, _toolkitTimer   a frame, the idle handler,
//                            a timer
//   _resizeWindow            the window resized as a desktop window is
//   _continueSlicedWork      a slice of the work that outlasts a frame
//   _pageFramesWereExact     whether the frames since the last ask were exact
//   _pageFramesHeld          whether the window keeps its last picture for
//                            the clock's motion
//   _pageRequest             what the page asks besides keys and the mouse
//   _viewState               the view shown (the shared link, the tests)
//   _glutPostRedisplay       one more frame
//   _motionAt, _motionValue, _setMotionValue, _showMotion, _clockMovesFrames,
//   _pictureMadeElsewhere    the motion's pictures worked out ahead in
//                            workers (ahead.js, pictures.js)
//
// and what the program calls here, on Module: requestFrame, requestSlices,
// requestIdle, startTimer, sizeCanvas, curveBand, curvePicture, overlayLayer,
// present, windowOpened, pictureShown, watching, workProgress, lessonLine;
// and what it reads there: framePending, set while a frame is asked for and
// still to come. (platform/web/web.h lists the same from the program's side.) The
// runtime's own start (addRunDependency, callMain) is put off to tasks of
// its own; before main, the page may write files into the runtime's memory
// (FS). freeglut's codes come from shared.js, which the build makes.
import {
  curveBand, curvePicture, present, presentPicture, sizeCanvas, overlayLayer, useCanvas,
} from './canvas.js';
import {
  BUTTON_STATES, BUTTONS, CONTROL_CHARACTERS, LEFT_MODIFIERS, RIGHT_MODIFIERS, SPECIAL_KEYS, WHEEL,
  WINDOW_STATUS,
} from './shared.js';

let running = false;
let canvas = null;
let hooks = null;
let windowSide = 0;       // the window's side as the program sees it
let buttonsHeld = 0;      // DOM button bits pressed in the window
let fingersDown = false;  // fingers on the window (touch.js)
let lastMove = 0;         // when the pointer last moved the view
let ahead = null;         // the motion's pictures worked out ahead (ahead.js)
let recorded = null;      // the events given while its module comes

// An event about to be given to the program, for the pictures ahead.
function given(name, args) {
  if (ahead) ahead.input(name, args);
  else recorded.push([name, args, motionNow()]);
}

// What the page gives the program as a desktop's window system would: the
// pictures worked out ahead are made from the same, in the same order.
const EVENTS = new Set(['_toolkitKeyboard', '_toolkitSpecial', '_toolkitMouse', '_toolkitMotion',
                        '_toolkitWindowStatus', '_resizeWindow', '_pageRequest']);

// Set while the program's window exists and the program has not ended.
export function isRunning() {
  return running;
}

// Calls into the program; ending it unwinds through the call.
function call(name, ...args) {
  if (!running) return undefined;
  const event = EVENTS.has(name) && (ahead || recorded) && name;
  if (event) given(name, args);
  try {
    return window.Module[name](...args);
  } catch (error) {
    if (!(error && error.name === 'ExitStatus')) throw error;
    return undefined;
  } finally {
    if (event && ahead) ahead.inputTaken();
  }
}

// The pointer's position in the window's own pixels, from a viewport
// position, however many device pixels the canvas has. The canvas's box is
// asked for when a gesture begins, not at each move: asking may make the
// page lay itself out again.
let box = null;

function windowBox(fresh) {
  if (fresh || !box) box = canvas.getBoundingClientRect();
  return box;
}

function inWindow(clientX, clientY, fresh) {
  const rect = windowBox(fresh);
  return [Math.floor((clientX - rect.left) * (windowSide / rect.width)),
          Math.floor((clientY - rect.top) * (windowSide / rect.height))];
}

// Keys: a special key by freeglut's code, a character by its byte.
export function specialKey(code) {
  call('_toolkitSpecial', code, 0, 0);
}

export function characterKey(byte) {
  call('_toolkitKeyboard', byte, 0, 0);
}

// The page's own keys stay the browser's: Tab and Shift+Tab always move the
// focus on, and Enter and Space press whatever control has the focus. While
// the window has it, or nothing on the page has (the page just opened, a
// click beside the controls), Enter and Space are the program's.
function programHasFocus() {
  const focused = document.activeElement;
  return !focused || focused === canvas || focused === document.body ||
    focused === document.documentElement;
}

function keyDown(event) {
  if (event.key === 'Tab') return;
  if ((event.key === 'Enter' || event.key === ' ') && !programHasFocus()) return;
  if (event.ctrlKey && event.key !== 'Control') return;
  if (event.altKey && event.key !== 'Alt') return;
  if (event.metaKey) return;
  let handled = true;
  if (event.key in SPECIAL_KEYS) specialKey(SPECIAL_KEYS[event.key]);
  else if (event.key in LEFT_MODIFIERS)
    specialKey((event.location === 2 ? RIGHT_MODIFIERS : LEFT_MODIFIERS)[event.key]);
  else if (event.key in CONTROL_CHARACTERS) characterKey(CONTROL_CHARACTERS[event.key]);
  else if (event.key.length === 1 && event.key.charCodeAt(0) < 256) characterKey(event.key.charCodeAt(0));
  else handled = false;
  if (handled) event.preventDefault();
}

// Mouse buttons by the DOM's numbers (0 left, 1 middle, 2 right) at a
// viewport position.
export function buttonDown(button, clientX, clientY) {
  buttonsHeld |= 1 << button;
  call('_toolkitMouse', BUTTONS[button], BUTTON_STATES.down, ...inWindow(clientX, clientY, true));
}

export function buttonUp(button, clientX, clientY) {
  buttonsHeld &= ~(1 << button);
  if (!buttonsHeld) gestureEnded();
  call('_toolkitMouse', BUTTONS[button], BUTTON_STATES.up, ...inWindow(clientX, clientY));
}

export function pointerMove(clientX, clientY) {
  lastMove = performance.now();
  call('_toolkitMotion', ...inWindow(clientX, clientY));
}

// Fingers on the window or not: a gesture by touch.
export function fingersOnWindow(down) {
  fingersDown = down;
  if (!down) gestureEnded();
}

// One notch; away from the user (zoom in) when `away` is true: freeglut's
// wheel buttons, pressed and let go.
export function wheelNotch(away, clientX, clientY) {
  lastMove = performance.now();
  const at = inWindow(clientX, clientY, true);
  call('_toolkitMouse', away ? WHEEL.away : WHEEL.toward, BUTTON_STATES.down, ...at);
  call('_toolkitMouse', away ? WHEEL.away : WHEEL.toward, BUTTON_STATES.up, ...at);
}

export function rightClick(clientX, clientY) {
  buttonDown(2, clientX, clientY);
  buttonUp(2, clientX, clientY);
}

// The window's mouse: a press on the canvas, then motion and the release
// wherever the pointer goes, as a desktop window holds the pointer while a
// button is down.
function listenForPointer() {
  canvas.addEventListener('mousedown', (event) => {
    if (!(event.button in BUTTONS)) return;
    event.preventDefault();
    canvas.focus({ preventScroll: true });
    buttonDown(event.button, event.clientX, event.clientY);
  });
  window.addEventListener('mousemove', (event) => {
    if (buttonsHeld) pointerMove(event.clientX, event.clientY);
  });
  window.addEventListener('mouseup', (event) => {
    if (buttonsHeld & (1 << event.button)) buttonUp(event.button, event.clientX, event.clientY);
  });
  // A release the page never hears of (the focus gone elsewhere, the page
  // hidden): the window lost the pointer, as an unmapped desktop window.
  const lost = () => {
    buttonsHeld = 0;
    gestureEnded();
    call('_toolkitWindowStatus', WINDOW_STATUS.hidden);
  };
  window.addEventListener('blur', lost);
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) lost();
  });
}

// Frames: one on the next animation frame for any number of requests.
let framePending = false;

function frame() {
  framePending = false;
  window.Module.framePending = false;
  hooks.frameStarting();
  // A frame that kept what the canvas shows is not one drawn.
  const made = ahead && ahead.frame();
  if (made === 'shown' || made === 'ended') hooks.frameDrawn(true);
  // At a motion's end the page's instance draws the frame too, for its own
  // store of the curve; it shows the same picture, or keeps the canvas.
  if (made === 'ended') call('_toolkitFrame');
  else if (made !== 'shown' && made !== 'kept' && call('_toolkitFrame') && running) hooks.frameDrawn(false);
  if (slicesAfterFrame) {
    slicesAfterFrame = false;
    nextSlice();
  }
}

function requestFrame() {
  if (framePending || !running) return;
  framePending = true;
  window.Module.framePending = true;
  hooks.frameRequested();
  // A frame drawn sooner (below) leaves nothing for this one.
  requestAnimationFrame(() => {
    if (framePending) frame();
  });
}

export function redisplay() {
  requestFrame();
}

// Tasks of their own, as soon as the page has handled what waits.
function taskQueue(run) {
  const channel = new MessageChannel();
  channel.port1.onmessage = run;
  return () => channel.port2.postMessage(null);
}

// Work that outlasts a frame goes on in slices of SLICE milliseconds, each
// a task of its own, so that events get through between them.
const SLICE = 10;
let working = false;
let slicesAfterFrame = false;
// While a gesture moves the view, the work waits until it rests this long
// (ms) or ends: what it would work out is of a view already gone.
const GESTURE_REST = 100;
let gestureWait = null;

// The gesture has ended: work waiting for it goes on at once.
function gestureEnded() {
  lastMove = 0;
  if (gestureWait === null) return;
  clearTimeout(gestureWait);
  gestureWait = null;
  nextSlice();
}
const nextSlice = taskQueue(() => {
  // A frame waiting goes first; the work goes on after it.
  if (framePending) {
    slicesAfterFrame = true;
    return;
  }
  const moving = (buttonsHeld || fingersDown) && performance.now() - lastMove < GESTURE_REST;
  if (moving) {
    gestureWait = setTimeout(() => {
      gestureWait = null;
      nextSlice();
    }, GESTURE_REST - (performance.now() - lastMove));
    return;
  }
  const more = running && call('_continueSlicedWork', SLICE);
  if (more) nextSlice();
  else working = false;
  // While the window keeps its last picture for the clock's motion, the
  // frame the work asked for goes on at once: it shows nothing until its
  // picture is ready, and that picture need not wait for the display.
  if (framePending && running && call('_pageFramesHeld')) frame();
});

function requestSlices() {
  if (working) return;
  working = true;
  nextSlice();
}

// The idle handler, between events for as long as it is registered.
let idling = false;
const nextIdle = taskQueue(() => {
  idling = running && Boolean(call('_toolkitIdle'));
  if (idling) nextIdle();
});

function requestIdle() {
  if (idling) return;
  idling = true;
  nextIdle();
}

function startTimer(id, milliseconds) {
  setTimeout(() => {
    // A timer of no delay is the program's own next step (a lesson's
    // first), not the clock's: the pictures ahead take it as an event.
    const event = (ahead || recorded) && milliseconds === 0 && running;
    if (event) given('timer', []);
    call('_toolkitTimer', id);
    if (event && ahead) ahead.inputTaken();
  }, milliseconds);
}

// The window resized to side x side, as a user resizes a desktop window,
// and shown on device x device pixels of the screen.
export function resizeWindow(side, device) {
  windowSide = side;
  box = null;
  call('_resizeWindow', side, device);
}

// Whether every frame since the last call showed an exact picture, not the
// last one moved while the new one is worked out.
export function framesWereExact() {
  return call('_pageFramesWereExact') !== 0;
}

// The motion as numbers (platform/web/ahead.cpp): as it will stand `ahead`
// ms from now, or as the program holds it (motionNow: the tests' record of
// what a frame showed).
export function motionAt(ahead) {
  const count = call('_motionAt', ahead) || 0;
  return Array.from({ length: count }, (_, i) => call('_motionValue', i));
}

export function motionNow() {
  return motionAt(-1);
}

// Puts a motion so read in place: the program holds it; showMotion also
// draws it.
export function putMotion(values) {
  values.forEach((value, index) => call('_setMotionValue', index, value));
  call('_showMotion', values.length);
}

export function showMotion(values) {
  putMotion(values);
  redisplay();
}

// One of the page's requests (PageRequest in platform/platform.h).
export function pageRequest(request, value) {
  call('_pageRequest', request, value);
}

// The view the program shows: zoom notches and pan.
export function viewState() {
  return { notches: call('_viewState', 0), panX: call('_viewState', 1),
           panY: call('_viewState', 2) };
}

// The program's WebAssembly, fetched with a count of the bytes come so far
// (progress(fraction), the fraction 0 to 1 where the size is known), then
// compiled and instantiated with the runtime's imports.
let compiled = null;  // the program's WebAssembly, compiled

async function loadWebAssembly(url, imports, progress) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(url + ': ' + response.status);
  const total = Number(response.headers.get('Content-Length')) || 0;
  let bytes;
  if (response.body && total) {
    const reader = response.body.getReader();
    const parts = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      received += value.length;
      progress(Math.min(1, received / total));
    }
    bytes = new Uint8Array(received);
    let offset = 0;
    for (const part of parts) {
      bytes.set(part, offset);
      offset += part.length;
    }
  } else {
    bytes = new Uint8Array(await response.arrayBuffer());
    progress(1);
  }
  const result = await WebAssembly.instantiate(bytes, imports);
  compiled = result.module;
  return result;
}

// Whether the motion's pictures may be worked out ahead: where the browser
// has workers, unless the address says workers=0.
function workersWanted() {
  return typeof Worker === 'function' &&
    new URLSearchParams(location.search).get('workers') !== '0';
}

// Runs the program on `input` (bytes) with `element` as its window. The
// hooks: write(stream, byte) for its output, loading(fraction) while its
// WebAssembly comes (then 'compiling'), opened() once its window exists,
// frameRequested() when a frame is asked for, frameStarting() and
// frameDrawn(ahead) around each frame (ahead: its picture was worked out
// ahead, in a worker), pictureShown(level, letter) when the
// window shows another level (letter: the program's letter for it, or ''),
// watching(flags, changeT, numbers, pointStep) when what the user watches changed
// (platform/web/process.cpp), workProgress(stage, fraction) while a picture is being made
// ('walk' or 'pixels', 1 when done), fullScreen(whole) when the window
// takes the whole screen or gives it back, offerFile(name, bytes) with a
// file the program wrote for the user (R's animation), lessonLine(line)
// with the state as a lesson line (L), ended(code) when it has ended,
// failed() when its script did not load. `start` may give the program's
// arguments (args) and files put in its memory before main (files: path to
// bytes), as a lesson comes.
export function startProgram(program, input, element, pageHooks, start = {}) {
  const args = start.args || [];
  const files = start.files || {};
  canvas = element;
  hooks = pageHooks;
  useCanvas(canvas);
  let position = 0;
  window.addEventListener('error', (event) => {
    // Ending the program unwinds through the handler that called exit().
    if (event.error && event.error.name === 'ExitStatus') event.preventDefault();
  });
  window.addEventListener('keydown', keyDown);
  const nextTask = (action) => taskQueue(action)();
  window.Module = {
    stdin: () => (position < input.length ? input[position++] : null),
    // The runtime hands bytes over 127 as negative numbers (a signed char).
    stdout: (byte) => hooks.write('stdout', byte & 255),
    stderr: (byte) => hooks.write('stderr', byte & 255),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // The runtime's start, then the program's, each a task of its own, so
    // that the page can take events between them.
    preRun: [() => {
      addRunDependency('own task');
      nextTask(() => removeRunDependency('own task'));
    }],
    noInitialRun: true,
    onRuntimeInitialized: () => nextTask(() => {
      for (const [path, bytes] of Object.entries(files)) {
        const folder = path.slice(0, path.lastIndexOf('/'));
        if (folder) window.Module.FS.mkdirTree(folder);
        window.Module.FS.writeFile(path, bytes);
      }
      window.Module.callMain(args);
    }),
    // The runtime's own loading, with the page told how far it has come.
    instantiateWasm: (imports, receive) => {
      loadWebAssembly(program + '.wasm', imports, (fraction) => {
        hooks.loading(fraction);
        if (fraction >= 1) hooks.loading('compiling');
      }).then((result) => receive(result.instance, result.module), () => hooks.failed());
      return {};
    },
    windowOpened: () => {
      running = true;
      windowSide = canvas.width;
      // The pictures ahead are wanted only once something moves: their
      // module comes after the window has opened, not before the first
      // picture.
      if (workersWanted() && compiled) {
        recorded = [];
        import('./ahead.js').then(({ picturesAhead }) => {
          if (running) {
            ahead = picturesAhead(call, {
              module: compiled, script: new URL(program + '.js', document.baseURI).href,
              input: Uint8Array.from(input), args, files,
            }, presentPicture, recorded);
          }
          recorded = null;
        }, () => { recorded = null; });
      }
      listenForPointer();
      // After main has entered the toolkit's loop, whose first reshape
      // gives the window its own size.
      queueMicrotask(() => hooks.opened());
    },
    sizeCanvas: sizeCanvas,
    curveBand: curveBand,
    curvePicture: curvePicture,
    overlayLayer: overlayLayer,
    present: present,
    requestFrame: requestFrame,
    requestSlices: requestSlices,
    requestIdle: requestIdle,
    startTimer: startTimer,
    pictureShown: (level, letter) => hooks.pictureShown(level, letter),
    watching: (flags, changeT, numbers, pointStep) => hooks.watching(flags, changeT, numbers, pointStep),
    workProgress: (stage, fraction) => hooks.workProgress(stage, fraction),
    fullScreen: (whole) => hooks.fullScreen(whole),
    offerFile: (name, bytes) => hooks.offerFile(name, bytes),
    lessonLine: (line) => hooks.lessonLine(line),
    onExit: (code) => {
      running = false;
      if (ahead) ahead.end();
      ahead = null;
      hooks.ended(code);
    },
  };
  const script = document.createElement('script');
  script.src = program + '.js';
  script.onerror = () => hooks.failed();
  // Once the page's head says the program may come (program.html.in).
  (window.programMayLoad || Promise.resolve()).then(() => document.body.appendChild(script));
}
