// The touch controls: a pad for the four moves that repeats while held, the
// commands a player uses most under their names in the guide, every other key
// behind "More keys", the answers of the question being asked as large
// buttons, and a text field for names and amounts.
'use strict';

(function () {
  const page = window.Module.ombrakPage;
  const answersBox = document.getElementById('answers');
  const commandsBox = document.getElementById('commands');
  const moreBox = document.getElementById('more');
  const typing = document.getElementById('typing');
  const typed = document.getElementById('typed');

  // Held like a key: the first step at once, then steps at a typematic pace,
  // each only once the game has taken the last (no steps queued past the release).
  const repeatDelay = 400;
  const repeatEvery = 110;
  window.ombrakRepeat = { delay: repeatDelay, every: repeatEvery };

  // The guide's names for the commands, with their keys.
  const commands = [
    ['get', 'g'], ['drop', 'd'], ['inventory', 'i'], ['use', 'u'], ['quaff', 'q'], ['eat', 'e'],
    ['wield', 'w'], ['wear', 'W'], ['open', 'o'], ['Zen', 'z'], ['cast', 'c'], ['rest', '.'],
    ['save', 'S'], ['quit', 'x'],
  ];
  window.ombrakCommands = commands;

  // Named keys as the page's key names, with their labels.
  const named = { Escape: 'Esc', Enter: 'Enter', ' ': 'Space', Backspace: '⌫' };
  const symbols = [...'!&+({\\);,/#`*.?-\'"<>$%@:='];
  let shifted = false;

  function key(label, keyName, name) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    if (name) button.setAttribute('aria-label', name);
    button.dataset.key = keyName;
    return button;
  }

  // A command or answer: one key per tap (or per activation from a keyboard).
  function sendOnClick(box) {
    box.addEventListener('click', (event) => {
      const button = event.target.closest('button');
      if (!button || !box.contains(button)) return;
      if (button.classList.contains('more-keys') || button.id === 'more-back') {
        toggleMore();
        return;
      }
      if (button.id === 'shift') {
        shifted = !shifted;
        button.setAttribute('aria-pressed', String(shifted));
        for (const letter of moreBox.querySelectorAll('button.letter')) {
          letter.dataset.key = shifted ? letter.dataset.key.toUpperCase() : letter.dataset.key.toLowerCase();
          letter.textContent = letter.dataset.key;
        }
        return;
      }
      if (button.dataset.key) page.press(button.dataset.key);
    });
  }

  function moreKeysButton() {
    const button = key('More keys…', '', 'More keys');
    button.classList.add('more-keys');
    button.setAttribute('aria-expanded', 'false');
    return button;
  }

  function buildCommands() {
    commandsBox.replaceChildren(...commands.map(([name, letter]) => key(name, letter, `${name} (${letter})`)), moreKeysButton());
  }

  function buildMore() {
    const back = key('Back', '', 'Back to the commands');
    back.id = 'more-back';
    const shift = key('Shift', '', 'Shift: capital letters');
    shift.id = 'shift';
    shift.setAttribute('aria-pressed', 'false');
    const buttons = [back, shift, ...Object.entries(named).map(([name, label]) => key(label, name, name === ' ' ? 'Space' : name))];
    for (const digit of '0123456789') buttons.push(key(digit, digit));
    for (const letter of 'abcdefghijklmnopqrstuvwxyz') {
      const button = key(letter, letter);
      button.classList.add('letter');
      buttons.push(button);
    }
    for (const symbol of symbols) buttons.push(key(symbol, symbol, `the key ${symbol}`));
    moreBox.replaceChildren(...buttons);
  }

  function toggleMore() {
    const open = moreBox.hidden;
    moreBox.hidden = !open;
    document.body.classList.toggle('more-open', open);
    for (const button of document.querySelectorAll('.more-keys')) button.setAttribute('aria-expanded', String(open));
    showAnswers(page.offered);
  }

  // The console's code of an answer as the page's key name, and its label.
  function answerKey(code) {
    if (code === 27) return ['Escape', 'Esc', 'Escape'];
    if (code === 13) return ['Enter', 'Continue', 'Continue (Enter)'];
    const character = String.fromCharCode(code);
    if (character === 'y') return ['y', 'Yes', 'Yes (y)'];
    if (character === 'n') return ['n', 'No', 'No (n)'];
    if (character === '*') return ['*', '* list', 'List (*)'];
    return [character, character, `Answer ${character}`];
  }

  function showAnswers({ codes, line }) {
    const more = !moreBox.hidden;
    const asking = codes.length > 0;
    answersBox.hidden = more || !asking || line;
    commandsBox.hidden = more || asking || line;
    if (asking && !line) {
      answersBox.replaceChildren(...codes.map((code) => {
        const [keyName, label, name] = answerKey(code);
        return key(label, keyName, name);
      }), moreKeysButton());
    }
    const wasTyping = !typing.hidden;
    typing.hidden = !line;
    if (line && !wasTyping) {
      typed.value = '';
      if (document.body.classList.contains('touch')) typed.focus();
    } else if (!line && wasTyping && document.activeElement === typed) {
      typed.blur();
      page.canvas.focus();
    }
  }

  // The typed text goes to the game as its keys, then Enter.
  typing.addEventListener('submit', (event) => {
    event.preventDefault();
    for (const character of typed.value) page.press(character);
    page.press('Enter');
    typed.value = '';
  });

  // ---- The pad ----
  for (const button of document.querySelectorAll('#pad button')) {
    let timer = null;
    const stop = () => {
      clearTimeout(timer);
      timer = null;
      button.classList.remove('held');
    };
    const repeat = () => {
      if (page.waitingForKey) page.press(button.dataset.key);
      timer = setTimeout(repeat, repeatEvery);
    };
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      if (button.setPointerCapture) button.setPointerCapture(event.pointerId);
      stop();
      button.classList.add('held');
      page.press(button.dataset.key);
      timer = setTimeout(repeat, repeatDelay);
    });
    for (const end of ['pointerup', 'pointercancel', 'lostpointercapture']) button.addEventListener(end, stop);
    // Enter or Space on the focused button: one step.
    button.addEventListener('click', (event) => { if (event.detail === 0) page.press(button.dataset.key); });
  }

  // No long-press menu over the controls.
  for (const box of document.querySelectorAll('.touch-part')) box.addEventListener('contextmenu', (event) => event.preventDefault());

  buildCommands();
  buildMore();
  for (const box of [commandsBox, answersBox, moreBox]) sendOnClick(box);
  document.addEventListener('ombrak-answers', (event) => showAnswers(event.detail));
  showAnswers(page.offered);
})();
