// The buttons by the window, which stand for the keys and the mouse's right
// button, and the picture to save.
import { savePicture } from './capture.js';
import { CONTROL_CHARACTERS, SPECIAL_KEYS } from './shared.js';
import { characterKey, rightClick, specialKey } from './toolkit.js';

export function listenForControls(controls, canvas, pictureName) {
  const centre = () => {
    const rect = canvas.getBoundingClientRect();
    return [rect.left + rect.width / 2, rect.top + rect.height / 2];
  };
  const actions = {
    'level-down': () => specialKey(SPECIAL_KEYS.ArrowLeft),
    'level-up': () => specialKey(SPECIAL_KEYS.ArrowRight),
    'reset-view': () => rightClick(...centre()),
    'exit': () => characterKey(CONTROL_CHARACTERS.Escape),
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
