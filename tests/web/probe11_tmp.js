const { chromium } = require('playwright-core');
(async () => {
  const b = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox','--disable-gpu','--enable-unsafe-swiftshader'] });
  const p = await b.newPage({viewport: {width: 1920, height: 1080}});
  p.on('console', m => console.log('console', m.text()));
  await p.addInitScript(() => {
    const iv = setInterval(() => {
      if (window.Module && window.Module.present && !window.Module.__w) {
        window.Module.__w = true;
        for (const n of ['present', 'curvePicture', 'requestSlices', 'requestFrame']) {
          const f = window.Module[n];
          window.Module[n] = (...a) => { console.log(Math.round(performance.now()), n, a.slice(0, 1).join(' ')); return f(...a); };
        }
      }
    }, 0);
  });
  await p.goto('http://127.0.0.1:8123/fillview.html?input=D%0A2%0A');
  await p.waitForFunction(() => document.getElementById('canvas').dataset.exact === '1', null, {timeout: 60000});
  await new Promise(r => setTimeout(r, 500));
  const steps = [['link','ArrowRight'],['text-field','ArrowLeft'],['text-field','Escape'],['body','ArrowLeft']];
  for (const [focus, key] of steps) {
    console.log('--- ' + focus + ' ' + key);
    await p.evaluate((focus) => {
      let element;
      if (focus === 'text-field') { element = document.createElement('input'); element.type = 'text'; element.id = 'typed'; document.body.insertBefore(element, document.body.firstChild); }
      else if (focus === 'link') element = document.querySelector('nav a');
      else { document.activeElement.blur(); return; }
      element.focus({ preventScroll: true });
    }, focus);
    await p.keyboard.press(key);
    await new Promise(r => setTimeout(r, 500));
  }
  await b.close();
})();
