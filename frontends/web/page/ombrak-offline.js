// After one visit the page starts and plays with no network (see sw.js).
'use strict';

if ('serviceWorker' in navigator && window.isSecureContext) {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('No offline play: ' + error));
  });
}
