// Plays the web page in a real browser (Debian's chromium, headless) and
// holds it against headless play of the same keys.
//   node browser_test.mjs SCENE --site DIR --world DIR --screen-rgba PROGRAM
// Exits 77 (skipped) when the page, the browser or its driver is missing.
import { existsSync, mkdtempSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  fail, headlessScreen, openPage, pageScreen, press, rows, runScene, sameScreen, scratch, settle, sleep, started, world,
} from './browser_support.mjs';

// ---- Scenes ------------------------------------------------------------------

const newGame = ['n', ...'Tester', 'Enter'];
const newGameScript = 'nTester{enter}';
// From the start, up to the road and west along it to the city gate.
const toTheGate = ['ArrowUp', 'ArrowUp', ...Array(6).fill('ArrowLeft')];
const toTheGateScript = '{up}{up}' + '{left}'.repeat(6);

const scenes = {
  // The game in progress downloaded as a recording: headless play replays it
  // to the page's screen and saved game, and says the game went on past it.
  // Watched in the page from the file, it ends on that screen too, and the
  // browser's saved game is left as it was.
  async recording(url, browser) {
    const downloads = mkdtempSync(join(scratch, 'recording-'));
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    const page = await openPage(browser, url);
    await press(page, [...newGame, ...toTheGate, 'ArrowDown', 'S']);
    const shown = await pageScreen(page);
    const savedGame = () => page.evaluate(() => btoa(String.fromCharCode(...Module.ombrakFiles.read('Tester.osv'))));
    const saved = Buffer.from(await savedGame(), 'base64');
    // Idle for a while: the recording notes where the game stands.
    await sleep(1500);
    await page.click('#download-recording');
    const file = join(downloads, 'ombrak-recording.keys');
    const deadline = Date.now() + 30000;
    while (!existsSync(file) || !readFileSync(file, 'utf8').includes('\nidle ')) {
      if (Date.now() > deadline) fail('the download button gave no recording of the idle game');
      await sleep(100);
    }
    const recording = readFileSync(file, 'utf8');
    if (!recording.startsWith('ombrak-recording 1 clock 43200.')) fail(`the recording begins "${recording.slice(0, 60)}"`);
    const saves = mkdtempSync(join(scratch, 'replay-'));
    sameScreen(shown, headlessScreen(recording, saves), 'the recording replayed headless');
    if (!readFileSync(join(saves, 'Tester.osv')).equals(saved)) fail('the replay saved another game');

    // Watching it: the page loads again and plays the recording instead of a game.
    await Promise.all([page.waitForNavigation(), page.evaluate((text) => {
      const input = document.getElementById('watch');
      const chosen = new DataTransfer();
      chosen.items.add(new File([text], 'ombrak-recording.keys'));
      input.files = chosen.files;
      input.dispatchEvent(new Event('change'));
    }, recording)]);
    await page.waitForFunction(() => window.Module && Module.ombrakRecording?.watching, { timeout: 20000 });
    await page.waitForFunction(() => Module.ombrakPage.finished, { timeout: 60000 });
    const note = await page.evaluate(() => document.getElementById('note').textContent);
    if (!note.includes('cut short')) fail(`after watching the page says "${note}"`);
    sameScreen(await pageScreen(page), shown, 'the watched recording');
    if (!Buffer.from(await savedGame(), 'base64').equals(saved)) fail('watching changed the saved game');
    if (!(await page.evaluate(() => document.getElementById('download-recording').hidden))) {
      fail('a watched game offers a recording of itself');
    }
  },

  // The title, pixel for pixel as headless play draws it.
  async title(url, browser) {
    const page = await openPage(browser, url);
    await settle(page);
    const title = headlessScreen('');
    sameScreen(await pageScreen(page), title, 'the title');
    // Alt+Enter fills the screen and is no key of the game.
    await page.keyboard.down('Alt');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Alt');
    await page.waitForFunction(() => document.fullscreenElement?.id === 'screen', { timeout: 30000 });
    await settle(page);
    sameScreen(await pageScreen(page), title, 'the title in full screen');
  },

  // Keys typed in the page walk the player as the same key script does.
  async walk(url, browser) {
    const page = await openPage(browser, url);
    await press(page, [...newGame, ...toTheGate]);
    sameScreen(await pageScreen(page), headlessScreen(newGameScript + toTheGateScript), 'after the walk');
    // Quitting ends the game; the page says so and keeps the last screen.
    await page.keyboard.press('x');
    await settle(page);
    await page.keyboard.press('y');
    await page.waitForFunction(() => Module.ombrakPage.finished, { timeout: 30000 });
    const note = await page.evaluate(() => document.getElementById('note').textContent);
    if (!note.includes('has ended')) fail(`after quitting the page says "${note}"`);
  },

  // A game saved in the page survives a reload and loads as it was saved.
  async save_and_reload(url, browser) {
    let page = await openPage(browser, url);
    await press(page, [...newGame, ...toTheGate, 'ArrowDown']);
    const beforeSaving = await pageScreen(page);
    await press(page, ['S']);
    await page.reload();
    await started(page);
    const names = await page.evaluate(() => Module.ombrakFiles.list());
    if (!names.includes('Tester.osv')) fail(`after the reload the browser keeps ${JSON.stringify(names)}`);
    const saved = Buffer.from(await page.evaluate(() => btoa(String.fromCharCode(...Module.ombrakFiles.read('Tester.osv')))), 'base64');
    await press(page, ['y', ...'Tester', 'Enter']);
    const loaded = await pageScreen(page);
    // Position and counts: the map around the player and the status lines.
    if (!rows(loaded, 1, 20).equals(rows(beforeSaving, 1, 20))) fail('the loaded map differs from the saved one');
    if (!rows(loaded, 22, 23).equals(rows(beforeSaving, 22, 23))) fail('the loaded status lines differ from the saved ones');
    // And the file is a saved game as the program loads it.
    const saves = mkdtempSync(join(scratch, 'saves-'));
    writeFileSync(join(saves, 'Tester.osv'), saved);
    sameScreen(loaded, headlessScreen('yTester{enter}', saves), 'the loaded game');
  },

  // A saved game downloaded from one browser and loaded from the file in
  // another; a file that cannot be a saved game is refused.
  async save_files(url, browser) {
    const downloads = mkdtempSync(join(scratch, 'downloads-'));
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    const page = await openPage(browser, url);
    await press(page, [...newGame, ...toTheGate, 'ArrowDown']);
    const beforeSaving = await pageScreen(page);
    await press(page, ['S']);
    await page.select('#saves', 'Tester.osv');
    await page.click('#download');
    const file = join(downloads, 'Tester.osv');
    const deadline = Date.now() + 30000;
    while (!existsSync(file) || statSync(file).size === 0) {
      if (Date.now() > deadline) fail('the download button gave no file');
      await sleep(100);
    }
    const kept = Buffer.from(await page.evaluate(() => btoa(String.fromCharCode(...Module.ombrakFiles.read('Tester.osv')))), 'base64');
    if (!readFileSync(file).equals(kept)) fail('the downloaded file differs from the saved game');

    // Another browser profile: its own, empty storage.
    const other = await browser.createBrowserContext();
    const fresh = await openPage(other, url);
    const upload = await fresh.$('#upload');
    const notes = join(downloads, 'notes.txt');
    writeFileSync(notes, 'not a saved game');
    await upload.uploadFile(notes);
    await fresh.waitForFunction(() => document.getElementById('note').textContent.includes('NAME.osv'));
    await upload.uploadFile(file);
    await fresh.waitForFunction(() => Module.ombrakFiles.list().includes('Tester.osv'));
    const names = await fresh.evaluate(() => Module.ombrakFiles.list());
    if (names.length !== 1) fail(`the other browser keeps ${JSON.stringify(names)}`);
    await press(fresh, ['y', ...'Tester', 'Enter']);
    const loaded = await pageScreen(fresh);
    if (!rows(loaded, 1, 20).equals(rows(beforeSaving, 1, 20))) fail('the game loaded from the file has another map');
    if (!rows(loaded, 22, 23).equals(rows(beforeSaving, 22, 23))) fail('the game loaded from the file has other counts');
  },

  // Loading a save from a file refuses what the game could never open (an
  // empty file, a name no one can type at the name prompt), asks before
  // replacing a save the browser keeps, and a kept save can be deleted after
  // a question; what is kept stays kept across a reload.
  async save_upload(url, browser) {
    let page = await openPage(browser, url);
    const questions = [];
    let answer = false;
    const answering = (dialog) => {
      questions.push(dialog.message());
      return answer ? dialog.accept() : dialog.dismiss();
    };
    page.on('dialog', answering);
    const kept = () => page.evaluate(() => Module.ombrakFiles.list().sort());
    const keptText = (name) => page.evaluate((file) => new TextDecoder().decode(Module.ombrakFiles.read(file)), name);
    const clearNote = () => page.evaluate(() => { document.getElementById('note').textContent = ''; });
    const nextNote = async () => {
      await page.waitForFunction(() => document.getElementById('note').textContent !== '');
      return page.evaluate(() => document.getElementById('note').textContent);
    };
    // Handed to the bar's file input as a chosen file is.
    async function upload(name, text) {
      await clearNote();
      await page.evaluate((file, bytes) => {
        const input = document.getElementById('upload');
        const chosen = new DataTransfer();
        chosen.items.add(new File([bytes], file));
        input.files = chosen.files;
        input.dispatchEvent(new Event('change'));
      }, name, text);
      return nextNote();
    }

    // An empty file from the disk, through the real file chooser.
    const empty = join(scratch, 'Empty.osv');
    writeFileSync(empty, '');
    await clearNote();
    await (await page.$('#upload')).uploadFile(empty);
    const emptyNote = await nextNote();
    if (!emptyNote.includes('empty')) fail(`an empty file got "${emptyNote}"`);

    const refused = ['Line\nFeed.osv', '"Bob".osv', 'Tab\tName.osv', 'Smile\u263A.osv', `${'x'.repeat(256)}.osv`,
                     ' "Ann" .osv'];
    for (const name of refused) {
      const note = await upload(name, 'a save');
      if (!note.includes('No character can be named')) fail(`${JSON.stringify(name)} got "${note}"`);
    }
    const accepted = ['Ren\u00e9.osv', ' Ann .osv', 'a,b.osv', 'Tester.OSV', `${'x'.repeat(255)}.osv`];
    for (const name of accepted) {
      const note = await upload(name, 'first');
      if (!note.includes('is ready to load')) fail(`${JSON.stringify(name)} got "${note}"`);
    }
    const names = accepted.map((name) => name.slice(0, -4) + '.osv').sort();
    if (JSON.stringify(await kept()) !== JSON.stringify(names)) fail(`the browser keeps ${JSON.stringify(await kept())}`);
    if (questions.length !== 0) fail(`new saves asked ${JSON.stringify(questions)}`);

    // The same name again: asked, and kept as it was unless the answer is yes.
    const declined = await upload('Tester.osv', 'second');
    if (questions.length !== 1 || !questions[0].includes('Tester')) fail(`replacing asked ${JSON.stringify(questions)}`);
    if (!declined.includes('kept as it was') || await keptText('Tester.osv') !== 'first') {
      fail(`a declined replacement gave "${declined}" and kept "${await keptText('Tester.osv')}"`);
    }
    answer = true;
    await upload('Tester.osv', 'second');
    if (questions.length !== 2 || await keptText('Tester.osv') !== 'second') fail('an accepted replacement was not made');

    // Deleting asks too; only a yes deletes, and the deletion is stored.
    answer = false;
    await page.select('#saves', 'Tester.osv');
    await page.click('#delete');
    for (const deadline = Date.now() + 20000; questions.length < 3;) {
      if (Date.now() > deadline) fail('deleting asked nothing');
      await sleep(50);
    }
    if (!questions[2].includes('Tester') || !(await kept()).includes('Tester.osv')) fail('a declined deletion deleted');
    answer = true;
    await clearNote();
    await page.click('#delete');
    await nextNote();
    if ((await kept()).includes('Tester.osv')) fail('an accepted deletion kept the save');
    await page.close();
    page = await openPage(browser, url);
    const afterReload = await kept();
    if (afterReload.includes('Tester.osv') || afterReload.length !== names.length - 1) {
      fail(`after a reload the browser keeps ${JSON.stringify(afterReload)}`);
    }
  },

  // A picture scene (the sponsor's, on the far side of the first map) shows
  // its picture in the picture mode's palette, pixel for pixel.
  async picture_scene(url, browser) {
    const page = await openPage(browser, url);
    const keys = [...newGame, 'ArrowUp', 'ArrowUp', ...Array(92).fill('ArrowRight'), ...Array(7).fill('ArrowDown'),
                  ...Array(4).fill('ArrowRight')];
    await press(page, keys);
    const script = newGameScript + '{up}{up}' + '{right}'.repeat(92) + '{down}'.repeat(7) + '{right}'.repeat(4);
    const expected = headlessScreen(script);
    if (expected.width !== 320) fail('the key script no longer reaches the sponsor scene');
    sameScreen(await pageScreen(page), expected, 'the sponsor scene');
  },

  // A shop in the city: its door answered yes, its picture in the picture
  // mode's palette, pixel for pixel.
  async shop_picture(url, browser) {
    const page = await openPage(browser, url);
    await press(page, [...newGame, ...toTheGate, ...Array(33).fill('ArrowLeft'), ...Array(4).fill('ArrowDown'),
                       'ArrowRight', 'y']);
    const expected = headlessScreen(newGameScript + toTheGateScript + '{left}'.repeat(33) + '{down}'.repeat(4) +
                                    '{right}y');
    if (expected.width !== 320) fail('the key script no longer reaches a shop');
    sameScreen(await pageScreen(page), expected, 'the shop');
  },

  // Entering the city hands the city's song to the synthesizer.
  async city_music(url, browser) {
    const page = await openPage(browser, url);
    await press(page, [...newGame, ...toTheGate, 'ArrowLeft']);
    const citySong = statSync(join(world, 'city.mid')).size;
    const deadline = Date.now() + 20000;
    for (;;) {
      const received = await page.evaluate(() => Module.ombrakPage.music.received);
      const last = received[received.length - 1];
      if (last && last.name === 'city.mid' && last.length === citySong) break;
      if (Date.now() > deadline) fail(`the synthesizer received ${JSON.stringify(received)}, not city.mid`);
      await sleep(200);
    }
  },

  // The title's song is rendered once, then handed over to the long-period
  // context, heard there from its looping buffer with the low-latency context
  // at rest, the two crossfading at one moment heard. The map's song starts on
  // the low-latency context at once, and so does a song heard before, from its loop.
  async music_loop(url, browser) {
    const page = await openPage(browser, url);
    await press(page, ['n']);
    const state = () => page.evaluate(() => {
      const music = Module.ombrakPage.music;
      const song = music.current;
      // The page's time less the context's for what is heard.
      const lag = (context) => {
        const stamp = context.getOutputTimestamp();
        return stamp.performanceTime / 1000 - stamp.contextTime;
      };
      return {
        rendered: music.playingRendered, live: music.live && music.live.state, steady: music.steady && music.steady.state,
        on: song && (song.context === music.live ? 'live' : 'steady'),
        skew: song && song.handover && song.handover.steady + lag(music.steady) - song.handover.live - lag(music.live),
        received: music.received,
      };
    });
    const until = async (what, done) => {
      const deadline = Date.now() + 60000;
      for (let now = await state(); ; now = await state()) {
        if (done(now)) return now;
        if (Date.now() > deadline) fail(`${what}: ${JSON.stringify(now)}`);
        await sleep(100);
      }
    };
    const steadily = (what) => until(`${what} was never heard alone from its loop on the long-period context`,
                                     (now) => now.rendered && now.on === 'steady' && now.steady === 'running' &&
                                              now.live === 'suspended');
    const changed = (what, name, rendered) => until(`${what} did not start on the low-latency context`, (now) => {
      const last = now.received[now.received.length - 1];
      return last && last.name === name && now.on === 'live' && now.rendered === rendered && now.live === 'running';
    });
    const aligned = (what, now) => {
      // Half the crossfade; the contexts' own times differ by the best part of a second.
      if (!(Math.abs(now.skew) < 0.025)) fail(`${what} was handed over ${now.skew} s apart as heard`);
    };

    const title = await steadily('the title\'s song');
    aligned('the title\'s song', title);
    const titleSong = title.received[0].name;
    await press(page, [...'Tester', 'Enter']);
    await changed('the map\'s song', 'country.mid', false);
    await until('the long-period context went on after the change', (now) => now.steady === 'suspended');
    aligned('the map\'s song', await steadily('the map\'s song'));

    const bytes = [...readFileSync(join(world, titleSong))];
    await page.evaluate(async (name, song) => {
      const music = Module.ombrakPage.music;
      music.play(name, new Uint8Array(song));
      await music.queue;
    }, titleSong, bytes);
    await changed('the title\'s song heard before', titleSong, true);
    aligned('the title\'s song heard before', await steadily('the title\'s song heard before'));
  },
};

await runScene(scenes, ['--use-fake-device-for-media-stream']);
