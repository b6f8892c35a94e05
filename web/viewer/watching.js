// Watching the figure change, by touch and as text: the buttons that stand
// for the keys of the keys' table (common/key_table.tsv, which makes them in
// the page; those with a flag pressed while what they turn on is on), the
// slider that shows and scrubs the last level change, the
// curve's numbers as page text, the link that opens the same view, and the
// reader's wish for less motion. The program tells what the user watches
// after each frame that changed it (watchingShown); the page asks it for
// the rest by request (pageRequest, platform/platform.h).
import { PAGE_REQUESTS, SPECIAL_KEYS, WATCH_FLAGS } from './shared.js';
import { characterKey, pageRequest, specialKey, viewState } from './toolkit.js';

const SLIDER_STEPS = 1000;
// The slider's keys move it as `.` and `,` move a paused change: to the next
// or the previous twentieth. (Dragging it stays fine-grained.)
const SLIDER_KEY_STEP = SLIDER_STEPS / 20;
const SLIDER_KEYS = { ArrowRight: 1, ArrowUp: 1, ArrowLeft: -1, ArrowDown: -1 };

// Made when the numbers first show: making them costs tens of milliseconds
// of a slow phone's start-up.
let formats = null;

function number(value) {
  formats ??= {
    whole: new Intl.NumberFormat('sr-Latn'),
    fraction: new Intl.NumberFormat('sr-Latn', { maximumSignificantDigits: 6 }),
  };
  return Number.isInteger(value) ? formats.whole.format(value) : formats.fraction.format(value);
}

// The curve's numbers as pairs of words and figures, in the page's Serbian;
// what the curve covers in its program's page's words (web/pages/).
function numberTerms(numbers) {
  const page = document.body.dataset;
  return [
    ['Nivo', String(numbers.level)],
    ['Duži', number(numbers.segments)],
    ['Dužina jedne duži', number(numbers.segmentLength)],
    ['Ukupna dužina', number(numbers.totalLength)],
    [page.coveredTerm, page.coveredValue.replace('{covered}', number(numbers.covered))],
    ['Dimenzija granične krive',
      number(numbers.dimension) + (numbers.dimensionOf ? ' (' + numbers.dimensionOf + ')' : '')],
  ];
}

// The view, the colours, the numbers, the copies and the followed point (its
// twelfths, left out when it is off) after '#' in a shared link; the
// program's input stays in the query.
function viewFragment(state, letter) {
  const parts = [['level', state.level]];
  const letterKey = document.body.dataset.letterKey;
  if (letter && letterKey) parts.push([letterKey, letter]);
  parts.push(['zoom', state.notches], ['x', state.panX], ['y', state.panY],
             ['colors', state.coloured ? 1 : 0], ['numbers', state.numbers ? 1 : 0],
             ['copies', state.copies ? 1 : 0]);
  if (state.point >= 0) parts.push(['point', state.point]);
  return parts.map(([key, value]) => key + '=' + encodeURIComponent(String(value))).join('&');
}

