// The web page's speed on this machine, served from here and played in
// Debian's chromium (headless): the bytes a player downloads (soundfont
// aside) gzip-compressed, the time from load to the title drawn, the CPU an
// idle page uses (with the theme playing from its rendered loop, and without
// music), and the time from a key to the frame that shows it; then
// on a phone's viewport (touch, and the CPU slowed four times as a phone's
// is): the bytes fetched before the music starts, the title and a tap.
//   node benchmarks/web/page_bench.mjs [SITE] [SECONDS] [--figures FILE]   (after cmake --build --preset web)
// --figures writes the phone's figures as "name value" lines, for report.sh.
import { readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const figuresAt = process.argv.indexOf('--figures');
const figuresFile = figuresAt > 0 ? process.argv[figuresAt + 1] : null;
const positional = process.argv.slice(2).filter((_, i, all) => all[i] !== '--figures' && all[i - 1] !== '--figures');
const site = positional[0] || join(root, 'build', 'web');
const idleSeconds = Number(positional[1] || 10);
const settleSeconds = 60;
const puppeteer = createRequire(join(root, 'package.json'))('puppeteer-core');
const { serve } = await import(join(root, 'frontends', 'web', 'serve.mjs'));

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

// ---- Download size ----
let compressed = 0;
for (const name of readdirSync(site)) {
  if (name === 'soundfont.sf2' || name.startsWith('LICENSE')) continue;
  const bytes = gzipSync(readFileSync(join(site, name)), { level: 9 }).length;
  compressed += bytes;
  console.log(`  ${name}: ${(bytes / 1024).toFixed(1)} KiB compressed`);
}
console.log(`download, soundfont aside: ${(compressed / 1024 / 1024).toFixed(2)} MB compressed (target under 2 MB)`);

const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox', '--mute-audio'] });

async function open(query = '') {
  const page = await browser.newPage();
  await page.setViewport({ width: 960, height: 760 });
  await page.goto(url + query);
  await page.waitForFunction(() => window.Module && Module.ombrakPage.framesDrawn > 0, { timeout: 20000 });
  return page;
}

// ---- Load to title ----
const loads = [];
for (let i = 0; i < 7; i++) {
  const page = await open();
  loads.push(await page.evaluate(() => Module.ombrakPage.firstFrameAt));
  await page.close();
}
console.log(`load to title drawn: median ${median(loads).toFixed(0)} ms, slowest ${Math.max(...loads).toFixed(0)} ms (target under 1000 ms)`);

// ---- Idle CPU: the busy time of the page's main thread and of the whole browser ----
// Every thread of this browser's processes, its own and its children's, from
// /proc: "pid/tid" to {name, CPU seconds}. The time is the scheduler's in
// nanoseconds (schedstat): a process's clock ticks round each of its dozens of
// threads to 10 ms, which over a short measure is more than the idle figure.
// A figure is the sum of each thread's growth, so a thread or process that
// ends during the measure takes nothing away with it.
function browserCpu() {
  const parents = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(') ') + 2).split(' ')[1]));
    } catch { /* gone */ }
  }
  const ours = new Map();
  const root = browser.process().pid;
  const isOurs = (pid) => {
    for (let at = pid, steps = 0; at > 1 && steps < 64; steps++) {
      if (at === root) return true;
      if (!parents.has(at)) return false;
      at = parents.get(at);
    }
    return false;
  };
  for (const pid of parents.keys()) {
    if (!isOurs(pid)) continue;
    let name = '?';
    try {
      // Chromium sets its own process titles: the arguments stand apart by blanks, not NULs.
      const args = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split(/[\0 ]/);
      const type = args.find((arg) => arg.startsWith('--type='));
      const utility = args.find((arg) => arg.startsWith('--utility-sub-type='));
      name = utility ? utility.slice(19) : type ? type.slice(7) : 'browser';
    } catch { /* gone */ }
    try {
      for (const tid of readdirSync(`/proc/${pid}/task`)) {
        const nanoseconds = Number(readFileSync(`/proc/${pid}/task/${tid}/schedstat`, 'utf8').split(' ')[0]);
        ours.set(`${pid}/${tid}`, { name, seconds: nanoseconds / 1e9 });
      }
    } catch { /* gone */ }
  }
  return ours;
}

