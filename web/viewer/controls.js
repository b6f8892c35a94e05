// The buttons by the window, which stand for the keys and the mouse's right
// button, and the picture to save.
import { savePicture } from './capture.js';
import { pressKey, rightClick } from './toolkit.js';

const LEFT_ARROW = 37;
const RIGHT_ARROW = 39;
const ESCAPE = 27;

export function listenForControls(controls, canvas, pictureName) {
  const centre = () => {
    const rect = canvas.getBoundingClientRect();
    return [rect.left + rect.width / 2, rect.top + rect.height / 2];
  };
  const actions = {
    'level-down': () => pressKey(LEFT_ARROW),
    'level-up': () => pressKey(RIGHT_ARROW),
    'reset-view': () => rightClick(...centre()),
    'exit': () => pressKey(ESCAPE),
    'save-png': () => savePicture(pictureName),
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
