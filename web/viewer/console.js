// The program's console on the page: every byte it writes to standard output
// and standard error, shown verbatim, one character per byte, each stream in
// its own run of text in the order they were written (standard error in a
// span of class "stderr").
export function pageConsole(element) {
  let lastStream = null;
  let lastNode = null;
  return function write(stream, byte) {
    if (stream !== lastStream) {
      lastStream = stream;
      lastNode = document.createTextNode('');
      if (stream === 'stderr') {
        const span = document.createElement('span');
        span.className = 'stderr';
        span.appendChild(lastNode);
        element.appendChild(span);
      } else {
        element.appendChild(lastNode);
      }
    }
    lastNode.appendData(String.fromCharCode(byte));
  };
}
