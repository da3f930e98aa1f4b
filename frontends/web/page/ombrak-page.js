// The page around the game's module: the canvas, the keyboard, full screen,
// the saved games kept in the browser and the music. The module calls the
// functions of Module.ombrakPage (see page_backend.cpp).
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const screenBox = document.getElementById('screen');
  const note = document.getElementById('note');
  const savesList = document.getElementById('saves');
  const context = canvas.getContext('2d', { alpha: false });
  // The console's pixels at their own size, then scaled by nearest neighbour.
  const source = document.createElement('canvas');
  const sourceContext = source.getContext('2d', { willReadFrequently: true });
  const nearest = document.createElement('canvas');
  const nearestContext = nearest.getContext('2d');

  let frame = null;
  let drawRequested = false;
  let layoutOut = 0;
  const keys = [];
  let wake = null;
  let keyPressedAt = null;  // the last key's time, until a frame shows what it did

  function showNote(text) { note.textContent = text; }

  function requestDraw() {
    if (!drawRequested) {
      drawRequested = true;
      requestAnimationFrame(draw);
    }
  }

  // The window's rules, from the module: the 4:3 picture and the size of the
  // nearest-neighbour step before the smooth one.
  function layout(width, height) {
    if (!layoutOut) layoutOut = Module._malloc(24);
    Module._ombrak_layout(width, height, frame.width, frame.height, layoutOut);
    return Array.from(Module.HEAP32.subarray(layoutOut >> 2, (layoutOut >> 2) + 6));
  }

  // The canvas at the screen's size in device pixels, black.
  function sizeCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    context.fillStyle = '#000';
    context.fillRect(0, 0, width, height);
    return [width, height];
  }

  function draw() {
    drawRequested = false;
    if (!frame) return;
    sourceContext.putImageData(frame, 0, 0);
    const [width, height] = sizeCanvas();
    const [x, y, pictureWidth, pictureHeight, nearestWidth, nearestHeight] = layout(width, height);
    if (nearest.width !== nearestWidth || nearest.height !== nearestHeight) {
      nearest.width = nearestWidth;
      nearest.height = nearestHeight;
    }
    nearestContext.imageSmoothingEnabled = false;
    nearestContext.drawImage(source, 0, 0, nearestWidth, nearestHeight);
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'low';
    context.drawImage(nearest, x, y, pictureWidth, pictureHeight);
    page.framesDrawn++;
    if (keyPressedAt !== null) {
      page.keyToFrame.push(performance.now() - keyPressedAt);
      keyPressedAt = null;
    }
    if (page.firstFrameAt === null) {
      page.firstFrameAt = performance.now();
      showNote('');
    }
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (screenBox.requestFullscreen) screenBox.requestFullscreen().catch(() => {});
  }

  // The music driver (ombrak-music.js).
  const music = OmbrakMusic.create({ musicOff: params.get('music') === 'off', showNote });

  // Saved games: kept in the browser, downloaded to a file, loaded from one.
  function isSaveName(name) {
    return /^[^/\\\0]+\.osv$/i.test(name) && name !== '.osv' && !name.startsWith('.');
  }

  function listSaves() {
    const chosen = savesList.value;
    const names = Module.ombrakFiles.list().filter(isSaveName).sort();
    savesList.replaceChildren(...names.map((name) => new Option(name, name)));
    if (names.includes(chosen)) savesList.value = chosen;
    document.getElementById('saved-games').hidden = names.length === 0;
  }

  // The bytes saved by the browser as a file of this name.
  function download(bytes, name, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  }

  function downloadSave() {
    const name = savesList.value;
    if (!name) return;
    download(Module.ombrakFiles.read(name), name, 'application/octet-stream');
  }

  // Loading from a file and deleting are ombrak-saves.js's; these are the page's parts they use.
  const savesPage = {
    get files() { return Module.ombrakFiles; },
    isSaveName, listSaves, showNote,
    storageTrouble: (error) => page.storageTrouble(error),
    ask: (question) => window.confirm(question),
  };

  function isControl(target) {
    return target instanceof HTMLInputElement || target instanceof HTMLSelectElement || target instanceof HTMLButtonElement;
  }

  window.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && event.altKey) {
      event.preventDefault();
      toggleFullScreen();
      return;
    }
    if (isControl(event.target)) return;
    // The browser keeps its own function keys and shortcuts.
    if (/^F\d+$/.test(event.key) || event.metaKey) return;
    event.preventDefault();
    if (event.isComposing) return;
    pressKey({ key: event.key, code: event.code, ctrl: event.ctrlKey, alt: event.altKey, meta: event.metaKey });
  });

  // A key from the keyboard, the touch controls or a game controller.
  function pressKey(press) {
    music.start();
    keys.push(press);
    keyPressedAt = performance.now();
    if (wake) wake();
  }

  document.getElementById('fullscreen').addEventListener('click', () => { toggleFullScreen(); canvas.focus(); });
  document.getElementById('download').addEventListener('click', () => { downloadSave(); canvas.focus(); });
  document.getElementById('upload').addEventListener('change', (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    canvas.focus();
    if (file) ombrakSaves.load(file, savesPage);
  });
  document.getElementById('delete').addEventListener('click', () => { ombrakSaves.remove(savesList.value, savesPage); canvas.focus(); });
  savesList.addEventListener('change', () => canvas.focus());
  new ResizeObserver(requestDraw).observe(canvas);

  // Also read by the tests and the benchmark.
  const page = {
    framesDrawn: 0,
    firstFrameAt: null,  // since the page began to load, in milliseconds
    keyToFrame: [],      // from each key to the frame that followed it, in milliseconds
    waitingForKey: false,
    shown: 0,
    finished: false,  // the game has ended
    music,
    download,

    startClock() {
      const value = Number(params.get('clock') ?? NaN);
      return value >= 0 && value < 86400 ? value : -1;
    },

    wait(milliseconds, forKey) {
      return new Promise((resolve) => {
        if (keys.length) {
          resolve();
          return;
        }
        let timer = null;
        page.waitingForKey = !!forKey;
        wake = () => {
          wake = null;
          page.waitingForKey = false;
          if (timer !== null) clearTimeout(timer);
          resolve();
        };
        if (milliseconds >= 0) timer = setTimeout(wake, milliseconds);
      });
    },

    takeKey() { return keys.shift() || null; },

    show(rgba, width, height) {
      if (!frame || frame.width !== width || frame.height !== height) {
        frame = new ImageData(width, height);
        source.width = width;
        source.height = height;
      }
      frame.data.set(rgba);
      page.shown++;
      requestDraw();
    },

    // The canvas of the console's own pixels, as RGBA bytes in base64.
    screenPixels() {
      const bytes = sourceContext.getImageData(0, 0, source.width, source.height).data;
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      return { width: source.width, height: source.height, rgba: btoa(text) };
    },

    playSong(name, bytes) { music.play(name, bytes); },

    async storePlayerFiles() {
      const trouble = await Module.ombrakFiles.store();
      if (trouble) page.storageTrouble(trouble);
      listSaves();
    },

    storageTrouble(error) { showNote('Saved games cannot be kept in this browser (' + error + ')'); },

    ended() {
      page.finished = true;
      showNote('The game has ended');
      document.dispatchEvent(new CustomEvent('ombrak-ended'));
    },

    // The keys the game's question takes (the console's codes), or a typed line.
    answers(codes, line) {
      page.offered = { codes, line };
      document.dispatchEvent(new CustomEvent('ombrak-answers', { detail: page.offered }));
    },
    offered: { codes: [], line: false },

    press(key, code = '') { pressKey({ key, code, ctrl: false, alt: false, meta: false }); },
    canvas,
  };

  window.Module = {
    ombrakPage: page,
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onRuntimeInitialized: () => listSaves(),
    onAbort: (what) => showNote('The game stopped: ' + what),
  };
  canvas.focus();
  // The page's first layout and the canvas's first sizing while the module
  // still loads, not in the first frame: on a phone's pixel ratio they took
  // a good part of it.
  document.addEventListener('DOMContentLoaded', () => { if (!frame) sizeCanvas(); });
})();
