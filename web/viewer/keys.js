// The toolkit hears keys on the whole window; keys typed into a text field,
// or that move a slider, stop here, before it. They stop once the field
// itself has heard them (the slider's steps, watching.js): this listener
// sits on the window as the event bubbles, before the toolkit's.
function typingField(element) {
  if (!element || !element.tagName) return false;
  if (element.isContentEditable || element.tagName === 'TEXTAREA' || element.tagName === 'SELECT')
    return true;
  return element.tagName === 'INPUT' &&
    !['button', 'submit', 'reset', 'checkbox', 'radio', 'color', 'file', 'image']
      .includes(element.type);
}

export function listenForKeys() {
  for (const type of ['keydown', 'keyup', 'keypress']) {
    window.addEventListener(type, (event) => {
      if (typingField(event.target)) event.stopImmediatePropagation();
    });
  }
}
