// The pictures of a motion worked out ahead (toolkit.js uses it): while a
// followed change or the pen moves on by the clock, workers
// (pictures.js), each running an instance of the program of its own, make
// the pictures of the frames to come, and the page's thread only puts them
// on the canvas. Each worker is given the program's input, arguments and
// files and every event the page's instance was given, in order, with the
// motion the clock had moved to just before it; so it holds what the
// page's instance holds, but for the motion, which comes with each picture
// asked for. A frame shows the newest picture due by then and puts its
// motion in place in the page's instance; while none is due yet, the last
// one stays. Any new event starts the workers over, each a new one (a
// program's runtime runs once in a worker). A worker that fails or
// does not answer in time turns the pool off for good: the page's own
// instance draws every frame, as without workers.
//
// What it calls in the program: the motion through toolkit.js (motionAt,
// putMotion), and through `call` _clockMovesFrames and _pictureMadeElsewhere
// (platform/web/ahead.cpp).
import { motionAt, motionNow, putMotion } from './toolkit.js';

const WORKERS = 2;
// A frame of the clock waits this long (ms) for a worker's picture before
// the page's instance draws it itself.
const WAIT = 250;
// A worker that has not answered in this long (ms) has failed.
const TIMEOUT = 2000;
// How many frames past a worker's time for a picture the pictures asked for
// may reach.
const AHEAD = 3;
// Buffers kept for pictures to come back in, at most.
const SPARES = 4;

// Whether two motions so read stand at the same place, whatever their
// clocks: the change's numbers but its clock, the pen's but its clock,
// the zoom's.
const CLOCKS = new Set([6, 13, 19]);

function sameMotion(a, b) {
  return a.length === b.length && a.every((value, i) => i === 0 || CLOCKS.has(i) || value === b[i]);
}

