// Drives Debian's Chromium (headless, software WebGL) for the browser tests
// and the benchmark: one JSON request a line on standard input, one JSON
// answer a line on standard output. The browser is the system's own; nothing
// is downloaded.
//
//   {"do": "open", "url": U}       loads a viewer page and waits until its
//                                   program has drawn its first frame or ended
//                                   (a page with an input or a lesson)
//   {"do": "state"}                the page's console, status, frame count...
//   {"do": "key", "key": K}        presses K (a Playwright key name) and waits
//                                   until any frame it asked for has been drawn
//   {"do": "keys", "keys": [K...], "focus": F}  presses the keys one right
//                                   after the other (with the focus first on
//                                   F, as for focusKey, where given),
//                                   then waits as for one key
//   {"do": "wheel", "x", "y", "deltaY"}   turns the wheel over the canvas at
//                                   (x, y) and waits as for a key
//   {"do": "drag", "path": [[x, y]...]}   holds the left button from the first
//                                   point over the canvas along the others to
//                                   the last, lets go, and waits as for a key
//   {"do": "mouseClick", "x", "y", "button"}   clicks "left", "middle" or "right"
//                                   at (x, y) on the canvas, waits as for a key
//   {"do": "redraw"}               asks the toolkit for one more frame, waits
//   {"do": "screenshot"}           the canvas's pixels as the page shows them:
//                                   {"width", "height", "pixels"}, the pixels
//                                   base64, 0x00RRGGBB little-endian, from the top
//   {"do": "submit", "fields": {}} fills the page's form and submits it
//   {"do": "click", "selector": S} clicks an element, then waits as for open
//   {"do": "waitFor", "selector": S}   waits until S is on the page: state
//   {"do": "stderrText"}           what the console shows of standard error
//   {"do": "fill", "selector": S, "value": V}   types V into the field S
//   {"do": "lessonLines"}          the lesson lines listed (L): [words,
//                                   caption] each
//   {"do": "downloadBy", "selector"}  clicks it: {name, base64} of the
//                                   download it starts
//   {"do": "saveLesson"}           presses save-lesson: {name, text} of the
//                                   download
//   {"do": "chooseFile", "selector": S, "name": N, "text": T, "waitFor": W}
//                                   chooses a file N holding T (UTF-8) in the
//                                   file field S, then waits as for open, or
//                                   with W until W is on the page
//   {"do": "scroll"}               the page's vertical scroll offset, and how
//                                   far it could scroll
//   {"do": "viewport", "width": W, "height": H}   resizes the page's viewport
//                                   and waits until the page has followed
//   {"do": "links"}                the page's links, as written
//   {"do": "requests"}             every URL the page has requested
//   {"do": "device", "width", "height", "deviceScaleFactor", "hasTouch",
//    "isMobile", "reducedMotion"}   a new page emulating that device (each
//                                   field optional; none: the desktop default;
//                                   reducedMotion: the system asks for less)
//   {"do": "touch", "events": [{"type", "points": [[x, y, id]...]}...],
//    "observe"}                     touch events through the DevTools
//                                   protocol (type touchStart, touchMove or
//                                   touchEnd; the points on the canvas, in the
//                                   window's pixels), then waits as for a key;
//                                   with observe, "shown" lists data-exact
//                                   after each event's frame. A page that has
//                                   not taken an event after 10 s has hung:
//                                   an error says so
//   {"do": "throttle", "rate": R}  slows the page's processor R times (1: not)
//   {"do": "load", "url": U}       loads a page without waiting for its program
//   {"do": "serviceWorker"}        waits until the site's service worker
//                                   controls the page: {cache, files, script}
//   {"do": "updateServiceWorker"}  looks for a newer service worker: whether
//                                   one now waits
//   {"do": "takeUpdate"}           clicks the update banner's button, waits
//                                   for the page it reloads
//   {"do": "offline", "offline": B}   the browser's network off or on
//   {"do": "installability"}       Chromium's installability errors, by id
//   {"do": "mark"}, {"do": "marked"}   a mark on the page's window, to tell
//                                   whether the page has been reloaded since
//   {"do": "benchDrag", "path": [[x, y]...], "pause": ms}   a finger's drag
//                                   at a finger's pace, then rest until the
//                                   picture is exact (the page's garbage
//                                   collected first): the state, the main
//                                   thread's longest task in ms, and each
//                                   task over 50 ms with what took most of it
//   {"do": "press", "selector": S} clicks (or taps, on a touch device) a
//                                   button, then waits as for a key
//   {"do": "capture"}              the canvas's own pixels right after one
//                                   more frame, as for screenshot
//   {"do": "workerPicture", "program": P, "input": I, "keys": K}   the
//                                   window's picture made by an instance of
//                                   program P of its own in a dedicated
//                                   worker (viewer/pictures.js), with input
//                                   I, the window's side and device pixels,
//                                   and the keys K ([kind, code] by
//                                   freeglut's codes), as for screenshot
//   {"do": "framesDuring", "key": K, "numbers": N}   presses K and returns
//                                   the frames numbered N from then (1 the
//                                   first drawn), each as for screenshot with
//                                   "exact", "ahead" (worked out in a worker)
//                                   and "motion", the program's motion then
//   {"do": "showMotion", "motion": M}   puts the motion M in place in the
//                                   page's program: the picture after one
//                                   more frame, as for capture
//   {"do": "workersBroken", "kind": K}   from the next page opened on,
//                                   the browser has no Worker (K "none"), or
//                                   one whose script fails ("failing") or
//                                   that never answers ("silent"); until the
//                                   next "device"
//   {"do": "save"}                 presses save-png: {"name", "width",
//                                   "height", "pixels"} of the download
//   {"do": "layout"}               where the window and its buttons are
//   {"do": "focusKey", "focus": F, "key": K}   presses K with the focus on a
//                                   new text field, a link, a button, the
//                                   canvas, the page's body or the element
//                                   of a selector ("#id"), then waits as for
//                                   a key
//   {"do": "focusWalk", "focus": F, "key": K, "count": N}   from the focus
//                                   F (as for focusKey) presses K (Tab or
//                                   Shift+Tab) N times: what had the focus
//                                   after each (focused, as in state)
//   {"do": "pressWatched", "selector": S, "watch": W}   presses the button S
//                                   as press does: "nextFrame" is W's
//                                   aria-pressed in the animation frame after
//                                   the click (after any frame the click asked
//                                   for), then waits as for a key: "pressed",
//                                   as watching's
//   {"do": "helpText"}             the words of the page's help list
//   {"do": "errors"}               the page's uncaught errors since the
//                                   last "device"
//   {"do": "warnings"}             the page's console warnings since the
//                                   last "device" (the browser's own among
//                                   them)
//   {"do": "view"}                 the view the program shows: {notches,
//                                   panX, panY}
//   {"do": "watching"}             what the watching controls show: each
//                                   button's aria-pressed by id, the slider
//                                   {value, disabled}, the numbers' and the
//                                   shared link's text (null while hidden),
//                                   the live region's text
//   {"do": "slide", "value": V}    moves the slider to V (0 to 1000) and
//                                   waits as for a key
//   {"do": "frameRate", "key": K}  presses K and stamps each frame the page
//                                   draws until none has come for 300 ms:
//                                   {frames, exactFrames, ms} from the first
//                                   to the last (exact: the window showed
//                                   the exact picture of the moment)
//   {"do": "close"}
'use strict';

