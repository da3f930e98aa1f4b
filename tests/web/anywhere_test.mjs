// The page away from a desk, in Debian's chromium (headless): played by
// touch on a phone, its own controls, offline after one visit, and with a
// game controller.
//   node anywhere_test.mjs SCENE --site DIR --world DIR --screen-rgba PROGRAM
// Exits 77 (skipped) when the page, the browser or its driver is missing.
import { cpSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  desk, fail, headlessScreen, openPage, pageScreen, pageUrl, press, rows, runScene, sameScreen, scratch, serve, settle,
  site, sleep, started,
} from './browser_support.mjs';

// The layout's screenshots, kept for a look (OMBRAK_SHOTS=DIR), else dropped with the rest.
const shots = process.env.OMBRAK_SHOTS || scratch;

const phone = { width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };
const phoneLandscape = { width: 844, height: 390, hasTouch: true, isMobile: true, deviceScaleFactor: 2, isLandscape: true };

// Taps a control (a CSS selector), as a finger does, when the game waits for a key.
async function tap(page, selector) {
  await settle(page);
  const control = await page.waitForSelector(selector, { visible: true, timeout: 10000 });
  await control.tap();
}

// ---- What every control must be ----

// Every control the browser shows has a name a screen reader reads.
async function everyControlNamed(page, what) {
  const cdp = await page.createCDPSession();
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const controls = new Set(['button', 'slider', 'combobox', 'textbox', 'checkbox', 'img', 'link', 'spinbutton']);
  let count = 0;
  for (const node of nodes) {
    if (node.ignored || !controls.has(node.role?.value)) continue;
    count++;
    if (!node.name?.value?.trim()) fail(`${what}: a ${node.role.value} has no name a screen reader reads`);
  }
  if (count < 5) fail(`${what}: only ${count} controls in the accessibility tree`);
  await cdp.detach();
}

// The whole screen and every shown control within the viewport, none of them
// over the screen, and nothing to scroll or zoom.
async function everythingFits(page, what) {
  const trouble = await page.evaluate(() => {
    const inside = (r) => r.left >= -0.5 && r.top >= -0.5 && r.right <= innerWidth + 0.5 && r.bottom <= innerHeight + 0.5;
    const overlap = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
    const screen = document.getElementById('canvas').getBoundingClientRect();
    if (!inside(screen)) return `the screen (${JSON.stringify(screen)}) is not all in the viewport`;
    // The 4:3 picture as large as the canvas allows: the canvas is that size on one side.
    const width = Math.min(screen.width, screen.height * 4 / 3);
    if (width < innerWidth * 0.45) return `the screen is only ${width} pixels wide in ${innerWidth}`;
    const shown = [...document.querySelectorAll('button, input, select, label')].filter((element) => {
      const box = element.getBoundingClientRect();
      return box.width > 1 && box.height > 1 && getComputedStyle(element).visibility !== 'hidden';
    });
    for (const element of shown) {
      const box = element.getBoundingClientRect();
      const name = element.id || element.textContent || element.getAttribute('aria-label');
      if (!inside(box)) return `the control "${name}" is outside the viewport`;
      if (overlap(box, screen)) return `the control "${name}" covers the screen`;
    }
    if (document.documentElement.scrollWidth > innerWidth || document.documentElement.scrollHeight > innerHeight) {
      return 'the page scrolls';
    }
    if (shown.length < 10) return `only ${shown.length} controls show`;
    return null;
  });
  if (trouble) fail(`${what}: ${trouble}`);
  await page.screenshot({ path: join(shots, `${what.replace(/\W+/g, '-')}.png`) });
}

// Until the service worker has the page in hand (its files are then cached).
async function offlineReady(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
  return page.evaluate(() => caches.keys());
}

function stop(server) {
  server.closeAllConnections();
  server.close();
}

// ---- Scenes ------------------------------------------------------------------

const cityShopKeys = [...Array(2).fill('up'), ...Array(39).fill('left'), ...Array(4).fill('down'), 'right'];
const padOf = { up: '#pad-up', down: '#pad-down', left: '#pad-left', right: '#pad-right' };

