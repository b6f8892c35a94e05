// What the program reads on standard input: the bytes of the address's
// ?input= parameter, or the lines typed into the page's form.
//
//   page.html?input=BYTES   runs the program at once with BYTES (URL-encoded,
//                           '+' for a space) as its standard input, then end
//                           of input
//   page.html               shows a form in the program's own words, which
//                           starts the program with the lines a user would
//                           type at its prompts

// Percent escapes are bytes, '+' is a space, any other character stands for
// its UTF-8 bytes.
export function decodeBytes(text) {
  const bytes = [];
  const encoder = new TextEncoder();
  for (let i = 0; i < text.length;) {
    const hex = text.substr(i + 1, 2);
    if (text[i] === '%' && /^[0-9a-fA-F]{2}$/.test(hex)) {
      bytes.push(parseInt(hex, 16));
      i += 3;
    } else if (text[i] === '+') {
      bytes.push(32);
      i += 1;
    } else {
      const character = String.fromCodePoint(text.codePointAt(i));
      bytes.push(...encoder.encode(character));
      i += character.length;
    }
  }
  return bytes;
}

// The raw value of a query parameter, or null when it is absent.
export function queryParameter(name) {
  const query = location.search.slice(1);
  if (!query) return null;
  for (const part of query.split('&')) {
    const equals = part.indexOf('=');
    const key = equals < 0 ? part : part.slice(0, equals);
    if (decodeBytes(key).length === name.length &&
        String.fromCharCode(...decodeBytes(key)) === name) {
      return equals < 0 ? '' : part.slice(equals + 1);
    }
  }
  return null;
}

// The form (shown where the address names no input): each field is one
// line of input, in the form's order.
export function listenForForm(form) {
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const lines = Array.from(form.elements)
      .filter((element) => element.name)
      .map((element) => element.value + '\n');
    location.search = '?input=' + encodeURIComponent(lines.join(''));
  });
}
