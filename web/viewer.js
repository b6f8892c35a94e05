// The page around one viewer program (the body's data-program, its page's
// words in the body's other data- attributes, web/pages/): its console and
// its window. The modules in viewer/ each take one concern: the program's
// input (input.js), its console (console.js), the program and its toolkit's
// page side (toolkit.js), the canvas it draws on (canvas.js), the window's
// size and place (layout.js), keys, mouse and touch (keys.js, mouse.js,
// touch.js), the buttons (controls.js), watching the figure change
// (watching.js), the pictures (capture.js), a lesson to play (lesson.js)
// or to write with L (lesson_lines.js) and the site without a network
// (offline.js).
//
// Everything the program writes to standard output and standard error is
// shown verbatim in #console; its window is #canvas, which takes the keys
// and the mouse, and whose accessible name says what it shows (#announce
// tells each new level to a screen reader). Until the window opens, #loading
// shows how far the program has loaded; #work, how far a picture that takes
// a while has come. When the program ends, #status shows
// "exit N" and the page offers to start it again. #canvas carries
// data-frames, the number of frames drawn so far (a frame that kept what
// the canvas showed is not one), and data-exact: "1" when the picture shown
// is exact, "0" while the last one, moved, stands in for it; and
// data-frames-ahead, how many of those frames showed a picture worked out
// ahead in a worker (viewer/ahead.js). With &bench in the address the time each frame's handlers take, in
// milliseconds, is appended to data-frame-times; the time from an input
// event to the end of the next frame to data-input-times, and from the last
// input to the first exact frame after a stand-in to data-exact-times; the
// time from the navigation to the first exact frame is data-first-exact.
// (No frame waits for the renderer: on a phone it has a processor of its
// own.)
//
// For the tests: viewerCapture() (viewer/capture.js) and viewerView(), the
// view shown (zoom notches and pan) and its level.
import { frameDrawn, listenForCaptures } from './viewer/capture.js';
import { pageConsole } from './viewer/console.js';
import { listenForControls } from './viewer/controls.js';
import { decodeBytes, listenForForm, queryParameter } from './viewer/input.js';
import { listenForKeys } from './viewer/keys.js';
import { listenForLessonFile, requestedLesson, showLessonMessage } from './viewer/lesson.js';
import { lessonLines } from './viewer/lesson_lines.js';
import { bringWindowIntoView, endLayout, layOutWindow, reserveWindow } from './viewer/layout.js';
import { listenForMouse } from './viewer/mouse.js';
import { keepForOffline } from './viewer/offline.js';
import {
  characterKey, framesWereExact, isRunning, startProgram, viewState,
} from './viewer/toolkit.js';
import { listenForTouch } from './viewer/touch.js';
import { listenForWatching } from './viewer/watching.js';

const program = document.body.dataset.program;
const statusElement = document.getElementById('status');
const canvas = document.getElementById('canvas');
const controls = document.getElementById('controls');
const windowElement = document.getElementById('window');
const progress = document.getElementById('progress');
const progressText = document.getElementById('progress-text');
const announcer = document.getElementById('announce');

// Whether the program has the window on the whole screen (F).
let programWhole = false;
document.addEventListener('fullscreenchange', () => {
  if (!document.fullscreenElement && programWhole) characterKey('F'.charCodeAt(0));
});

// What the window shows, as the program reports it: the level, the level the
// window first showed, the program's letter for it ('' for none).
const shown = { level: null, firstLevel: null, letter: '' };

// `pattern` (one of the program's page's, web/pages/) with what the window
// shows in place of {level} and {letter}.
function filledIn(pattern) {
  return pattern.replace('{level}', String(shown.level)).replace('{letter}', shown.letter);
}

// The picture's name in the page's words, for the canvas and the screen
// reader: "Kohova pahulja, nivo 4", "Hilbertova kriva, orijentacija D, nivo 5".
function pictureDescription() {
  return filledIn(document.body.dataset.pictureName);
}

function pictureFileName() {
  return filledIn(document.body.dataset.pictureFile);
}

// How far the picture being made has come, on a bar over the window's foot
// once it has taken a moment: the curve's walk (its first half when a walk
// comes first), then its pixels.
const work = document.getElementById('work');
const WORK_SHOWN_AFTER = 200;  // ms
const WORK_STEP = 250;         // ms
let walking = false;
let workTimer = null;

function hideWork() {
  walking = false;
  clearTimeout(workTimer);
  workTimer = null;
  work.hidden = true;
}

let workDone = 0;
let workShownAt = 0;

function showWork(stage, fraction) {
  if (stage === 'walk' && fraction < 1) walking = true;
  if (fraction >= 1 && (stage === 'pixels' || !walking)) {
    hideWork();
    return;
  }
  workDone = stage === 'walk' ? Math.round(fraction * 50)
    : Math.round((walking ? 50 : 0) + fraction * (walking ? 50 : 100));
  // The bar changes a few times a second at most: each change costs the
  // page a frame of its own.
  const now = performance.now();
  if (!work.hidden && now - workShownAt >= WORK_STEP) {
    work.value = workDone;
    workShownAt = now;
  }
  if (work.hidden && workTimer === null) {
    workTimer = setTimeout(() => {
      work.value = workDone;
      work.hidden = false;
      workShownAt = performance.now();
    }, WORK_SHOWN_AFTER);
  }
}

// Appends a time in milliseconds to one of the canvas's lists.
function record(list, time) {
  canvas.dataset[list] += (canvas.dataset[list] ? ' ' : '') + time.toFixed(1);
}