const readline = require('readline');
const zlib = require('zlib');
const { chromium } = require('playwright-core');

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const TIMEOUT = 60000;

let browser = null;
let context = null;
let page = null;
let touchDevice = false;
let touchSession = null;
const HUNG = 10000;  // ms: a page that takes no event for this long has hung
const requests = [];
const pageErrors = [];
const pageWarnings = [];
const DESKTOP = { width: 1920, height: 1080 };

async function launch() {
  browser = await chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    timeout: TIMEOUT,
    args: [
      '--no-sandbox',
      '--enable-unsafe-swiftshader',
      '--disable-gpu',
      '--force-color-profile=srgb',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--disable-features=Translate,MediaRouter,OptimizationHints',
    ],
  });
  await newPage({});
}

async function newPage({ width, height, deviceScaleFactor, hasTouch, isMobile, reducedMotion }) {
  if (context) await context.close();
  context = await browser.newContext({
    viewport: { width: width || DESKTOP.width, height: height || DESKTOP.height },
    deviceScaleFactor: deviceScaleFactor || 1,
    hasTouch: Boolean(hasTouch),
    isMobile: Boolean(isMobile),
    acceptDownloads: true,
    reducedMotion: reducedMotion ? 'reduce' : 'no-preference',
  });
  context.setDefaultTimeout(TIMEOUT);
  touchDevice = Boolean(hasTouch);
  pageErrors.length = 0;
  pageWarnings.length = 0;
  page = await context.newPage();
  touchSession = await context.newCDPSession(page);
  page.on('request', (request) => requests.push(request.url()));
  // Every layout shift the page has, summed as cumulative layout shift
  // counts them (those right after an input excepted).
  await page.addInitScript(() => {
    window.layoutShift = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries())
        if (!entry.hadRecentInput) window.layoutShift += entry.value;
    }).observe({ type: 'layout-shift', buffered: true });
  });
  page.on('console', (message) => {
    if (message.type() === 'warning') pageWarnings.push(message.text());
  });
  page.on('pageerror', (error) => {
    pageErrors.push(error.message);
    process.stderr.write('page error: ' + error.message + '\n');
  });
}