function cpuGrowth(before, after, seconds) {
  const byName = new Map();
  let total = 0;
  for (const [thread, now] of after) {
    const grown = now.seconds - (before.get(thread)?.seconds ?? 0);
    total += grown;
    byName.set(now.name, (byName.get(now.name) ?? 0) + grown);
  }
  const parts = [...byName].filter(([, grown]) => grown > 0).sort((a, b) => b[1] - a[1])
    .map(([name, grown]) => `${name} ${(grown / seconds * 100).toFixed(2)}`).join(', ');
  return { percent: total / seconds * 100, parts };
}

async function idle(page, what, target) {
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const busy = async () => (await session.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  // For most of a minute after the page loads or the game's code first runs,
  // the browser works on in threads of its own (compiling the code again to
  // its faster tier, collecting the start-up's garbage): start-up, not idle.
  await sleep(settleSeconds * 1000);
  const [busy0, cpu0, wall0] = [await busy(), browserCpu(), performance.now()];
  await sleep(idleSeconds * 1000);
  const [busy1, cpu1, wall1] = [await busy(), browserCpu(), performance.now()];
  const seconds = (wall1 - wall0) / 1000;
  const whole = cpuGrowth(cpu0, cpu1, seconds);
  console.log(`idle, ${what}: page main thread ${((busy1 - busy0) / seconds * 100).toFixed(2)}% of a core, ` +
              `whole browser ${whole.percent.toFixed(2)}% (target under ${target}%; by process: ${whole.parts || 'none'})`);
}

async function newGame(page) {
  for (const key of ['n', ...'Bench', 'Enter']) {
    await page.keyboard.press(key);
    await sleep(300);
  }
  await sleep(2000);
}

const silent = await open('?music=off');
await idle(silent, 'title question, before any key', 0.5);
await newGame(silent);
await idle(silent, 'on the map, music off', 0.5);
await silent.close();

const page = await open();
await newGame(page);
// The theme as it plays on: once its loop is rendered and heard.
try {
  await page.waitForFunction(() => Module.ombrakPage.music.playingRendered, { timeout: 60000, polling: 500 });
} catch {
  console.log('the theme\'s rendered loop was not heard within a minute');
}
await idle(page, 'on the map with music playing', 1);

// ---- Key to frame ----
await page.evaluate(() => { Module.ombrakPage.keyToFrame.length = 0; });
for (let i = 0; i < 20; i++) {
  await page.keyboard.press(i % 2 ? 'ArrowDown' : 'ArrowUp');
  await sleep(150);
}
const latencies = await page.evaluate(() => Module.ombrakPage.keyToFrame);
console.log(`key to changed canvas: median ${median(latencies).toFixed(1)} ms, slowest ${Math.max(...latencies).toFixed(1)} ms ` +
            `over ${latencies.length} keys (one frame at 60 Hz: 16.7 ms)`);

await page.close();

// ---- On a phone ----
const phone = { width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 3 };
const phoneSlowdown = Number(process.env.OMBRAK_PHONE_SLOWDOWN || 4);

// A fresh browser profile, nothing cached: what a first visit fetches.
async function openPhone(context) {
  const phonePage = await context.newPage();
  const session = await phonePage.createCDPSession();
  await session.send('Emulation.setCPUThrottlingRate', { rate: phoneSlowdown });
  const fetched = [];
  phonePage.on('requestfinished', (request) => fetched.push(new URL(request.url()).pathname.slice(1) || 'index.html'));
  await phonePage.setViewport(phone);
  await phonePage.goto(url);
  await phonePage.waitForFunction(() => window.Module && Module.ombrakPage.framesDrawn > 0, { timeout: 30000 });
  return { phonePage, fetched };
}

const phoneLoads = [];
let beforeMusic = 0;
for (let i = 0; i < 5; i++) {
  const context = await browser.createBrowserContext();
  const { phonePage, fetched } = await openPhone(context);
  phoneLoads.push(await phonePage.evaluate(() => Module.ombrakPage.firstFrameAt));
  if (i === 0) {
    // Until the first key nothing of the music is fetched; the service worker's own copies included.
    await sleep(3000);
    // And what the service worker keeps for offline play, fetched beside the page.
    const kept = readFileSync(join(site, 'sw.js'), 'utf8').match(/startFiles = \[(.*)\]/)[1].match(/'[^']+'/g)
      .map((quoted) => quoted.slice(1, -1)).filter((name) => name !== './');
    const names = [...new Set([...fetched, ...kept, 'sw.js'])];
    beforeMusic = names.reduce((sum, name) => sum + gzipSync(readFileSync(join(site, name)), { level: 9 }).length, 0);
    console.log(`phone, fetched before the music: ${names.join(' ')}`);
    console.log(`phone, download before the music: ${(beforeMusic / 1024 / 1024).toFixed(3)} MB compressed (target under 0.4 MB)`);
  }
  await context.close();
}
console.log(`phone (CPU slowed ${phoneSlowdown}x), load to title drawn: median ${median(phoneLoads).toFixed(0)} ms, ` +
            `slowest ${Math.max(...phoneLoads).toFixed(0)} ms (target under 1000 ms)`);

// A tap on the pad to the frame that shows its step: from the touch's own
// time stamp, and in frames (1: the first frame after the tap shows it).
const context = await browser.createBrowserContext();
const { phonePage } = await openPhone(context);
const settle = () => sleep(400);
await settle();
await phonePage.tap('#answers button[data-key="n"]');
await phonePage.waitForSelector('#typed', { visible: true });
await phonePage.type('#typed', 'Bench');
await phonePage.tap('#typed-enter');
await sleep(2500);
await phonePage.evaluate(() => {
  window.tapsToFrames = [];
  document.addEventListener('pointerdown', (event) => {
    const drawn = Module.ombrakPage.framesDrawn;
    // This look is asked for before the page asks for its drawing, so in each
    // frame it runs first: it sees a drawing one frame after the frame that drew.
    let frames = -1;
    let frameBegan = 0;  // the last frame this look saw, which is the one that drew once it shows
    const look = () => {
      frames++;
      if (Module.ombrakPage.framesDrawn > drawn) window.tapsToFrames.push({ ms: frameBegan - event.timeStamp, frames });
      else requestAnimationFrame(look);
      frameBegan = performance.now();
    };
    requestAnimationFrame(look);
  }, true);
});
for (let i = 0; i < 20; i++) {
  await phonePage.tap(i % 2 ? '#pad-down' : '#pad-up');
  await sleep(250);
}
const taps = await phonePage.evaluate(() => window.tapsToFrames);
const tapTimes = taps.map((tap) => tap.ms);
const tapFrames = taps.map((tap) => tap.frames);
console.log(`phone (CPU slowed ${phoneSlowdown}x), tap to changed screen: median ${median(tapTimes).toFixed(1)} ms, ` +
            `slowest ${Math.max(...tapTimes).toFixed(1)} ms; in frames: median ${median(tapFrames)}, most ${Math.max(...tapFrames)} ` +
            `over ${taps.length} taps (target: the next frame, 1)`);
await context.close();

if (figuresFile) {
  writeFileSync(figuresFile, [
    `phone_download_mb ${(beforeMusic / 1024 / 1024).toFixed(4)}`,
    `phone_title_ms ${median(phoneLoads).toFixed(1)}`,
    `phone_tap_median_ms ${median(tapTimes).toFixed(2)}`,
    `phone_tap_most_frames ${Math.max(...tapFrames)}`,
  ].join('\n') + '\n');
}

await browser.close();
server.close();
