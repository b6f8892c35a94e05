// The buttons by the window, which stand for the keys and the mouse's right
// button, and the picture to save.
import { savePicture } from './capture.js';
import { characterKey, rightClick, specialKey } from './toolkit.js';

// freeglut's codes for the keys the buttons stand for.
const LEFT_ARROW = 100;
const RIGHT_ARROW = 102;
const ESCAPE = 27;

export function listenForControls(controls, canvas, pictureName) {
  const centre = () => {
    const rect = canvas.getBoundingClientRect();
    return [rect.left + rect.width / 2, rect.top + rect.height / 2];
  };
  const actions = {
    'level-down': () => specialKey(LEFT_ARROW),
    'level-up': () => specialKey(RIGHT_ARROW),
    'reset-view': () => rightClick(...centre()),
    'exit': () => characterKey(ESCAPE),
    'save-png': () => savePicture(pictureName),
  };
  for (const [id, action] of Object.entries(actions))
    document.getElementById(id).addEventListener('click', action);
  // A click on a button (or the slider) is no press of the window's mouse
  // button.
  const watch = document.getElementById('watch');
  for (const type of ['mousedown', 'mouseup']) {
    window.addEventListener(type, (event) => {
      if (controls.contains(event.target) || watch.contains(event.target))
        event.stopImmediatePropagation();
    }, true);
  }
}
