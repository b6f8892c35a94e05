// The page around one viewer program (flakeview or fillview, from the body's
// data-program): its console and its window.
//
//   page.html?input=BYTES   runs the program at once with BYTES (URL-encoded,
//                           '+' for a space) as its standard input, then end
//                           of input
//   page.html               shows a form in the program's own words, which
//                           starts the program with the lines a user would
//                           type at its prompts
//
// Everything the program writes to standard output and standard error is
// shown verbatim, byte for byte, in #console; its window is #canvas, which
// takes the keys (and the mouse: the page does not scroll on the wheel over
// it). When the program ends, #status shows "exit N" and the page offers to
// start it again.
// #canvas carries data-frames, the number of frames drawn so far.
//
// With &bench in the address each frame also waits for the renderer to
// finish, and its time in milliseconds is appended to data-frame-times.
//
// The window is a square canvas of side S, the largest that fits the
// viewport beside the console (landscape) or under it (portrait), at most the
// program's own size; the canvas's size in pixels is its size on the page, and
// the program sees every change of S as a resized desktop window. Buttons by
// the window and gestures on it stand for the keys and mouse buttons: each is
// handed to the toolkit's own handlers as that key or button.
// viewerCapture() (for the tests) resolves to the window's pixels after one
// more frame: {width, height, rgba}, rows from the top.
'use strict';

