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
'use strict';

(function () {
  const program = document.body.dataset.program;
  const form = document.getElementById('form');
  const view = document.getElementById('program');
  const consoleElement = document.getElementById('console');
  const statusElement = document.getElementById('status');
  const canvas = document.getElementById('canvas');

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

  function run(input) {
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
        canvas.hidden = false;
        canvas.focus({ preventScroll: true });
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
      },
      onExit: (code) => {
        canvas.hidden = true;
        statusElement.textContent = 'exit ' + code;
        document.getElementById('restart').hidden = false;
        document.getElementById('again').hidden = false;
      },
    };
    // The mouse belongs to the window while the program runs: the wheel does
    // not scroll the page over it, and the right button opens no menu.
    // Emscripten's GLUT hears the wheel only through the old mousewheel and
    // DOMMouseScroll events, and reads mousewheel's direction the wrong way
    // round (Chromium hands a wheel event to mousewheel listeners wherever no
    // wheel listener sits). So a wheel listener on the window takes each wheel
    // event over the canvas and hands it on as one DOMMouseScroll notch,
    // which GLUT reads as the desktop does: away from the user is button 3.
    window.addEventListener('wheel', (event) => {
      if (event.target !== canvas) return;
      event.preventDefault();
      if (event.deltaY === 0) return;
      canvas.dispatchEvent(new MouseEvent('DOMMouseScroll', {
        bubbles: true, cancelable: true, detail: Math.sign(event.deltaY) * 3,
        clientX: event.clientX, clientY: event.clientY,
        screenX: event.screenX, screenY: event.screenY,
      }));
    }, { capture: true, passive: false });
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