// start: {module, script, input, args, files} as pictures.js takes them;
// show(picture): puts a worker's picture on the canvas; given: the events
// the program had been given already, as input() records them.
export function picturesAhead(call, start, show, given = []) {
  const events = given.slice();
  let generation = 0;
  let generationStarted = 0;
  let off = false;
  let workers = null;       // those making pictures of this motion
  let waiting = [];         // those started, waiting for events
  let endAsked = false;     // the motion's end has been asked for
  let ready = [];           // pictures of this generation, by their time
  let lastShown = 0;        // when a picture was last shown
  let nextTime = 0;         // the time the next picture asked for is for
  let frameInterval = 1000 / 60;
  let lastFrame = 0;
  let spares = [];          // buffers back from the canvas
  let owed = false;         // the page's instance has moved on since its own last frame

  // The workers given events go, with what they hold (the next motion
  // takes those waiting, or none once off).
  function retire() {
    if (workers) for (const worker of workers) worker.thread.terminate();
    workers = null;
    ready = [];
    spares = [];
  }

  function turnOff() {
    off = true;
    retire();
    for (const worker of waiting) worker.thread.terminate();
    waiting = [];
  }

  // A picture's buffer, its pixels on the canvas or of no more use, for
  // another picture to come back in.
  function keepSpare(buffer) {
    if (spares.length < SPARES) spares.push(buffer);
  }

  // A worker with its program started, no event given yet (an instance's
  // runtime runs once a worker): one of those waiting, or a new one.
  function freshWorker() {
    const thread = new Worker(new URL('./pictures.js', import.meta.url));
    const worker = { thread, generation: null, busy: false, sentAt: 0, asked: null, took: 30 };
    thread.onmessage = (event) => answered(worker, event.data);
    thread.onerror = () => turnOff();
    thread.postMessage({ start });
    return worker;
  }

  // The next worker to use; as many more are started meanwhile, so that the
  // next run of events finds them ready.
  function nextWorker() {
    const worker = waiting.shift() || freshWorker();
    while (waiting.length < WORKERS) waiting.push(freshWorker());
    return worker;
  }

  function startWorkers() {
    workers = Array.from({ length: WORKERS }, nextWorker);
  }

  function answered(worker, answer) {
    if (off) return;
    worker.busy = false;
    if (answer.error) {
      console.warn('pictures ahead: ' + answer.error);
      turnOff();
      return;
    }
    const took = performance.now() - worker.sentAt;
    worker.took = 0.7 * worker.took + 0.3 * took;
    if (worker.generation !== generation) {
      keepSpare(answer.rgba.buffer);
      return;  // the next frame of the clock starts it over
    }
    ready.push(Object.assign(answer, worker.asked));
    ready.sort((a, b) => a.time - b.time);
    ask();
  }

  // Keeps every idle worker at work on the picture of a frame to come,
  // while the motion goes on; a worker of events gone by makes way for a
  // new one.
  function ask() {
    if (off || !workers) return;
    const now = performance.now();
    for (let i = 0; i < workers.length; ++i) {
      let worker = workers[i];
      if (worker.generation !== null && worker.generation !== generation) {
        // Of events gone by: what it works on is of no use.
        const took = worker.took;
        worker.thread.terminate();
        worker = workers[i] = nextWorker();
        worker.took = took;
      }
      if (worker.busy) continue;
      const time = Math.max(nextTime, now + worker.took);
      // No further ahead than a few frames: each picture is a window's
      // worth of memory.
      if (time > now + worker.took + AHEAD * frameInterval) return;
      const values = motionAt(time - now);
      // Past its end, the motion's last picture, once.
      if (values[0] !== 1) {
        if (endAsked) return;
        endAsked = true;
      }
      nextTime = time + frameInterval;
      const request = { values };
      if (worker.generation === null) {
        request.events = events;
        worker.generation = generation;
      }
      const transfer = [];
      const spare = spares.pop();
      if (spare) {
        request.spare = spare;
        transfer.push(spare);
      }
      worker.busy = true;
      worker.sentAt = now;
      worker.asked = { time, values };
      worker.thread.postMessage(request, transfer);
    }
  }

  return {
    // An event given to the page's instance (`name` its function, `args`
    // its arguments), just before it is: the workers start over.
    input(name, args) {
      if (off) return;
      events.push([name, args, motionNow()]);
      ++generation;
      generationStarted = performance.now();
      for (const picture of ready) keepSpare(picture.rgba.buffer);
      ready = [];
      nextTime = 0;
      endAsked = false;
    },

    // After the event: where nothing moves by itself any more, the workers
    // go; else the next frame of the clock starts them over.
    inputTaken() {
      if (off || motionNow()[0] === 1) return;
      if (workers) retire();
      // The clock may have moved the motion past the picture shown (and the
      // event, such as a pause, may draw nothing): a frame of the page's
      // own shows where it stands.
      if (owed) call('_glutPostRedisplay');
      owed = false;
    },

    // A frame: 'shown' where a worker's picture went on the canvas, 'kept'
    // where the last picture stays while the next is on its way, 'ended'
    // where the motion's last picture went on the canvas and the page's
    // instance is to draw the frame too, or null where it draws the frame.
    frame() {
      if (off) return null;
      const now = performance.now();
      if (lastFrame && now - lastFrame < 100) frameInterval = 0.8 * frameInterval + 0.2 * (now - lastFrame);
      lastFrame = now;
      if (workers && workers.some((worker) => worker.busy && now - worker.sentAt > TIMEOUT)) {
        console.warn('pictures ahead: a worker did not answer');
        turnOff();
        return null;
      }
      const motion = motionNow();
      const clock = call('_clockMovesFrames');
      if (motion[0] !== 1 || !clock) {
        // At rest, or the window's own motion: no use for the workers. Where
        // the clock has just ended the motion, its last picture, should a
        // worker have it, goes up at once, while the page's instance works
        // it out too (its frames keep the canvas meanwhile).
        let made = null;
        const end = motion[0] !== 1 && clock &&
          ready.find((picture) => picture.values[0] !== 1 && sameMotion(picture.values, motion));
        if (end && show(end)) {
          call('_pictureMadeElsewhere');
          made = 'ended';
        }
        if (workers && motion[0] !== 1) retire();
        owed = false;
        return made;
      }
      owed = true;
      if (!workers) startWorkers();
      ask();
      // The newest picture due by the middle of this frame's display; else
      // one due by its end: a frame's early rather than none.
      let due = -1;
      const moving = ready.filter((picture) => picture.values[0] === 1);
      while (due + 1 < moving.length && moving[due + 1].time <= now + frameInterval / 2) ++due;
      if (due < 0 && moving.length && moving[0].time <= now + frameInterval) due = 0;
      if (due < 0) {
        return now - Math.max(lastShown, generationStarted) < WAIT ? 'kept' : null;
      }
      const picture = moving[due];
      for (const old of moving.slice(0, due)) keepSpare(old.rgba.buffer);
      ready = ready.filter((other) => other.values[0] !== 1 || other.time > picture.time);
      if (!show(picture)) return null;
      keepSpare(picture.rgba.buffer);
      putMotion(picture.values);
      call('_pictureMadeElsewhere');
      lastShown = now;
      ask();
      return 'shown';
    },

    end() {
      turnOff();
    },
  };
}
