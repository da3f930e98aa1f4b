// The page's own controls beside the game's: mute and the music's volume
// (kept in this browser), "Play again" once the game has ended, and whether
// the touch controls show.
'use strict';

(function () {
  const page = window.Module.ombrakPage;
  const muteButton = document.getElementById('mute');
  const volumeSlider = document.getElementById('volume');
  const touchButton = document.getElementById('touch-toggle');
  const again = document.getElementById('play-again');

  function remembered(name) {
    try { return localStorage.getItem('ombrak.' + name); } catch { return null; }
  }
  function remember(name, value) {
    try { localStorage.setItem('ombrak.' + name, value); } catch { /* private browsing: only for this visit */ }
  }
  page.remembered = remembered;
  page.remember = remember;

  // ---- Sound ----
  const storedVolume = Number(remembered('volume'));
  if (remembered('volume') !== null && storedVolume >= 0 && storedVolume <= 100) volumeSlider.value = String(storedVolume);
  let muted = remembered('muted') === 'yes';

  function applySound() {
    muteButton.setAttribute('aria-pressed', String(muted));
    muteButton.textContent = muted ? 'Unmute' : 'Mute';
    page.music.setVolume(muted ? 0 : Number(volumeSlider.value) / 100);
  }
  muteButton.addEventListener('click', () => {
    muted = !muted;
    remember('muted', muted ? 'yes' : 'no');
    applySound();
    page.canvas.focus();
  });
  volumeSlider.addEventListener('input', () => {
    remember('volume', volumeSlider.value);
    applySound();
  });
  applySound();

  // ---- Touch controls: shown on a touch device, or when asked for ----
  function touchWanted() {
    const chosen = remembered('touch');
    if (chosen === 'on' || chosen === 'off') return chosen === 'on';
    return navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches;
  }
  function showTouch(on) {
    document.body.classList.toggle('touch', on);
    touchButton.setAttribute('aria-pressed', String(on));
  }
  touchButton.addEventListener('click', () => {
    const on = !document.body.classList.contains('touch');
    remember('touch', on ? 'on' : 'off');
    showTouch(on);
    page.canvas.focus();
  });
  showTouch(touchWanted());

  // ---- The end: a new game in a fresh page ----
  document.addEventListener('ombrak-ended', () => {
    again.hidden = false;
    again.focus();
  });
  again.addEventListener('click', () => location.reload());
})();
