// The mouse over the window: the wheel and the right button belong to the
// program, not to the page.
import { wheelNotch } from './toolkit.js';

// Over the canvas the page does not scroll on the wheel, and each wheel event
// is one notch for the toolkit. The right button opens no menu there.
export function listenForMouse(canvas) {
  window.addEventListener('wheel', (event) => {
    if (event.target !== canvas) return;
    event.preventDefault();
    if (event.deltaY === 0) return;
    wheelNotch(event.deltaY < 0, event.clientX, event.clientY);
  }, { capture: true, passive: false });
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
}