// Two animation frames: the first runs after any frame a key or a redraw
// asked for (those were requested earlier), the second after it was shown;
// then, while the program runs, until the window shows the exact picture
// (its pixels may take longer than a frame to work out).
async function afterFrames() {
  await page.evaluate(() => new Promise((resolve) =>
    requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await page.waitForFunction(() => {
    const canvas = document.getElementById('canvas');
    const status = document.getElementById('status');
    return !canvas || canvas.dataset.exact !== '0' || status.textContent.startsWith('exit');
  });
}

async function settled() {
  await page.waitForFunction(() => {
    const status = document.getElementById('status').textContent;
    const canvas = document.getElementById('canvas');
    return status.startsWith('exit') || Number(canvas.dataset.frames) >= 1;
  });
  await afterFrames();
}

function state() {
  return page.evaluate(() => {
    const element = (id) => document.getElementById(id);
    const text = (id) => (element(id) ? element(id).textContent : '');
    const canvas = element('canvas');
    const form = element('form');
    const active = document.activeElement;
    return {
      // What has the focus: an element's id, else its tag (and a link's
      // words): "canvas", "a:Početna", "summary", "body".
      focused: !active ? 'none' : active.id ||
        active.tagName.toLowerCase() + (active.tagName === 'A' ? ':' + active.textContent : ''),
      console: text('console'),
      status: text('status'),
      frames: canvas ? Number(canvas.dataset.frames || 0) : 0,
      framesAhead: canvas ? Number(canvas.dataset.framesAhead || 0) : 0,
      // The window's side as the program sees it (CSS px), and the
      // canvas's own pixels.
      side: canvas ? Math.round(canvas.getBoundingClientRect().width) : 0,
      deviceSide: canvas ? canvas.width : 0,
      exact: canvas ? canvas.dataset.exact !== '0' : true,
      frameTimes: canvas ? (canvas.dataset.frameTimes || '').split(' ').filter(Boolean).map(Number) : [],
      inputTimes: canvas ? (canvas.dataset.inputTimes || '').split(' ').filter(Boolean).map(Number) : [],
      exactTimes: canvas ? (canvas.dataset.exactTimes || '').split(' ').filter(Boolean).map(Number) : [],
      firstExact: canvas && canvas.dataset.firstExact ? Number(canvas.dataset.firstExact) : null,
      canvasShown: Boolean(canvas && canvas.getClientRects().length > 0 && canvas.width > 1),
      restartOffered: Boolean(element('restart') && !element('restart').hidden),
      canvasRole: canvas ? canvas.getAttribute('role') : null,
      canvasLabel: canvas ? canvas.getAttribute('aria-label') : null,
      announced: element('announce') ? element('announce').textContent : null,
      announceLive: element('announce') ? element('announce').getAttribute('aria-live') : null,
      updateOffered: Boolean(element('update') && !element('update').hidden),
      loadingShown: Boolean(element('loading') && element('loading').getClientRects().length > 0),
      progress: element('progress') && element('progress').hasAttribute('value')
        ? Number(element('progress').value) : null,
      progressText: text('progress-text'),
      windowBox: element('window') && (({ left, top, width, height }) => ({ left, top, width, height }))(
        element('window').getBoundingClientRect()),
      layoutShift: window.layoutShift || 0,
      controlled: Boolean(navigator.serviceWorker && navigator.serviceWorker.controller),
      formShown: Boolean(form && form.getClientRects().length > 0),
      formText: form ? form.innerText : '',
      lessonMessage: text('lesson-message'),
      url: location.href,
      memory: window.Module && window.Module.HEAP8 ? window.Module.HEAP8.length : 0,
    };
  });
}

// An 8-bit RGB or RGBA PNG, not interlaced, as one little-endian 32-bit
// 0x00RRGGBB value a pixel, row by row from the top.
function decodePng(png) {
  let position = 8;
  let header = null;
  const chunks = [];
  while (position < png.length) {
    const length = png.readUInt32BE(position);
    const kind = png.toString('latin1', position + 4, position + 8);
    const body = png.subarray(position + 8, position + 8 + length);
    if (kind === 'IHDR') header = body;
    else if (kind === 'IDAT') chunks.push(body);
    position += 12 + length;
  }
  const width = header.readUInt32BE(0);
  const height = header.readUInt32BE(4);
  const depth = header[8];
  const colour = header[9];
  if (depth !== 8 || (colour !== 2 && colour !== 6) || header[12] !== 0)
    throw new Error('unsupported PNG: depth ' + depth + ', colour type ' + colour);
  const channels = colour === 2 ? 3 : 4;
  const raw = zlib.inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? line[i - channels] : 0;
      const up = previous[i];
      const upperLeft = i >= channels ? previous[i - channels] : 0;
      let predictor = 0;
      if (filter === 1) predictor = left;
      else if (filter === 2) predictor = up;
      else if (filter === 3) predictor = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upperLeft;
        const pa = Math.abs(p - left);
        const pb = Math.abs(p - up);
        const pc = Math.abs(p - upperLeft);
        predictor = pa <= pb && pa <= pc ? left : pb <= pc ? up : upperLeft;
      }
      line[i] = (line[i] + predictor) & 255;
    }
    for (let x = 0; x < width; ++x) {
      const o = (y * width + x) * 4;
      out[o] = line[x * channels + 2];
      out[o + 1] = line[x * channels + 1];
      out[o + 2] = line[x * channels];
    }
    previous = line;
  }
  return { width, height, pixels: out };
}

