// The bridge to the program and its toolkit: the only module that touches the
// runtime's private parts. The program is emscripten's build of a GLUT
// program; its script defines, as globals of the page, the runtime (Module),
// the toolkit (GLUT, whose handlers turn browser events into the program's
// GLUT callbacks) and the toolkit's redisplay request (_glutPostRedisplay).
// Nothing else of the page calls into them:
//
//   GLUT.onKeydown/onKeyup, onMouseButtonDown/Up, onMousemove, onMouseWheel
//       the toolkit's own event handlers: every key, button and notch the
//       page stands in for goes through them, so that the program hears it
//       exactly as it hears a real one
//   _glutPostRedisplay
//       asks for one more frame
//   Module.ctx
//       the WebGL context, read right after a frame while the drawing buffer
//       still holds it
//   Browser.calculateMouseEvent
//       where the toolkit takes the pointer's position from: replaced so that
//       it gives the window's own pixels (the program's), not the canvas's
//       device pixels
//   Module._resizeWindow, _continuePixelWork, _framesWereExact, _viewState,
//   _windowLostPointer
//       the program's platform layer (platform/web): the window resized as a
//       desktop window is, the slices of its pixel work, whether its last
//       frames showed exact pictures, the view it shows, the pointer lost
//   addRunDependency, removeRunDependency, Module.callMain
//       the runtime's start, put off to tasks of their own
//   the runtime's keep-alive count
//       kept by the platform layer itself (platform/web/platform_web.cpp)

let running = false;
let canvas = null;
// The window's side as the program sees it.
let windowSide = 0;

// Set while the program's window exists and the program has not ended.
export function isRunning() {
  return running;
}

// Ending the program unwinds through the handler that called exit().
function toToolkit(action) {
  if (!running) return;
  try {
    action();
  } catch (error) {
    if (!(error && error.name === 'ExitStatus')) throw error;
  }
}

// An event as the toolkit reads it, at the pointer's viewport position
// (clientX, clientY), with the page position worked out from how far the
// page is scrolled.
function pointerEvent(type, button, clientX, clientY, more) {
  return Object.assign({
    type: type, button: button, target: canvas,
    clientX: clientX, clientY: clientY,
    pageX: clientX + window.scrollX, pageY: clientY + window.scrollY,
    shiftKey: false, ctrlKey: false, altKey: false, metaKey: false,
    preventDefault: () => {},
  }, more);
}

// A key pressed and let go, by its DOM key code.
export function pressKey(keyCode) {
  toToolkit(() => {
    const event = { keyCode: keyCode, shiftKey: false, ctrlKey: false, altKey: false,
                    metaKey: false, preventDefault: () => {} };
    GLUT.onKeydown(event);
    GLUT.onKeyup(event);
  });
}

// Mouse buttons by the DOM's numbers: 0 left, 1 middle, 2 right.
export function buttonDown(button, x, y) {
  toToolkit(() => GLUT.onMouseButtonDown(pointerEvent('mousedown', button, x, y)));
}

export function pointerMove(x, y) {
  toToolkit(() => GLUT.onMousemove(pointerEvent('mousemove', 0, x, y)));
}

export function buttonUp(button, x, y) {
  toToolkit(() => GLUT.onMouseButtonUp(pointerEvent('mouseup', button, x, y)));
}

// One notch; towards the screen (zoom in) when `away` is true, as the
// desktop's wheel button 3.
export function wheelNotch(away, x, y) {
  toToolkit(() => GLUT.onMouseWheel(
    pointerEvent('DOMMouseScroll', 0, x, y, { detail: away ? -3 : 3 })));
}

export function rightClick(x, y) {
  buttonDown(2, x, y);
  buttonUp(2, x, y);
}

// One more frame, as the toolkit draws it.
export function redisplay() {
  window._glutPostRedisplay();
}

// The window resized to side x side, as a user resizes a desktop window,
// and shown on device x device pixels of the screen.
export function resizeWindow(side, device) {
  windowSide = side;
  toToolkit(() => window.Module._resizeWindow(side, device));
}

