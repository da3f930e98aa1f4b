// The page's recordings: the game in progress downloaded as a file, and a
// recording chosen from a file watched in place of a game (the page loads
// again to watch it, with the recording kept for that load only).
'use strict';

(function () {
  const largest = 16 * 1024 * 1024;
  const kept = 'ombrak-watch';
  const note = document.getElementById('note');
  const downloadButton = document.getElementById('download-recording');
  const watchField = document.getElementById('watch');
  const canvas = document.getElementById('canvas');

  let toWatch = null;
  try {
    toWatch = sessionStorage.getItem(kept);
    sessionStorage.removeItem(kept);
  } catch {
    toWatch = null;
  }

  Module.ombrakRecording = {
    watching: toWatch !== null,
    read: () => null,  // the module's own once it runs (pre.js)
    trouble(why) { note.textContent = 'Watching stopped: ' + why; },
  };
  if (toWatch !== null) {
    Module.ombrakWatch = toWatch;
    downloadButton.hidden = true;
    note.textContent = 'Watching a recording: Space pauses, + and - change the speed, Escape ends it';
  }

  function download() {
    const bytes = Module.ombrakRecording.read();
    if (!bytes || bytes.length === 0) {
      note.textContent = 'There is no recording yet';
      return;
    }
    Module.ombrakPage.download(bytes, 'ombrak-recording.keys', 'text/plain');
  }

  async function watch(file) {
    if (file.size === 0 || file.size > largest) {
      note.textContent = file.name + (file.size === 0 ? ' is empty' : ' is too large to be a recording');
      return;
    }
    const text = await file.text();
    if (!text.startsWith('ombrak-recording ')) {
      note.textContent = file.name + ' is not a recording';
      return;
    }
    try {
      sessionStorage.setItem(kept, text);
    } catch {
      note.textContent = file.name + ' is too large to watch in the page (ombrak --replay watches it)';
      return;
    }
    location.reload();
  }

  downloadButton.addEventListener('click', () => { download(); canvas.focus(); });
  watchField.addEventListener('change', (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    canvas.focus();
    if (file) watch(file);
  });
})();
