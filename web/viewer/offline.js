// The site without a network: registers the service worker (sw.js), which
// keeps every file of the build after the first visit. When a newer build
// is found, the page says so in #update and offers to reload; only then does
// the new build take over, so a running program is never switched under.
export function keepForOffline() {
  if (!('serviceWorker' in navigator)) return;
  const banner = document.getElementById('update');
  let asked = false;
  const offer = (worker) => {
    if (!banner) return;
    banner.hidden = false;
    banner.querySelector('button').addEventListener('click', () => {
      asked = true;
      worker.postMessage('take-over');
    }, { once: true });
  };
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (asked) location.reload();
  });
  navigator.serviceWorker.register('sw.js').then((registration) => {
    // A newer build waiting from an earlier visit, or one found now.
    if (registration.waiting && navigator.serviceWorker.controller) offer(registration.waiting);
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed' && navigator.serviceWorker.controller) offer(worker);
      });
    });
  }, () => {});
}