// The pointer's position as the toolkit hears it: in the window's own
// pixels, however many device pixels the canvas has. (The toolkit's own
// reckoning scales by the canvas's pixels to its size on the page.)
function pointerInWindow(event) {
  const rect = canvas.getBoundingClientRect();
  const x = (event.pageX - (window.scrollX + rect.left)) * (windowSide / rect.width);
  const y = (event.pageY - (window.scrollY + rect.top)) * (windowSide / rect.height);
  Browser.mouseMovementX = x - Browser.mouseX;
  Browser.mouseMovementY = y - Browser.mouseY;
  Browser.mouseX = x;
  Browser.mouseY = y;
}

// Runs `action` as a task of its own, as soon as the page has handled what
// waits for it.
function nextTask(action) {
  const channel = new MessageChannel();
  channel.port1.onmessage = () => action();
  channel.port2.postMessage(null);
}

// The pixel work of a view that takes longer than a frame goes on in slices
// of SLICE milliseconds, each its own task, so that events get through
// between them.
const SLICE = 10;
let working = false;
const slices = new MessageChannel();
slices.port1.onmessage = () => {
  if (!running) {
    working = false;
    return;
  }
  let more = 0;
  toToolkit(() => { more = window.Module._continuePixelWork(SLICE); });
  if (more) slices.port2.postMessage(null);
  else working = false;
};

function pixelWork() {
  if (working) return;
  working = true;
  slices.port2.postMessage(null);
}

// Whether every frame since the last call showed an exact picture, not the
// last one moved while the new one is worked out.
export function framesWereExact() {
  return window.Module._framesWereExact() !== 0;
}

// The view the program shows: zoom notches and pan (for the tests).
export function viewState() {
  const state = window.Module._viewState;
  return { notches: state(0), panX: state(1), panY: state(2) };
}

// The drawing buffer's pixels, rows from the bottom (as WebGL reads them).
export function readPixels(width, height) {
  const context = window.Module.ctx;
  const bottomUp = new Uint8Array(width * height * 4);
  context.readPixels(0, 0, width, height, context.RGBA, context.UNSIGNED_BYTE, bottomUp);
  return bottomUp;
}

// The program's WebAssembly, fetched with a count of the bytes come so far
// (progress(fraction), the fraction 0 to 1 where the size is known), then
// compiled and instantiated with the runtime's imports.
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
  return WebAssembly.instantiate(bytes, imports);
}

// Runs the program on `input` (bytes) with `element` as its window. The
// hooks: write(stream, byte) for its output, loading(fraction) while its
// WebAssembly comes (then 'compiling'), opened() once its window exists,
// frameStarting() and frameDrawn() around each frame,
// pictureShown(level, letter) when the window shows another level (letter:
// fillview's orientation, '' for flakeview), ended(code) when it has ended,
// failed() when its script did not load.
export function startProgram(program, input, element, hooks) {
  canvas = element;
  let position = 0;
  window.addEventListener('error', (event) => {
    // Ending the program unwinds through the toolkit's key handler.
    if (event.error && event.error.name === 'ExitStatus') event.preventDefault();
  });
  window.Module = {
    canvas: canvas,
    stdin: () => (position < input.length ? input[position++] : null),
    stdout: (byte) => hooks.write('stdout', byte),
    stderr: (byte) => hooks.write('stderr', byte),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // The runtime's start, then the program's, each a task of its own, so
    // that the page can take events between them.
    preRun: [() => {
      addRunDependency('own task');
      nextTask(() => removeRunDependency('own task'));
    }],
    noInitialRun: true,
    onRuntimeInitialized: () => nextTask(() => window.Module.callMain()),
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
      Browser.calculateMouseEvent = pointerInWindow;
      // A release the page never hears of (the focus gone elsewhere, the
      // page hidden) must not leave a drag going on.
      const lostPointer = () => toToolkit(() => window.Module._windowLostPointer());
      window.addEventListener('blur', lostPointer);
      document.addEventListener('visibilitychange', () => {
        if (document.hidden) lostPointer();
      });
      // After main has entered the toolkit's loop, whose first reshape
      // gives the window the canvas's size.
      queueMicrotask(() => hooks.opened());
    },
    pixelWork: pixelWork,
    pictureShown: (level, letter) => hooks.pictureShown(level, letter),
    preMainLoop: () => hooks.frameStarting(),
    postMainLoop: () => hooks.frameDrawn(),
    onExit: (code) => {
      running = false;
      hooks.ended(code);
    },
  };
  const script = document.createElement('script');
  script.src = program + '.js';
  script.onerror = () => hooks.failed();
  document.body.appendChild(script);
}