// Page coordinates of the centre of the canvas's pixel (x, y). The canvas may
// sit at a fraction of a page pixel, and the toolkit truncates the pointer's
// position, so the centre is what lands on that pixel, as on the desktop.
async function canvasPoint() {
  const box = await page.locator('#canvas').boundingBox();
  return (x, y) => [box.x + x + 0.5, box.y + y + 0.5];
}

async function screenshot() {
  const box = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const rect = canvas.getBoundingClientRect();
    return { x: rect.left + window.scrollX + canvas.clientLeft,
             y: rect.top + window.scrollY + canvas.clientTop,
             width: canvas.width, height: canvas.height };
  });
  const image = decodePng(await page.screenshot({ clip: box, fullPage: true, type: 'png' }));
  if (image.width !== box.width || image.height !== box.height)
    throw new Error('screenshot of ' + image.width + 'x' + image.height + ' for a ' +
                    box.width + 'x' + box.height + ' canvas');
  return { width: image.width, height: image.height, pixels: image.pixels.toString('base64') };
}

// The canvas's pixels from the page, rows from the top, as screenshot's.
async function capture() {
  const shot = await page.evaluate(async () => {
    const picture = await window.viewerCapture();
    let binary = '';
    const rgba = picture.rgba;
    for (let i = 0; i < rgba.length; i += 4)
      binary += String.fromCharCode(rgba[i + 2], rgba[i + 1], rgba[i], 0);
    return { width: picture.width, height: picture.height, pixels: btoa(binary) };
  });
  return shot;
}

function layout() {
  return page.evaluate(() => {
    const box = (element) => {
      const rect = element.getBoundingClientRect();
      return { left: rect.left, top: rect.top, right: rect.right, bottom: rect.bottom,
               width: rect.width, height: rect.height };
    };
    const canvas = document.getElementById('canvas');
    const buttons = {};
    for (const button of document.querySelectorAll('#controls button'))
      buttons[button.id] = Object.assign(box(button), {
        text: button.textContent, shown: button.getClientRects().length > 0 });
    const watchButtons = {};
    for (const button of document.querySelectorAll('#watch .buttons button'))
      watchButtons[button.id] = Object.assign(box(button), {
        text: button.textContent, shown: button.getClientRects().length > 0 });
    return {
      watchButtons,
      viewport: { width: window.innerWidth, height: window.innerHeight,
                  clientWidth: document.documentElement.clientWidth },
      scrollWidth: document.documentElement.scrollWidth,
      scrollY: window.scrollY,
      scale: window.visualViewport ? window.visualViewport.scale : 1,
      canvas: canvas && Object.assign(box(canvas), { pixelWidth: canvas.width, pixelHeight: canvas.height,
                                           clientWidth: canvas.clientWidth,
                                           clientHeight: canvas.clientHeight,
                                           touchAction: getComputedStyle(canvas).touchAction }),
      buttons,
      viewportMeta: (document.querySelector('meta[name=viewport]') || {}).content || null,
      console: document.getElementById('console') && box(document.getElementById('console')),
      images: Array.from(document.images, (image) => ({ src: image.getAttribute('src'),
                                                        alt: image.alt,
                                                        naturalWidth: image.naturalWidth })),
    };
  });
}