function readFragment(hash) {
  const values = {};
  for (const part of hash.replace(/^#/, '').split('&')) {
    const equals = part.indexOf('=');
    if (equals > 0) values[part.slice(0, equals)] = decodeURIComponent(part.slice(equals + 1));
  }
  return values;
}

// `shown()` gives the level and the program's letter for what the window
// shows; `describe()` the picture's name. Returns the program's hook and
// what the page does once the window is open and when the level changes.
export function listenForWatching(shown, describe, announcer) {
  const slider = document.getElementById('morph');
  const list = document.getElementById('numbers');
  const shareLink = document.getElementById('share-link');
  let flags = 0;
  let pointStep = -1;
  let numbers = null;
  let announceNext = false;

  const keyButtons = [...document.querySelectorAll('#watch button[data-key], #watch button[data-special]')];
  const flagButtons = keyButtons.filter((button) => button.dataset.flag);
  for (const button of keyButtons) {
    if (button.dataset.special) {
      const code = SPECIAL_KEYS[button.dataset.special];
      button.addEventListener('click', () => specialKey(code));
    } else {
      const key = button.dataset.key.charCodeAt(0);
      button.addEventListener('click', () => characterKey(key));
    }
  }

  slider.addEventListener('input', () => pageRequest(PAGE_REQUESTS.scrubsLevelChange, slider.valueAsNumber / SLIDER_STEPS));
  slider.addEventListener('keydown', (event) => {
    const direction = SLIDER_KEYS[event.key];
    if (!direction || event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
    event.preventDefault();
    const at = slider.valueAsNumber / SLIDER_KEY_STEP;
    const next = direction > 0 ? Math.floor(at + 1e-9) + 1 : Math.ceil(at - 1e-9) - 1;
    const value = Math.min(SLIDER_STEPS, Math.max(0, next * SLIDER_KEY_STEP));
    if (value === slider.valueAsNumber) return;
    slider.value = String(value);
    pageRequest(PAGE_REQUESTS.scrubsLevelChange, value / SLIDER_STEPS);
  });

  const numbersText = () => numberTerms(numbers)
    .map(([term, value]) => term.toLowerCase() + ': ' + value).join('; ');

  function showNumbers() {
    list.hidden = !(flags & WATCH_FLAGS.numbers);
    if (list.hidden || !numbers) return;
    const terms = numberTerms(numbers);
    const items = [];
    for (const [term, value] of terms) {
      const dt = document.createElement('dt');
      dt.textContent = term;
      const dd = document.createElement('dd');
      dd.textContent = value;
      items.push(dt, dd);
    }
    list.replaceChildren(...items);
  }

  document.getElementById('share').addEventListener('click', () => {
    const view = viewState();
    const link = location.href.replace(/#.*$/, '') + '#' + viewFragment({
      level: shown().level, notches: view.notches, panX: view.panX, panY: view.panY,
      coloured: flags & WATCH_FLAGS.coloured, numbers: flags & WATCH_FLAGS.numbers,
      copies: flags & WATCH_FLAGS.copies,
      point: flags & WATCH_FLAGS.pointFollowed ? pointStep : -1,
    }, shown().letter);
    shareLink.value = link;
    shareLink.parentElement.parentElement.hidden = false;
    shareLink.select();
    if (navigator.clipboard) navigator.clipboard.writeText(link).catch(() => {});
  });

  // The program's report: the buttons, the slider and the numbers follow it.
  function watching(newFlags, changeT, newNumbers, newPointStep) {
    const levelChanged = !numbers || numbers.level !== newNumbers.level;
    flags = newFlags;
    pointStep = newPointStep;
    numbers = newNumbers;
    // Each button's data-flag, from the keys' table, is a WatchFlags name
    // less its `watch` (tools/page_values.py checks).
    for (const button of flagButtons) {
      const pressed = (flags & WATCH_FLAGS[button.dataset.flag]) ? 'true' : 'false';
      if (button.getAttribute('aria-pressed') !== pressed) button.setAttribute('aria-pressed', pressed);
    }
    slider.disabled = changeT < 0;
    const step = Math.round(Math.max(0, changeT) * SLIDER_STEPS);
    if (changeT >= 0 && slider.valueAsNumber !== step) slider.value = String(step);
    if (levelChanged || !list.hidden !== Boolean(flags & WATCH_FLAGS.numbers)) showNumbers();
    if (announceNext && levelChanged) {
      announceNext = false;
      if (flags & WATCH_FLAGS.numbers) announcer.textContent = describe() + '. ' + numbersText() + '.';
    }
  }

  return {
    watching,
    // The window is open: the reader's wish for less motion, and a shared
    // link's view (the centre before the zoom, which the centre may bound).
    opened() {
      const less = window.matchMedia('(prefers-reduced-motion: reduce)');
      pageRequest(PAGE_REQUESTS.reducesMotion, less.matches ? 1 : 0);
      less.addEventListener('change', () => pageRequest(PAGE_REQUESTS.reducesMotion, less.matches ? 1 : 0));
      const view = readFragment(location.hash);
      // What is not a number is left out.
      const ask = (request, text) => {
        const value = text === undefined || text === '' ? NaN : Number(text);
        if (Number.isFinite(value)) pageRequest(request, value);
      };
      ask(PAGE_REQUESTS.showsLevel, view.level);
      ask(PAGE_REQUESTS.showsCentreX, view.x);
      ask(PAGE_REQUESTS.showsCentreY, view.y);
      ask(PAGE_REQUESTS.showsZoomNotches, view.zoom);
      ask(PAGE_REQUESTS.showsColours, view.colors);
      ask(PAGE_REQUESTS.showsNumbers, view.numbers);
      ask(PAGE_REQUESTS.showsCopies, view.copies);
      ask(PAGE_REQUESTS.showsPoint, view.point);
    },
    // The level changed: the live region reads the numbers with it, once
    // they have come.
    levelChanged() {
      announceNext = true;
    },
  };
}
