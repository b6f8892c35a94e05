// A lesson for the program (its format: common/lesson.h), which then runs
// with --lesson and the lesson's bytes as a file of its own memory:
//
//   page.html?lesson=lessons/NAME.txt   one of the site's own lesson files;
//                                       no other name is fetched
//   page.html?lesson-text=TEXT          the lesson itself in the link
//                                       (URL-encoded UTF-8), to share one
//                                       without a file
//
// and a file opened on the form's page ("Otvori lekciju"), which becomes a
// ?lesson-text= link. A lesson is only ever text for the program to read.
import { decodeBytes, queryParameter } from './input.js';

// The site's lessons: relative, in its own folder, nothing that climbs out.
export const LESSON_NAME = /^lessons\/[a-z0-9-]+\.txt$/;
// The format allows 1000 steps of 4096 bytes; a lesson a link carries, or a
// file the page reads, stays far below that and within what a link holds.
export const LESSON_LARGEST = 64 * 1024;  // bytes
// Where the program finds a lesson that came without a name of the site's.
const CARRIED_PATH = 'lekcija.txt';

function tooLarge() {
  return 'Lekcija je prevelika: najviše ' + LESSON_LARGEST / 1024 + ' KiB.';
}

// What the address asks for: null for no lesson, else a promise of
// { path, bytes } for the program or { error } in the page's words.
export function requestedLesson() {
  const name = queryParameter('lesson');
  const text = queryParameter('lesson-text');
  if (name === null && text === null) return null;
  if (name !== null && text !== null)
    return Promise.resolve({ error: 'Veza nosi i ime lekcije i njen tekst; otvara se samo jedno.' });
  if (text !== null) {
    const bytes = decodeBytes(text);
    if (bytes.length > LESSON_LARGEST) return Promise.resolve({ error: tooLarge() });
    return Promise.resolve({ path: CARRIED_PATH, bytes: new Uint8Array(bytes) });
  }
  return siteLesson(new TextDecoder().decode(new Uint8Array(decodeBytes(name))));
}

async function siteLesson(name) {
  if (!LESSON_NAME.test(name)) {
    return { error: 'Lekcija „' + name + '“ nije jedna od lekcija ovog sajta; ' +
                    'ime mora biti oblika lessons/ime.txt (mala slova, cifre i crtice).' };
  }
  let response;
  try {
    response = await fetch(name, { credentials: 'same-origin' });
  } catch (error) {
    return { error: 'Lekcija „' + name + '“ nije učitana: nema veze sa sajtom.' };
  }
  if (!response.ok) return { error: 'Lekcija „' + name + '“ ne postoji na ovom sajtu.' };
  const bytes = new Uint8Array(await response.arrayBuffer());
  if (bytes.length > LESSON_LARGEST) return { error: tooLarge() };
  return { path: name, bytes };
}

// The bytes as a ?lesson-text= value: unreserved characters as they are,
// every other byte escaped, so that the program reads the very same bytes.
export function lessonTextParameter(bytes) {
  let text = '';
  for (const byte of bytes) {
    const character = String.fromCharCode(byte);
    text += /[A-Za-z0-9\-_.~]/.test(character) ? character
      : '%' + byte.toString(16).toUpperCase().padStart(2, '0');
  }
  return text;
}

// Shows `message` at the top of the page (a lesson that is not opened).
export function showLessonMessage(message) {
  let element = document.getElementById('lesson-message');
  if (!element) {
    element = document.createElement('p');
    element.id = 'lesson-message';
    element.className = 'lesson-message';
    element.setAttribute('role', 'alert');
    document.querySelector('body > header').after(element);
  }
  element.textContent = message;
}

// The form page's "Otvori lekciju": the file chosen starts the program on
// it, through the same link a teacher would share.
export function listenForLessonFile(input) {
  input.addEventListener('change', async () => {
    const file = input.files && input.files[0];
    if (!file) return;
    if (file.size > LESSON_LARGEST) {
      showLessonMessage(tooLarge());
      input.value = '';
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    location.search = '?lesson-text=' + lessonTextParameter(bytes);
  });
}