// The focus on a new text field, the page's first link, the save-png button,
// the canvas, the element of a selector ("#id"), or nothing (the body).
function focusOn(focus) {
  return page.evaluate((focus) => {
    let element;
    if (focus === 'text-field') {
      element = document.createElement('input');
      element.type = 'text';
      element.id = 'typed';
      document.body.insertBefore(element, document.body.firstChild);
    } else if (focus === 'link') {
      element = document.querySelector('nav a');
    } else if (focus === 'button') {
      element = document.getElementById('save-png');
    } else if (focus === 'canvas') {
      element = document.getElementById('canvas');
    } else if (focus.startsWith('#')) {
      element = document.querySelector(focus);
    } else {
      document.activeElement.blur();
      return;
    }
    element.focus({ preventScroll: true });
  }, focus);
}

const actions = {
  async open({ url }) {
    await page.goto(url);
    if (!/[?&](input|lesson|lesson-text)=/.test(url)) return state();
    await settled();
    return state();
  },
  state,
  async key({ key }) {
    await page.keyboard.press(key);
    await afterFrames();
    return state();
  },
  async keys({ keys, focus }) {
    if (focus) await focusOn(focus);
    for (const key of keys) await page.keyboard.press(key);
    await afterFrames();
    return state();
  },
  async wheel({ x, y, deltaY }) {
    const at = await canvasPoint();
    await page.mouse.move(...at(x, y));
    await page.mouse.wheel(0, deltaY);
    await afterFrames();
    return state();
  },
  async drag({ path }) {
    const at = await canvasPoint();
    await page.mouse.move(...at(...path[0]));
    await page.mouse.down();
    for (const point of path.slice(1)) await page.mouse.move(...at(...point));
    await page.mouse.up();
    await afterFrames();
    return state();
  },
  async mouseClick({ x, y, button }) {
    const at = await canvasPoint();
    await page.mouse.click(...at(x, y), { button });
    await afterFrames();
    return state();
  },
  async redraw() {
    await page.evaluate(() => window._glutPostRedisplay());
    await afterFrames();
    return state();
  },
  screenshot,
  async submit({ fields }) {
    for (const [name, value] of Object.entries(fields)) {
      const field = page.locator(`#form [name="${name}"]`);
      if (await field.evaluate((element) => element.tagName) === 'SELECT')
        await field.selectOption(value);
      else
        await field.fill(value);
    }
    await Promise.all([page.waitForURL(/input=/), page.click('#form button[type=submit]')]);
    await settled();
    return state();
  },
  async waitFor({ selector }) {
    await page.waitForSelector(selector, { state: 'attached' });
    return state();
  },
  stderrText() {
    return page.evaluate(() => Array.from(document.querySelectorAll('#console .stderr'),
                                          (span) => span.textContent).join(''));
  },
  async fill({ selector, value }) {
    await page.locator(selector).fill(value);
    return state();
  },
  lessonLines() {
    return page.evaluate(() => Array.from(document.querySelectorAll('#lesson-lines li'),
      (item) => [item.dataset.words, item.querySelector('.caption').value]));
  },
  async downloadBy({ selector }) {
    const [download] = await Promise.all([page.waitForEvent('download'), page.click(selector)]);
    const file = await download.path();
    return { name: download.suggestedFilename(),
             base64: require('fs').readFileSync(file).toString('base64') };
  },
  async saveLesson() {
    const [download] = await Promise.all([page.waitForEvent('download'),
                                          page.click('#save-lesson')]);
    const file = await download.path();
    return { name: download.suggestedFilename(),
             text: require('fs').readFileSync(file, 'utf8') };
  },
  async chooseFile({ selector, name, text, waitFor }) {
    const file = { name, mimeType: 'text/plain', buffer: Buffer.from(text, 'utf8') };
    if (waitFor) {
      await page.setInputFiles(selector, file);
      return actions.waitFor({ selector: waitFor });
    }
    await Promise.all([page.waitForEvent('load'), page.setInputFiles(selector, file)]);
    await settled();
    return state();
  },
  async click({ selector }) {
    await Promise.all([page.waitForEvent('load'), page.click(selector)]);
    await settled();
    return state();
  },
  scroll() {
    return page.evaluate(() => ({
      offset: window.scrollY,
      room: document.documentElement.scrollHeight - window.innerHeight,
    }));
  },
  async viewport({ width, height }) {
    await page.setViewportSize({ width, height });
    // The page hears of it at its next frame, and may then draw another.
    await afterFrames();
    await afterFrames();
    return null;
  },
  links() {
    return page.evaluate(() => Array.from(document.querySelectorAll('a[href]'),
                                          (a) => a.getAttribute('href')));
  },
  requests() {
    return requests.slice();
  },
  async device(options) {
    await newPage(options);
    return null;
  },
  async touch({ events, observe }) {
    const box = await page.locator('#canvas').boundingBox();
    const shown = [];
    for (const { type, points } of events) {
      let timer = null;
      const hung = new Promise((resolve, reject) => {
        timer = setTimeout(() => reject(new Error(
          'the page has not taken a ' + type + ' in ' + HUNG / 1000 + ' s')), HUNG);
      });
      await Promise.race([hung, touchSession.send('Input.dispatchTouchEvent', {
        type,
        touchPoints: points.map(([x, y, id]) => ({ x: box.x + x + 0.5, y: box.y + y + 0.5, id })),
      })]).finally(() => clearTimeout(timer));
      // What the frame after the event showed: data-exact, read once the
      // frames of that animation frame have run.
      if (observe) {
        shown.push(await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(
          () => resolve(document.getElementById('canvas').dataset.exact)))));
      }
    }
    await afterFrames();
    return Object.assign(await state(), { shown });
  },
  // A one-finger drag along `path` (window pixels) at a finger's pace, one
  // move every `pause` ms, then at rest until the exact picture shows; the
  // longest task of the page's main thread meanwhile, from a trace.
  async benchDrag({ path, pause }) {
    // Asked before the trace starts: the first such question runs the
    // driver's own script in the page.
    const box = await page.locator('#canvas').boundingBox();
    // The garbage of the page's loading and of the driver's own questions
    // collected first: the drag is then measured with the collection that
    // its own garbage calls for, not with one that was due anyway.
    await touchSession.send('HeapProfiler.collectGarbage');
    await browser.startTracing(page, {
      categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline'] });
    const at = ([x, y]) => ({ x: box.x + x + 0.5, y: box.y + y + 0.5, id: 1 });
    await touchSession.send('Input.dispatchTouchEvent',
                            { type: 'touchStart', touchPoints: [at(path[0])] });
    for (const point of path.slice(1)) {
      await new Promise((resolve) => setTimeout(resolve, pause));
      await touchSession.send('Input.dispatchTouchEvent',
                              { type: 'touchMove', touchPoints: [at(point)] });
    }
    await touchSession.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await afterFrames();
    const trace = JSON.parse((await browser.stopTracing()).toString());
    const events = trace.traceEvents || trace;
    const main = new Set(events.filter((e) => e.ph === 'M' && e.name === 'thread_name' &&
                                              e.args && e.args.name === 'CrRendererMain')
                               .map((e) => e.pid + ':' + e.tid));
    let longest = 0;
    const onMain = events.filter((e) => e.ph === 'X' && main.has(e.pid + ':' + e.tid));
    const longTasks = [];
    for (const e of onMain) {
      if (e.name !== 'RunTask') continue;
      longest = Math.max(longest, e.dur / 1000);
      if (e.dur < 50000) continue;
      // What took most of a long task: its longest parts, by name.
      const parts = onMain.filter((p) => p !== e && p.ts >= e.ts && p.ts + p.dur <= e.ts + e.dur &&
                                         p.dur >= e.dur / 4 && !/RunTask/.test(p.name));
      longTasks.push({ ms: e.dur / 1000, parts: [...new Set(parts.map((p) => p.name))].slice(0, 6) });
    }
    return Object.assign(await state(), { longestTask: longest, longTasks });
  },
  // Loads a page without waiting for its program.
  async load({ url }) {
    await page.goto(url);
    return state();
  },
  // Waits until the page is controlled by the site's service worker and
  // its cache holds the build: {cache, files}.
  async serviceWorker() {
    return page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      while (!navigator.serviceWorker.controller)
        await new Promise((resolve) => setTimeout(resolve, 50));
      const names = (await caches.keys()).filter((name) => name.startsWith('curves-'));
      const files = names.length ? (await (await caches.open(names[0])).keys()).length : 0;
      return { cache: names.join(' '), files: files, script: registration.active.scriptURL };
    });
  },
  // Asks the browser to look for a newer service worker, and waits until
  // it has one installed and waiting (or none came).
  async updateServiceWorker() {
    return page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      for (let i = 0; i < 200 && !registration.waiting; ++i)
        await new Promise((resolve) => setTimeout(resolve, 50));
      return Boolean(registration.waiting);
    });
  },
  async offline({ offline }) {
    await context.setOffline(offline);
    return null;
  },
  // What Chromium finds in the way of installing the site as an app.
  async installability() {
    const { installabilityErrors } = await touchSession.send('Page.getInstallabilityErrors');
    return installabilityErrors.map((error) => error.errorId);
  },
  // Clicks the update banner's button and waits for the page it reloads.
  async takeUpdate() {
    await Promise.all([page.waitForEvent('load'), page.click('#update button')]);
    await settled();
    return state();
  },
  async mark() {
    return page.evaluate(() => { window.testMark = 'still this page'; return null; });
  },
  async marked() {
    return page.evaluate(() => window.testMark || null);
  },
  async throttle({ rate }) {
    await touchSession.send('Emulation.setCPUThrottlingRate', { rate });
    return null;
  },
  async press({ selector }) {
    if (touchDevice) await page.tap(selector);
    else await page.click(selector);
    await afterFrames();
    return state();
  },
  capture,
  async workerPicture({ program, input, keys }) {
    return page.evaluate(async ([program, input, keys]) => {
      const canvas = document.getElementById('canvas');
      const side = Math.round(canvas.getBoundingClientRect().width);
      const module = await WebAssembly.compile(await (await fetch('/' + program + '.wasm')).arrayBuffer());
      const worker = new Worker('/viewer/pictures.js');
      const events = [['_resizeWindow', [side, canvas.width], null]].concat(keys.map(
        ([kind, code]) => [kind === 'c' ? '_toolkitKeyboard' : '_toolkitSpecial', [code, 0, 0], null]));
      const picture = await new Promise((resolve, reject) => {
        worker.onmessage = (event) => resolve(event.data);
        worker.onerror = (event) => reject(new Error('worker: ' + event.message));
        worker.postMessage({
          start: { module, script: new URL('/' + program + '.js', location.href).href,
                   input: new TextEncoder().encode(input), args: [], files: {} },
          events, values: null,
        });
      });
      worker.terminate();
      if (picture.error) throw new Error(picture.error);
      // The overlay's opaque pixels over the curve's, as the canvas has them.
      const rgba = picture.rgba;
      for (const overlay of picture.overlay) {
        for (let row = 0; row < overlay.height; ++row) {
          for (let column = 0; column < overlay.width; ++column) {
            const from = 4 * (row * overlay.width + column);
            if (overlay.rgba[from + 3] === 0) continue;
            rgba.set(overlay.rgba.subarray(from, from + 4),
                     4 * ((overlay.y + row) * picture.width + overlay.x + column));
          }
        }
      }
      let binary = '';
      for (let i = 0; i < rgba.length; i += 4)
        binary += String.fromCharCode(rgba[i + 2], rgba[i + 1], rgba[i], 0);
      return { width: picture.width, height: picture.width, pixels: btoa(binary) };
    }, [program, input, keys]);
  },
  async framesDuring({ key, numbers }) {
    const frames = page.evaluate((numbers) => window.viewerCaptureFrames(numbers).then(
      (frames) => frames.map((frame) => {
        let binary = '';
        for (let i = 0; i < frame.rgba.length; i += 4)
          binary += String.fromCharCode(frame.rgba[i + 2], frame.rgba[i + 1], frame.rgba[i], 0);
        return { width: frame.width, height: frame.height, pixels: btoa(binary),
                 exact: frame.exact, ahead: frame.ahead, motion: frame.motion };
      })), numbers);
    await page.keyboard.press(key);
    let timer = null;
    const late = new Promise((resolve, reject) => {
      timer = setTimeout(() => reject(new Error('frames ' + numbers + ' did not all come in ' +
                                                 HUNG / 1000 + ' s')), HUNG);
    });
    return Promise.race([frames, late]).finally(() => clearTimeout(timer));
  },
  async showMotion({ motion }) {
    await page.evaluate((motion) => window.viewerShowMotion(motion), motion);
    return capture();
  },
  async workersBroken({ kind }) {
    await page.addInitScript((kind) => {
      if (kind === 'none') {
        delete window.Worker;
        return;
      }
      window.Worker = class {
        constructor() {
          if (kind === 'failing') {
            setTimeout(() => this.onerror && this.onerror(new ErrorEvent('error', {
              message: 'the script failed' })), 0);
          }
        }
        postMessage() {}
        terminate() {}
      };
    }, kind);
    return null;
  },
  async save() {
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-png')]);
    const file = await download.path();
    const image = decodePng(require('fs').readFileSync(file));
    return { name: download.suggestedFilename(), width: image.width, height: image.height,
             pixels: image.pixels.toString('base64') };
  },
  layout,
  async focusKey({ focus, key }) {
    await focusOn(focus);
    await page.keyboard.press(key);
    await afterFrames();
    return state();
  },
  async focusWalk({ focus, key, count }) {
    await focusOn(focus);
    const focused = [];
    for (let i = 0; i < count; ++i) {
      await page.keyboard.press(key);
      focused.push((await state()).focused);
    }
    return focused;
  },
  async pressWatched({ selector, watch }) {
    await page.evaluate(({ selector, watch }) => {
      window.pressedAfterClick = null;
      // After the page's own listener, so this frame's callback comes after
      // any frame that listener asked for.
      document.querySelector(selector).addEventListener('click', () => {
        requestAnimationFrame(() => {
          window.pressedAfterClick = document.querySelector(watch).getAttribute('aria-pressed');
        });
      }, { once: true });
    }, { selector, watch });
    if (touchDevice) await page.tap(selector);
    else await page.click(selector);
    await page.waitForFunction(() => window.pressedAfterClick !== null);
    const nextFrame = await page.evaluate(() => window.pressedAfterClick);
    await afterFrames();
    return { nextFrame, pressed: (await actions.watching()).pressed };
  },
  helpText() {
    return page.evaluate(() => document.querySelector('details.help ul').textContent);
  },
  errors() {
    return pageErrors.slice();
  },
  warnings() {
    return pageWarnings.slice();
  },
  view() {
    return page.evaluate(() => window.viewerView());
  },
  watching() {
    return page.evaluate(() => {
      const pressed = {};
      for (const button of document.querySelectorAll('[aria-pressed]'))
        pressed[button.id] = button.getAttribute('aria-pressed');
      const slider = document.getElementById('morph');
      const shown = (element) => (element.closest('[hidden]') ? null : element.textContent);
      const link = document.getElementById('share-link');
      return {
        pressed,
        slider: { value: slider.valueAsNumber, disabled: slider.disabled },
        numbers: shown(document.getElementById('numbers')),
        share: link.closest('[hidden]') ? null : link.value,
        announced: document.getElementById('announce').textContent,
      };
    });
  },
  async slide({ value }) {
    await page.locator('#morph').fill(String(value));
    await afterFrames();
    return state();
  },
  async frameRate({ key }) {
    await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      window.frameStamps = [];
      window.exactFrames = 0;
      if (window.frameObserver) return;  // one a page
      window.frameObserver = new MutationObserver(() => {
        window.frameStamps.push(performance.now());
        if (canvas.dataset.exact !== '0') window.exactFrames += 1;
      });
      window.frameObserver.observe(canvas, { attributes: true, attributeFilter: ['data-frames'] });
    });
    await page.keyboard.press(key);
    await page.waitForFunction(() => window.frameStamps.length > 0 &&
      performance.now() - window.frameStamps[window.frameStamps.length - 1] > 300, null,
      { polling: 50 });
    return page.evaluate(() => ({
      frames: window.frameStamps.length,
      exactFrames: window.exactFrames,
      ms: window.frameStamps[window.frameStamps.length - 1] - window.frameStamps[0],
    }));
  },
  async close() {
    await browser.close();
    browser = null;
    return null;
  },
};

async function main() {
  await launch();
  const lines = readline.createInterface({ input: process.stdin });
  for await (const line of lines) {
    if (!line.trim()) continue;
    const request = JSON.parse(line);
    let answer;
    try {
      answer = { ok: await actions[request.do](request) };
    } catch (error) {
      answer = { error: String(error && error.stack || error) };
    }
    process.stdout.write(JSON.stringify(answer) + '\n');
    if (request.do === 'close') break;
  }
  if (browser) await browser.close();
}

main().catch((error) => {
  process.stderr.write(String(error && error.stack || error) + '\n');
  process.exit(1);
});