const scenes = {
  // A new game played by taps alone (the name through the text field) to the
  // city and into a shop: the same screen as headless play of those keys.
  async touch_play(url, browser) {
    const page = await openPage(browser, url, phone);
    if (!(await page.evaluate(() => document.body.classList.contains('touch')))) fail('a touch device gets no touch controls');
    await tap(page, '#answers button[data-key="n"]');
    await settle(page);
    await page.waitForSelector('#typed', { visible: true });
    if (!(await page.evaluate(() => document.activeElement === document.getElementById('typed')))) {
      fail('the name field does not take the device keyboard');
    }
    await page.type('#typed', 'Tester');
    await tap(page, '#typed-enter');
    for (const step of cityShopKeys) await tap(page, padOf[step]);
    await tap(page, '#answers button[data-key="y"]');
    await settle(page);
    const keys = 'nTester{enter}' + cityShopKeys.map((step) => `{${step}}`).join('') + 'y';
    const expected = headlessScreen(keys);
    if (expected.width !== 320) fail('the taps no longer reach a shop');
    sameScreen(await pageScreen(page), expected, 'the shop reached by taps');
    // A double tap on the controls zooms nothing.
    await tap(page, '#pad-down');
    await page.tap('#pad-down');
    await sleep(500);
    const scale = await page.evaluate(() => window.visualViewport.scale);
    if (scale !== 1) fail(`a double tap zoomed the page to ${scale}`);
  },

  // Held, the pad repeats its move as a held key does, and stops on release.
  async touch_hold(url, browser) {
    const page = await openPage(browser, url, phone);
    await tap(page, '#answers button[data-key="n"]');
    await page.waitForSelector('#typed', { visible: true });
    await page.type('#typed', 'Tester');
    await tap(page, '#typed-enter');
    await settle(page);
    const box = await (await page.$('#pad-left')).boundingBox();
    const cdp = await page.createCDPSession();
    const point = [{ x: box.x + box.width / 2, y: box.y + box.height / 2 }];
    const before = await page.evaluate(() => Module.ombrakPage.keyToFrame.length);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
    await sleep(1500);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const held = await page.evaluate(() => Module.ombrakPage.keyToFrame.length);
    await sleep(800);
    const after = await page.evaluate(() => Module.ombrakPage.keyToFrame.length);
    if (held - before < 3) fail(`holding the pad for 1.5 s gave ${held - before} steps`);
    if (after !== held) fail(`the pad went on stepping after its release (${after - held} more)`);
  },

  // Portrait and landscape: the whole screen and every control fit, at the
  // title's question, on the map, with every key open and while typing a name.
  async touch_layout(url, browser) {
    for (const [viewport, how] of [[phone, 'portrait'], [phoneLandscape, 'landscape']]) {
      const page = await openPage(browser, url, viewport);
      await settle(page);
      await everythingFits(page, `${how} title`);
      await tap(page, '#answers button[data-key="n"]');
      await page.waitForSelector('#typed', { visible: true });
      await everythingFits(page, `${how} name`);
      await page.type('#typed', 'Tester');
      await tap(page, '#typed-enter');
      await settle(page);
      await page.waitForSelector('#commands', { visible: true });
      const names = await page.$$eval('#commands button', (buttons) => buttons.map((button) => button.textContent));
      for (const name of ['get', 'drop', 'inventory', 'use', 'quaff', 'eat', 'wield', 'wear', 'open', 'Zen', 'cast', 'rest', 'save', 'quit']) {
        if (!names.includes(name)) fail(`${how}: no "${name}" command among ${JSON.stringify(names)}`);
      }
      await everythingFits(page, `${how} map`);
      await everyControlNamed(page, `${how} map`);
      // Saved: the bar shows the saves list and its buttons too.
      await tap(page, '#commands button[data-key="S"]');
      await page.waitForSelector('#saved-games', { visible: true, timeout: 20000 });
      await everythingFits(page, `${how} map with a save`);
      await tap(page, '#commands .more-keys');
      await everythingFits(page, `${how} every key`);
      await everyControlNamed(page, `${how} every key`);
      await page.close();
    }
  },

  // After one visit the page starts with its server stopped: the title shows
  // and a game saved before loads.
  async offline(url, browser, server) {
    const page = await openPage(browser, url);
    await offlineReady(page);
    await press(page, ['n', ...'Tester', 'Enter', 'ArrowUp', 'ArrowUp', 'ArrowDown']);
    const beforeSaving = await pageScreen(page);
    await press(page, ['S']);
    await page.waitForFunction(() => Module.ombrakFiles.list().includes('Tester.osv'));
    stop(server);
    await page.reload();
    await started(page);
    await settle(page);
    sameScreen(await pageScreen(page), headlessScreen(''), 'the title with no server');
    await press(page, ['y', ...'Tester', 'Enter']);
    const loaded = await pageScreen(page);
    if (!rows(loaded, 1, 20).equals(rows(beforeSaving, 1, 20))) fail('offline, the loaded map differs from the saved one');
    if (!rows(loaded, 22, 23).equals(rows(beforeSaving, 22, 23))) fail('offline, the loaded counts differ from the saved ones');
  },

  // A new build's service worker takes over: its cache replaces the old one
  // and the page comes from it.
  async offline_update(url, browser) {
    const copy = join(scratch, 'site');
    cpSync(site, copy, { recursive: true });
    const server = await serve(copy);
    const copyUrl = pageUrl(server);
    try {
      const page = await openPage(browser, copyUrl);
      const first = await offlineReady(page);
      if (first.length !== 1) fail(`the first visit made the caches ${JSON.stringify(first)}`);
      const worker = readFileSync(join(copy, 'sw.js'), 'utf8');
      writeFileSync(join(copy, 'sw.js'), worker.replace(first[0], 'ombrak-nextbuild'));
      const index = readFileSync(join(copy, 'index.html'), 'utf8');
      writeFileSync(join(copy, 'index.html'), index.replace('<title>Ombrak</title>', '<title>Ombrak, next build</title>'));
      await page.reload();
      await page.waitForFunction(async () => JSON.stringify(await caches.keys()) === '["ombrak-nextbuild"]', { timeout: 30000, polling: 200 });
      stop(server);
      await page.reload();
      await started(page);
      const title = await page.title();
      if (title !== 'Ombrak, next build') fail(`after the new build the page is "${title}"`);
    } finally {
      if (server.listening) stop(server);
    }
  },

  // Until the player turns on "Game controller" the page neither listens for
  // controllers nor asks for them (the browser would poll all the while).
  // Once on, and remembered over a reload, a scripted controller: B answers
  // no, the d-pad and the stick walk, the shoulder rests, and Start's menu
  // gives the inventory; the screen is that of headless play of the same keys.
  async gamepad(url, browser) {
    const page = await browser.newPage();
    page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
    await page.evaluateOnNewDocument(() => {
      const pad = { index: 0, id: 'scripted', connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
                    buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
      window.scriptedPad = pad;
      window.gamepadAsked = { listeners: 0, polls: 0 };
      Object.defineProperty(Navigator.prototype, 'getGamepads', {
        value: () => { window.gamepadAsked.polls++; return [pad, null, null, null]; },
      });
      const listen = EventTarget.prototype.addEventListener;
      EventTarget.prototype.addEventListener = function (type, ...rest) {
        if (String(type).startsWith('gamepad')) window.gamepadAsked.listeners++;
        return listen.call(this, type, ...rest);
      };
      for (const name of ['ongamepadconnected', 'ongamepaddisconnected']) {
        const handler = Object.getOwnPropertyDescriptor(Window.prototype, name);
        if (handler) {
          Object.defineProperty(window, name, {
            get: () => handler.get.call(window),
            set: (value) => { window.gamepadAsked.listeners++; handler.set.call(window, value); },
          });
        }
      }
    });
    await page.setViewport(desk);
    await page.goto(url);
    await started(page);
    await settle(page);
    const asked = () => page.evaluate(() => window.gamepadAsked);
    const before = await asked();
    if (before.listeners || before.polls) fail(`with no controller asked for the page listens or polls: ${JSON.stringify(before)}`);
    if (await page.$eval('#gamepad-toggle', (element) => element.getAttribute('aria-pressed')) !== 'false') {
      fail('"Game controller" starts on');
    }
    await page.click('#gamepad-toggle');
    await page.reload();
    await started(page);
    if ((await asked()).listeners === 0) fail('"Game controller" is not remembered over a reload');
    if (await page.$eval('#gamepad-toggle', (element) => element.getAttribute('aria-pressed')) !== 'true') {
      fail('"Game controller" does not show it is on');
    }
    await page.evaluate(() => window.dispatchEvent(new Event('gamepadconnected')));
    const frames = () => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    // A button pressed and let go, or the stick pushed and let go.
    async function use(control) {
      await settle(page);
      await page.evaluate((control, on) => {
        if (control.button !== undefined) window.scriptedPad.buttons[control.button].pressed = on;
        else window.scriptedPad.axes[control.axis] = on ? control.value : 0;
      }, control, true);
      await frames();
      await page.evaluate((control) => {
        if (control.button !== undefined) window.scriptedPad.buttons[control.button].pressed = false;
        else window.scriptedPad.axes[control.axis] = 0;
      }, control);
      await frames();
    }
    await use({ button: 1 });
    await press(page, [...'Tester', 'Enter']);
    await use({ button: 12 });
    await use({ axis: 1, value: -0.9 });
    for (let i = 0; i < 6; i++) await use({ axis: 0, value: -1 });
    await use({ button: 5 });
    await use({ button: 9 });
    if (await page.$eval('#pad-menu', (element) => element.hidden)) fail('Start opens no menu');
    await use({ button: 15 });
    await use({ button: 15 });
    await use({ button: 0 });
    await settle(page);
    if (!(await page.$eval('#pad-menu', (element) => element.hidden))) fail('the menu stays open after its choice');
    sameScreen(await pageScreen(page), headlessScreen('nTester{enter}{up}{up}' + '{left}'.repeat(6) + '.i'),
               'after the controller');
  },

  // The saves list shows once there is a save, labelled; mute and volume
  // are remembered; "Play again" after quitting starts a new game; every
  // control is named.
  async page_controls(url, browser) {
    const page = await openPage(browser, url);
    // At a desk the touch controls stay away until asked for.
    for (const part of ['#pad', '#keys']) {
      if (await page.$eval(part, (element) => element.getBoundingClientRect().width > 0)) fail(`${part} shows with no touch`);
    }
    if (await page.$eval('#saved-games', (element) => !element.hidden)) fail('the saves list shows with no save');
    for (const key of ['n', ...'Tester', 'Enter', 'ArrowUp', 'ArrowUp', 'ArrowDown', 'S']) {
      await settle(page);
      await page.keyboard.press(key);
    }
    await page.waitForSelector('#saved-games', { visible: true, timeout: 20000 });
    const label = await page.$eval('label[for="saves"]', (element) => element.textContent);
    if (label !== 'Saved games') fail(`the saves list is labelled "${label}"`);
    await everyControlNamed(page, 'the bar with a save');

    await page.$eval('#volume', (slider) => {
      slider.value = '30';
      slider.dispatchEvent(new Event('input'));
    });
    await page.click('#mute');
    await page.reload();
    await started(page);
    const kept = await page.evaluate(() => ({
      volume: document.getElementById('volume').value,
      muted: document.getElementById('mute').getAttribute('aria-pressed'),
    }));
    if (kept.volume !== '30' || kept.muted !== 'true') fail(`after a reload the sound is ${JSON.stringify(kept)}`);
    await settle(page);
    await page.keyboard.press('n');
    await page.waitForFunction(() => Module.ombrakPage.music.gain, { timeout: 30000 });
    if ((await page.evaluate(() => Module.ombrakPage.music.gain.gain.value)) !== 0) fail('muted music still sounds');
    await page.click('#mute');
    const gain = await page.evaluate(() => Module.ombrakPage.music.gain.gain.value);
    if (Math.abs(gain - 0.3) > 1e-6) fail(`unmuted at volume 30 the music's gain is ${gain}`);

    for (const key of [...'Tester', 'Enter', 'x', 'y']) {
      await settle(page);
      await page.keyboard.press(key);
    }
    await page.waitForSelector('#play-again', { visible: true, timeout: 30000 });
    // "Play again" loads the page afresh: the new game is the new page's.
    await Promise.all([page.waitForNavigation(), page.click('#play-again')]);
    await started(page);
    if (await page.evaluate(() => Module.ombrakPage.finished)) fail('the new page starts finished');
    await settle(page);
    sameScreen(await pageScreen(page), headlessScreen(''), 'the title after "Play again"');
  },
};

await runScene(scenes);