function run(input, start) {
  document.documentElement.classList.add('program-page', 'running');
  const bench = queryParameter('bench') !== null;
  let frames = 0;
  let framesAhead = 0;
  let frameStart = 0;
  let inputTime = null;   // the first input since the last frame
  let lastInput = 0;      // the last input
  let standIn = false;    // a moved picture is shown
  canvas.dataset.frames = canvas.dataset.framesAhead = '0';
  if (bench) {
    canvas.dataset.frameTimes = canvas.dataset.inputTimes = canvas.dataset.exactTimes = '';
    // Before the listeners that take these events for the program.
    for (const type of ['touchstart', 'touchmove', 'touchend', 'mousemove', 'wheel', 'keydown']) {
      window.addEventListener(type, (event) => {
        if (inputTime === null) inputTime = event.timeStamp;
        lastInput = event.timeStamp;
      }, { capture: true });
    }
  }

  reserveWindow(canvas, controls);
  listenForKeys();
  listenForMouse(canvas);
  listenForTouch(canvas);
  listenForControls(controls, canvas, pictureFileName);
  listenForCaptures();
  const watching = listenForWatching(() => shown, pictureDescription, announcer);
  window.viewerView = () => Object.assign(viewState(),
                                          { level: shown.level, typedLevel: shown.firstLevel });
  document.getElementById('restart').addEventListener('click', () => location.reload());
  statusElement.textContent = 'radi';
  const addLessonLine = lessonLines(document.getElementById('panel'), program);

  startProgram(program, input, canvas, {
    write: pageConsole(document.getElementById('console')),
    loading: (fraction) => {
      if (fraction === 'compiling') {
        progress.removeAttribute('value');
        progressText.textContent = 'Priprema programa…';
      } else {
        progress.value = Math.round(fraction * 100);
        progressText.textContent = 'Učitavanje programa: ' + Math.round(fraction * 100) + ' %';
      }
    },
    opened: () => {
      canvas.hidden = false;
      document.documentElement.classList.add('window-open');
      layOutWindow(isRunning);
      watching.opened();
      canvas.focus({ preventScroll: true });
      bringWindowIntoView();
    },
    // A frame asked for: until it is drawn, the window does not show the
    // picture of what the program now holds.
    frameRequested: () => {
      if (canvas.dataset.exact !== '0') canvas.dataset.exact = '0';
    },
    frameStarting: () => {
      if (bench) frameStart = performance.now();
    },
    frameDrawn: (ahead) => {
      const exact = framesWereExact();
      if (bench) {
        const now = performance.now();
        record('frameTimes', now - frameStart);
        if (inputTime !== null) record('inputTimes', now - inputTime);
        inputTime = null;
        if (exact && standIn) record('exactTimes', now - lastInput);
        if (exact && !canvas.dataset.firstExact) canvas.dataset.firstExact = now.toFixed(1);
        standIn = !exact;
      }
      if (canvas.dataset.exact !== (exact ? '1' : '0')) canvas.dataset.exact = exact ? '1' : '0';
      if (exact) hideWork();
      canvas.dataset.frames = String(++frames);
      if (ahead) canvas.dataset.framesAhead = String(++framesAhead);
      frameDrawn(exact, ahead);
    },
    pictureShown: (level, letter) => {
      const first = shown.firstLevel === null;
      if (first) shown.firstLevel = level;
      shown.level = level;
      shown.letter = letter.toUpperCase();
      canvas.setAttribute('aria-label', pictureDescription());
      // Each change of level, not the first picture, which the page names.
      if (!first) {
        announcer.textContent = pictureDescription();
        watching.levelChanged();
      }
    },
    watching: watching.watching,
    workProgress: showWork,
    // R's animation: the program's files live in its memory, so the page
    // hands it to the browser as a download.
    offerFile: (name, bytes) => {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'image/gif' }));
      link.download = name;
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 0);
    },
    // F: the window's element takes the whole screen. Leaving it by the
    // browser's own way (Esc) tells the program as F would.
    fullScreen: (whole) => {
      programWhole = whole;
      if (whole && !document.fullscreenElement && windowElement.requestFullscreen) {
        windowElement.requestFullscreen().catch(() => characterKey('F'.charCodeAt(0)));
      } else if (!whole && document.fullscreenElement) {
        document.exitFullscreen().catch(() => {});
      }
    },
    lessonLine: addLessonLine,
    ended: (code) => {
      canvas.hidden = true;
      controls.hidden = true;
      document.getElementById('watch').hidden = true;
      windowElement.hidden = true;
      endLayout();
      statusElement.textContent = 'exit ' + code;
      document.getElementById('restart').hidden = false;
      document.getElementById('again').hidden = false;
    },
    failed: () => {
      statusElement.textContent = 'program nije učitan';
      progressText.textContent = 'Program nije učitan.';
    },
  }, start);
}

// The form's page: the form, and a lesson from a file.
function offerForm() {
  listenForForm(document.getElementById('form'));
  listenForLessonFile(document.getElementById('lesson-file'));
}

keepForOffline();
const lesson = requestedLesson();
const input = queryParameter('input');
if (lesson !== null) {
  // The lesson answers the dialogue: nothing comes on standard input.
  lesson.then((opened) => {
    if (opened.error) {
      document.documentElement.classList.remove('program-page', 'running');
      showLessonMessage(opened.error);
      offerForm();
    } else {
      run([], { args: ['--lesson', opened.path], files: { [opened.path]: opened.bytes } });
    }
  });
} else if (input === null) {
  offerForm();
} else {
  run(decodeBytes(input));
}
