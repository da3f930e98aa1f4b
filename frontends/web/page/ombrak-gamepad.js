// Game controllers (the Gamepad API's standard layout): the d-pad and the
// left stick walk, repeating while held; A answers "y", B "n"; X gets, Y
// uses, the right shoulder rests, Back is Esc; Start opens a menu of the
// touch controls' commands (left and right choose, A gives it, B or Start
// closes). Off until the player turns on the bar's "Game controller" (kept
// in this browser): once a page listens for controllers the browser polls
// for them many times a second, connected or not, which costs more than the
// whole idle game. Polled only while a controller is connected.
'use strict';

(function () {
  const page = window.Module.ombrakPage;
  const commands = window.ombrakCommands;
  const menu = document.getElementById('pad-menu');
  const toggle = document.getElementById('gamepad-toggle');

  const buttonKeys = { 0: 'y', 1: 'n', 2: 'g', 3: 'u', 5: '.', 8: 'Escape' };
  const start = 9;
  const directionButtons = { 12: 'ArrowUp', 13: 'ArrowDown', 14: 'ArrowLeft', 15: 'ArrowRight' };
  const stickDeadZone = 0.5;
  // As the touch pad: a held direction steps at a typematic pace, each step
  // once the game has taken the last.
  const { delay: repeatDelay, every: repeatEvery } = window.ombrakRepeat;

  const held = new Map();  // pad index: {buttons: Set, direction, repeatAt}
  let polling = false;
  let listening = false;
  let chosen = -1;  // the menu's command, -1 while it is closed

  function buildMenu() {
    menu.replaceChildren(...commands.map(([name, key], index) => {
      const item = document.createElement('span');
      item.setAttribute('role', 'option');
      item.id = `pad-menu-${index}`;
      item.textContent = name;
      item.dataset.key = key;
      return item;
    }));
  }

  function showMenu() {
    menu.hidden = chosen < 0;
    menu.querySelectorAll('[role="option"]').forEach((item, index) => item.setAttribute('aria-selected', String(index === chosen)));
    if (chosen >= 0) menu.setAttribute('aria-activedescendant', `pad-menu-${chosen}`);
  }

  function direction(pad) {
    for (const [button, key] of Object.entries(directionButtons)) {
      if (pad.buttons[button]?.pressed) return key;
    }
    const [x = 0, y = 0] = pad.axes;
    if (Math.max(Math.abs(x), Math.abs(y)) < stickDeadZone) return null;
    if (Math.abs(x) > Math.abs(y)) return x < 0 ? 'ArrowLeft' : 'ArrowRight';
    return y < 0 ? 'ArrowUp' : 'ArrowDown';
  }

  function moved(key) {
    if (chosen < 0) {
      page.press(key);
      return;
    }
    const step = key === 'ArrowLeft' || key === 'ArrowUp' ? -1 : 1;
    chosen = (chosen + step + commands.length) % commands.length;
    showMenu();
  }

  function pressed(button) {
    if (button === start) {
      chosen = chosen < 0 ? 0 : -1;
      showMenu();
      return;
    }
    if (chosen >= 0) {
      if (button === 0) page.press(commands[chosen][1]);
      if (button === 0 || button === 1) {
        chosen = -1;
        showMenu();
      }
      return;
    }
    if (buttonKeys[button]) page.press(buttonKeys[button]);
  }

  function poll() {
    const now = performance.now();
    const pads = [...navigator.getGamepads()].filter((pad) => pad && pad.connected);
    for (const pad of pads) {
      const state = held.get(pad.index) || { buttons: new Set(), direction: null, repeatAt: 0 };
      held.set(pad.index, state);
      pad.buttons.forEach((button, index) => {
        if (directionButtons[index]) return;
        if (button.pressed && !state.buttons.has(index)) {
          state.buttons.add(index);
          pressed(index);
        } else if (!button.pressed) {
          state.buttons.delete(index);
        }
      });
      const pointing = direction(pad);
      if (pointing !== state.direction) {
        state.direction = pointing;
        if (pointing) {
          moved(pointing);
          state.repeatAt = now + repeatDelay;
        }
      } else if (pointing && now >= state.repeatAt && chosen < 0) {
        state.repeatAt = now + repeatEvery;
        if (page.waitingForKey) page.press(pointing);
      }
    }
    polling = listening && pads.length > 0;
    if (polling) requestAnimationFrame(poll);
  }

  function connected() {
    if (!polling) {
      polling = true;
      requestAnimationFrame(poll);
    }
  }
  function disconnected(event) { held.delete(event.gamepad.index); }

  function listen(on) {
    listening = on;
    toggle.setAttribute('aria-pressed', String(on));
    if (on) {
      window.addEventListener('gamepadconnected', connected);
      window.addEventListener('gamepaddisconnected', disconnected);
      connected();  // a controller the browser already shows this page
      return;
    }
    window.removeEventListener('gamepadconnected', connected);
    window.removeEventListener('gamepaddisconnected', disconnected);
    held.clear();
    chosen = -1;
    showMenu();
  }

  toggle.addEventListener('click', () => {
    page.remember('gamepad', listening ? 'off' : 'on');
    listen(!listening);
    page.canvas.focus();
  });

  buildMenu();
  showMenu();
  if (page.remembered('gamepad') === 'on') listen(true);
})();