(function () {
  const program = document.body.dataset.program;
  const form = document.getElementById('form');
  const view = document.getElementById('program');
  const consoleElement = document.getElementById('console');
  const statusElement = document.getElementById('status');
  const canvas = document.getElementById('canvas');
  const controls = document.getElementById('controls');

  // Set while the program's window exists and the program has not ended.
  let running = false;
  // The program's own window size, and the bytes of its standard input.
  let nativeSide = 0;
  let programInput = [];

  // Percent escapes are bytes, '+' is a space, any other character stands
  // for its UTF-8 bytes.
  function decodeBytes(text) {
    const bytes = [];
    const encoder = new TextEncoder();
    for (let i = 0; i < text.length;) {
      const hex = text.substr(i + 1, 2);
      if (text[i] === '%' && /^[0-9a-fA-F]{2}$/.test(hex)) {
        bytes.push(parseInt(hex, 16));
        i += 3;
      } else if (text[i] === '+') {
        bytes.push(32);
        i += 1;
      } else {
        const character = String.fromCodePoint(text.codePointAt(i));
        bytes.push(...encoder.encode(character));
        i += character.length;
      }
    }
    return bytes;
  }

  function queryParameter(name) {
    const query = location.search.slice(1);
    if (!query) return null;
    for (const part of query.split('&')) {
      const equals = part.indexOf('=');
      const key = equals < 0 ? part : part.slice(0, equals);
      if (decodeBytes(key).length === name.length &&
          String.fromCharCode(...decodeBytes(key)) === name) {
        return equals < 0 ? '' : part.slice(equals + 1);
      }
    }
    return null;
  }

  // The form: each field is one line of input, in the form's order.
  function showForm() {
    form.hidden = false;
    form.addEventListener('submit', (event) => {
      event.preventDefault();
      const lines = Array.from(form.elements)
        .filter((element) => element.name)
        .map((element) => element.value + '\n');
      location.search = '?input=' + encodeURIComponent(lines.join(''));
    });
  }

  // Bytes go into text nodes one character per byte, stdout and stderr
  // each in its own run of nodes, in the order they were written.
  let lastStream = null;
  let lastNode = null;
  function write(stream, byte) {
    if (stream !== lastStream) {
      lastStream = stream;
      lastNode = document.createTextNode('');
      if (stream === 'stderr') {
        const span = document.createElement('span');
        span.className = 'stderr';
        span.appendChild(lastNode);
        consoleElement.appendChild(span);
      } else {
        consoleElement.appendChild(lastNode);
      }
    }
    lastNode.appendData(String.fromCharCode(byte));
  }

  // The toolkit ----------------------------------------------------------------
  // Every key, button and notch goes through the toolkit's own handlers (GLUT,
  // the runtime's), with the pointer's page position worked out from where it
  // is in the viewport and how far the page is scrolled.

  // Ending the program unwinds through the handler that called exit().
  function toToolkit(action) {
    if (!running) return;
    try {
      action();
    } catch (error) {
      if (!(error && error.name === 'ExitStatus')) throw error;
    }
  }

  function pointerEvent(type, button, clientX, clientY, more) {
    return Object.assign({
      type: type, button: button, target: canvas,
      clientX: clientX, clientY: clientY,
      pageX: clientX + window.scrollX, pageY: clientY + window.scrollY,
      shiftKey: false, ctrlKey: false, altKey: false, metaKey: false,
      preventDefault: () => {},
    }, more);
  }

  function pressKey(keyCode) {
    toToolkit(() => {
      const event = { keyCode: keyCode, shiftKey: false, ctrlKey: false, altKey: false,
                      metaKey: false, preventDefault: () => {} };
      GLUT.onKeydown(event);
      GLUT.onKeyup(event);
    });
  }

  function buttonDown(button, x, y) {
    toToolkit(() => GLUT.onMouseButtonDown(pointerEvent('mousedown', button, x, y)));
  }

  function pointerMove(x, y) {
    toToolkit(() => GLUT.onMousemove(pointerEvent('mousemove', 0, x, y)));
  }

  function buttonUp(button, x, y) {
    toToolkit(() => GLUT.onMouseButtonUp(pointerEvent('mouseup', button, x, y)));
  }

  // One notch; towards the screen (zoom in) when `away` is true, as the
  // desktop's wheel button 3.
  function wheelNotch(away, x, y) {
    toToolkit(() => GLUT.onMouseWheel(
      pointerEvent('DOMMouseScroll', 0, x, y, { detail: away ? -3 : 3 })));
  }

  function rightClick(x, y) {
    buttonDown(2, x, y);
    buttonUp(2, x, y);
  }

  function canvasCentre() {
    const rect = canvas.getBoundingClientRect();
    return [rect.left + rect.width / 2, rect.top + rect.height / 2];
  }

  // The window's size ----------------------------------------------------------
  const MARGIN = 8;      // the page's margin while the program runs
  const GAP = 16;        // between the columns, landscape
  const PANEL = 260;     // the console's column at its narrowest, landscape
  const FRAME = 2;       // the canvas's outline, 1 px on each side

  function landscape() {
    return window.innerWidth > window.innerHeight;
  }

  function sideThatFits() {
    const width = document.documentElement.clientWidth;
    const height = window.innerHeight;
    let side;
    if (landscape()) {
      side = Math.min(width - 2 * MARGIN - GAP - PANEL, height - 2 * MARGIN) - FRAME;
    } else {
      side = Math.min(width - 2 * MARGIN,
                      height - 2 * MARGIN - controls.offsetHeight - MARGIN) - FRAME;
    }
    return Math.max(16, Math.min(nativeSide, Math.floor(side)));
  }

  // Lays the page out for the viewport and gives the window its side, as a
  // resize would, when that side is a new one.
  function fitWindow() {
    document.body.classList.add('running');
    document.body.classList.toggle('landscape', landscape());
    const side = sideThatFits();
    if (side !== canvas.width || side !== canvas.height)
      toToolkit(() => window.Module._resizeWindow(side, side));
  }

  // The window and its buttons wholly in view, as far as the page scrolls.
  function bringWindowIntoView() {
    const top = Math.min(controls.getBoundingClientRect().top, canvas.getBoundingClientRect().top);
    const bottom = canvas.getBoundingClientRect().bottom;
    if (top >= 0 && bottom <= window.innerHeight) return;
    window.scrollBy(0, top - MARGIN);
  }

  // Keys -------------------------------------------------------------------------
  // The toolkit hears keys on the whole window; keys typed into a text field
  // stop here, before it.
  function typingField(element) {
    if (!element || !element.tagName) return false;
    if (element.isContentEditable || element.tagName === 'TEXTAREA' || element.tagName === 'SELECT')
      return true;
    return element.tagName === 'INPUT' &&
      !['button', 'submit', 'reset', 'checkbox', 'radio', 'range', 'color', 'file', 'image']
        .includes(element.type);
  }

  function listenForKeys() {
    for (const type of ['keydown', 'keyup', 'keypress']) {
      window.addEventListener(type, (event) => {
        if (typingField(event.target)) event.stopImmediatePropagation();
      }, true);
    }
  }

  // The wheel ------------------------------------------------------------------
  // Over the canvas the wheel belongs to the window: the page does not scroll,
  // and each wheel event is one notch for the toolkit (whose own listeners
  // hear only the old mousewheel and DOMMouseScroll events, the first read the
  // wrong way round; Chromium sends none of them where a wheel listener sits).
  function listenForWheel() {
    window.addEventListener('wheel', (event) => {
      if (event.target !== canvas) return;
      event.preventDefault();
      if (event.deltaY === 0) return;
      wheelNotch(event.deltaY < 0, event.clientX, event.clientY);
    }, { capture: true, passive: false });
  }

  // Touch ----------------------------------------------------------------------
  // One finger is the left button held down; two fingers pinch in the wheel's
  // notches, one each time their distance has grown or shrunk by sqrt(3) since
  // the last one, about their midpoint; a double tap is the right button (back
  // to the initial view). These listeners sit before the toolkit's own, which
  // would make every finger a left button, and keep the page from scrolling
  // or zooming.
  const NOTCH = Math.sqrt(3);
  const TAP_TIME = 300;       // ms a tap may last
  const TAP_SLOP = 10;        // CSS px a tap may move
  const DOUBLE_TAP_TIME = 400;
  const fingers = new Map();  // identifier -> {x, y}
  let gesture = 'none';       // 'drag', 'pinch', 'over' (until every finger is up)
  let dragFinger = null;
  let pinchReference = 0;
  let tap = null;             // the finger that may be a tap: {x, y, time, moved}
  let lastTap = null;         // the last tap: {x, y, time}

  function pinchPair() {
    const [a, b] = Array.from(fingers.values());
    return { distance: Math.hypot(b.x - a.x, b.y - a.y), x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
  }

  function pinchNotches() {
    const pair = pinchPair();
    const tolerance = 1e-9;
    while (pair.distance >= pinchReference * NOTCH * (1 - tolerance)) {
      wheelNotch(true, pair.x, pair.y);
      pinchReference *= NOTCH;
    }
    while (pair.distance <= pinchReference / NOTCH * (1 + tolerance)) {
      wheelNotch(false, pair.x, pair.y);
      pinchReference /= NOTCH;
    }
  }

  function touchStart(event) {
    for (const touch of event.changedTouches)
      fingers.set(touch.identifier, { x: touch.clientX, y: touch.clientY });
    if (gesture === 'none' && fingers.size === 1) {
      const touch = event.changedTouches[0];
      gesture = 'drag';
      dragFinger = touch.identifier;
      tap = { x: touch.clientX, y: touch.clientY, time: event.timeStamp, moved: false };
      buttonDown(0, touch.clientX, touch.clientY);
    } else if (gesture === 'drag' && fingers.size === 2) {
      const finger = fingers.get(dragFinger);
      buttonUp(0, finger.x, finger.y);
      gesture = 'pinch';
      tap = null;
      pinchReference = pinchPair().distance;
    } else if (gesture === 'pinch') {
      gesture = 'over';
    }
  }

  function touchMove(event) {
    for (const touch of event.changedTouches)
      if (fingers.has(touch.identifier))
        fingers.set(touch.identifier, { x: touch.clientX, y: touch.clientY });
    if (gesture === 'drag') {
      const finger = fingers.get(dragFinger);
      if (tap && Math.hypot(finger.x - tap.x, finger.y - tap.y) > TAP_SLOP) tap.moved = true;
      pointerMove(finger.x, finger.y);
    } else if (gesture === 'pinch' && fingers.size === 2) {
      pinchNotches();
    }
  }

  function touchEnd(event) {
    if (gesture === 'drag') {
      const finger = fingers.get(dragFinger);
      buttonUp(0, finger.x, finger.y);
      if (tap && !tap.moved && event.timeStamp - tap.time <= TAP_TIME) tapped(tap, event.timeStamp);
      gesture = 'over';
    } else if (gesture === 'pinch') {
      gesture = 'over';
    }
    for (const touch of event.changedTouches) fingers.delete(touch.identifier);
    if (fingers.size === 0) {
      gesture = 'none';
      dragFinger = null;
      tap = null;
    }
  }

  function tapped(at, time) {
    if (lastTap && time - lastTap.time <= DOUBLE_TAP_TIME &&
        Math.hypot(at.x - lastTap.x, at.y - lastTap.y) <= 2 * TAP_SLOP) {
      lastTap = null;
      rightClick(at.x, at.y);
    } else {
      lastTap = { x: at.x, y: at.y, time: time };
    }
  }

  function listenForTouch() {
    const handlers = { touchstart: touchStart, touchmove: touchMove,
                       touchend: touchEnd, touchcancel: touchEnd };
    for (const [type, handler] of Object.entries(handlers)) {
      window.addEventListener(type, (event) => {
        const onCanvas = event.target === canvas;
        if (!onCanvas && gesture === 'none') return;
        event.stopImmediatePropagation();
        if (event.cancelable) event.preventDefault();
        if (running) handler(event);
      }, { capture: true, passive: false });
    }
  }

  // The buttons ----------------------------------------------------------------
  const LEFT_ARROW = 37;
  const RIGHT_ARROW = 39;
  const ESCAPE = 27;

  function listenForControls() {
    const actions = {
      'level-down': () => pressKey(LEFT_ARROW),
      'level-up': () => pressKey(RIGHT_ARROW),
      'reset-view': () => rightClick(...canvasCentre()),
      'exit': () => pressKey(ESCAPE),
      'save-png': () => savePicture(),
    };
    for (const [id, action] of Object.entries(actions))
      document.getElementById(id).addEventListener('click', action);
    // A click on a button is no press of the window's mouse button: the
    // toolkit would hear its release wherever it happened.
    for (const type of ['mousedown', 'mouseup']) {
      window.addEventListener(type, (event) => {
        if (controls.contains(event.target)) event.stopImmediatePropagation();
      }, true);
    }
  }

  // Pictures -------------------------------------------------------------------
  // The drawing buffer is read right after a frame, while it still holds it.
  const captureWaiters = [];

  function answerCaptures() {
    const context = window.Module.ctx;
    const width = canvas.width;
    const height = canvas.height;
    const bottomUp = new Uint8Array(width * height * 4);
    context.readPixels(0, 0, width, height, context.RGBA, context.UNSIGNED_BYTE, bottomUp);
    const rgba = new Uint8ClampedArray(width * height * 4);
    for (let y = 0; y < height; ++y)
      rgba.set(bottomUp.subarray((height - 1 - y) * width * 4, (height - y) * width * 4), y * width * 4);
    for (let i = 3; i < rgba.length; i += 4) rgba[i] = 255;
    const picture = { width: width, height: height, rgba: rgba };
    for (const resolve of captureWaiters.splice(0)) resolve(picture);
  }

  function capture() {
    return new Promise((resolve, reject) => {
      if (!running) {
        reject(new Error('no window'));
        return;
      }
      captureWaiters.push(resolve);
      window._glutPostRedisplay();
    });
  }
  window.viewerCapture = capture;

  // The level shown, from the number of segments drawn: 3 * 4^n for the
  // snowflake, 4^n - 1 for the Hilbert curve.
  function levelShown() {
    const segments = window.Module._storedSegmentCount();
    const count = program === 'flakeview' ? segments / 3 : segments + 1;
    return count >= 1 ? Math.round(Math.log(count) / Math.log(4)) : 0;
  }

  // The orientation letter as fillview reads it: the first byte of its input
  // that is one.
  function orientationLetter() {
    const letter = programInput.map((byte) => String.fromCharCode(byte).toUpperCase())
      .find((character) => 'LRUD'.includes(character));
    return letter || '';
  }

  function pictureName() {
    const level = levelShown();
    return program === 'flakeview' ? 'flakeview-nivo-' + level + '.png'
      : 'fillview-' + orientationLetter() + '-nivo-' + level + '.png';
  }

  function savePicture() {
    capture().then((picture) => {
      const name = pictureName();
      const paper = document.createElement('canvas');
      paper.width = picture.width;
      paper.height = picture.height;
      paper.getContext('2d').putImageData(
        new ImageData(picture.rgba, picture.width, picture.height), 0, 0);
      paper.toBlob((blob) => {
        const link = document.createElement('a');
        link.download = name;
        link.href = URL.createObjectURL(blob);
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 10000);
      }, 'image/png');
    }, () => {});
  }

  function run(input) {
    programInput = input;
    view.hidden = false;
    const bench = queryParameter('bench') !== null;
    let position = 0;
    let frames = 0;
    let frameStart = 0;
    canvas.dataset.frames = '0';
    if (bench) canvas.dataset.frameTimes = '';

    window.addEventListener('error', (event) => {
      // Ending the program unwinds through the toolkit's key handler.
      if (event.error && event.error.name === 'ExitStatus') event.preventDefault();
    });

    window.Module = {
      canvas: canvas,
      stdin: () => (position < input.length ? input[position++] : null),
      stdout: (byte) => write('stdout', byte),
      stderr: (byte) => write('stderr', byte),
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      windowOpened: () => {
        nativeSide = canvas.width;
        running = true;
        canvas.hidden = false;
        controls.hidden = false;
        fitWindow();
        canvas.focus({ preventScroll: true });
        bringWindowIntoView();
      },
      preMainLoop: () => {
        if (bench) frameStart = performance.now();
      },
      postMainLoop: () => {
        if (bench) {
          // Reading a pixel waits until the renderer has finished the frame.
          const context = window.Module.ctx;
          context.readPixels(0, 0, 1, 1, context.RGBA, context.UNSIGNED_BYTE, new Uint8Array(4));
          const time = performance.now() - frameStart;
          canvas.dataset.frameTimes += (canvas.dataset.frameTimes ? ' ' : '') + time.toFixed(1);
        }
        canvas.dataset.frames = String(++frames);
        if (captureWaiters.length) answerCaptures();
      },
      onExit: (code) => {
        running = false;
        canvas.hidden = true;
        controls.hidden = true;
        document.body.classList.remove('running');
        statusElement.textContent = 'exit ' + code;
        document.getElementById('restart').hidden = false;
        document.getElementById('again').hidden = false;
      },
    };
    listenForKeys();
    listenForWheel();
    listenForTouch();
    listenForControls();
    // A turned screen may move the window even where its side stays (the
    // console goes from beside it to above it): into view again either way.
    window.addEventListener('resize', () => {
      if (!running) return;
      fitWindow();
      bringWindowIntoView();
    });
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    document.getElementById('restart').addEventListener('click', () => location.reload());
    statusElement.textContent = 'radi';

    const script = document.createElement('script');
    script.src = program + '.js';
    script.onerror = () => {
      statusElement.textContent = 'program nije ucitan';
    };
    document.body.appendChild(script);
  }

  const input = queryParameter('input');
  if (input === null) showForm();
  else run(decodeBytes(input));
})();
