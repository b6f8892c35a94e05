// The lesson lines the program gives for L (platform reportLessonLine),
// listed beside the console from the first one on, so that a teacher writes
// a lesson by going through it: each line's caption can be edited, a line
// deleted or moved up and down; "Sačuvaj lekciju" downloads the lines as a
// lesson file (common/lesson.h) and "Kopiraj vezu" gives the ?lesson-text=
// link that plays them. The page without an L shows none of it.
import { lessonTextParameter } from './lesson.js';

// A line as lessonLine writes it: the words, then " | " and the caption if
// there is one (the words hold no '|').
function splitLine(line) {
  const bar = line.indexOf(' | ');
  return bar < 0 ? { words: line, caption: '' }
    : { words: line.slice(0, bar), caption: line.slice(bar + 3) };
}

function button(text, className) {
  const element = document.createElement('button');
  element.type = 'button';
  element.className = className;
  element.textContent = text;
  return element;
}

// The list in `parent`, made when the first line comes; `program` names the
// saved file. Returns add(line).
export function lessonLines(parent, program) {
  let list = null;
  let link = null;

  // The lesson as its file's text: one line a step, the caption edited.
  function lessonText() {
    const lines = ['# Lekcija za ' + program];
    for (const item of list.children) {
      const caption = item.querySelector('.caption').value.trim();
      lines.push(item.dataset.words + (caption ? ' | ' + caption : ''));
    }
    return lines.join('\n') + '\n';
  }

  function lessonLink() {
    const bytes = new TextEncoder().encode(lessonText());
    return location.href.replace(/[?#].*$/, '') + '?lesson-text=' + lessonTextParameter(bytes);
  }

  function make() {
    const section = document.createElement('section');
    section.id = 'lesson-lines';
    section.setAttribute('aria-label', 'Redovi lekcije');
    const heading = document.createElement('h2');
    heading.textContent = 'Nova lekcija';
    list = document.createElement('ol');
    const save = button('Sačuvaj lekciju', 'save');
    save.id = 'save-lesson';
    save.addEventListener('click', () => {
      const url = URL.createObjectURL(new Blob([lessonText()], { type: 'text/plain;charset=utf-8' }));
      const anchor = document.createElement('a');
      anchor.href = url;
      anchor.download = program + '-lekcija.txt';
      anchor.click();
      setTimeout(() => URL.revokeObjectURL(url), 0);
    });
    const copy = button('Kopiraj vezu', 'copy');
    copy.id = 'copy-lesson-link';
    const shown = document.createElement('p');
    shown.hidden = true;
    const label = document.createElement('label');
    label.textContent = 'Veza do lekcije: ';
    link = document.createElement('input');
    link.id = 'lesson-link';
    link.readOnly = true;
    label.appendChild(link);
    shown.appendChild(label);
    copy.addEventListener('click', () => {
      link.value = lessonLink();
      shown.hidden = false;
      link.select();
      if (navigator.clipboard) navigator.clipboard.writeText(link.value).catch(() => {});
    });
    const actions = document.createElement('p');
    actions.append(save, ' ', copy);
    section.append(heading, list, actions, shown);
    parent.appendChild(section);
  }

  return function add(line) {
    if (!list) make();
    const { words, caption } = splitLine(line);
    const item = document.createElement('li');
    item.dataset.words = words;
    const code = document.createElement('code');
    code.textContent = words;
    const label = document.createElement('label');
    label.textContent = 'Natpis ';
    const field = document.createElement('input');
    field.className = 'caption';
    field.value = caption;
    // The format's line is 4096 bytes; the words take far less than this.
    field.maxLength = 1000;
    label.appendChild(field);
    const up = button('Gore', 'up');
    up.addEventListener('click', () => {
      if (item.previousElementSibling) item.previousElementSibling.before(item);
    });
    const down = button('Dole', 'down');
    down.addEventListener('click', () => {
      if (item.nextElementSibling) item.nextElementSibling.after(item);
    });
    const remove = button('Obriši', 'delete');
    remove.addEventListener('click', () => item.remove());
    item.append(code, label, up, ' ', down, ' ', remove);
    list.appendChild(item);
  };
}
