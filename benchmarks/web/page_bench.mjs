// The web page's speed on this machine, served from here and played in
// Debian's chromium (headless): the bytes a player downloads (soundfont
// aside) gzip-compressed, the time from load to the title drawn, the CPU an
// idle page uses (with the theme playing from its rendered loop, and without
// music), and the time from a key to the frame that shows it.
//   node benchmarks/web/page_bench.mjs [SITE] [SECONDS]   (after cmake --build --preset web)
import { readFileSync, readdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const site = process.argv[2] || join(root, 'build', 'web');
const idleSeconds = Number(process.argv[3] || 10);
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
function browserCpuSeconds() {
  // Every process of this browser: its own and its children's, from /proc.
  const ticks = 100;  // clock ticks a second on Linux
  const pids = new Set([browser.process().pid]);
  let grew = true;
  while (grew) {
    grew = false;
    for (const entry of readdirSync('/proc')) {
      if (!/^\d+$/.test(entry) || pids.has(Number(entry))) continue;
      try {
        const fields = readFileSync(`/proc/${entry}/stat`, 'utf8').split(') ')[1].split(' ');
        if (pids.has(Number(fields[1]))) {
          pids.add(Number(entry));
          grew = true;
        }
      } catch { /* gone */ }
    }
  }
  let total = 0;
  for (const pid of pids) {
    try {
      const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      total += (Number(fields[11]) + Number(fields[12])) / ticks;
    } catch { /* gone */ }
  }
  return total;
}

async function idle(page, what) {
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const busy = async () => (await session.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  await sleep(1000);
  const [busy0, cpu0, wall0] = [await busy(), browserCpuSeconds(), performance.now()];
  await sleep(idleSeconds * 1000);
  const [busy1, cpu1, wall1] = [await busy(), browserCpuSeconds(), performance.now()];
  const seconds = (wall1 - wall0) / 1000;
  console.log(`idle, ${what}: page main thread ${((busy1 - busy0) / seconds * 100).toFixed(2)}% of a core, ` +
              `whole browser ${((cpu1 - cpu0) / seconds * 100).toFixed(2)}% (target under 1%)`);
}

async function newGame(page) {
  for (const key of ['n', ...'Bench', 'Enter']) {
    await page.keyboard.press(key);
    await sleep(300);
  }
  await sleep(2000);
}

const silent = await open('?music=off');
await idle(silent, 'title question, before any key');
await newGame(silent);
await idle(silent, 'on the map, music off');
await silent.close();

const page = await open();
await newGame(page);
// The theme as it plays on: once its loop is rendered and heard.
try {
  await page.waitForFunction(() => Module.ombrakPage.music.playingRendered, { timeout: 60000, polling: 500 });
} catch {
  console.log('the theme\'s rendered loop was not heard within a minute');
}
await idle(page, 'on the map with music playing');

// ---- Key to frame ----
await page.evaluate(() => { Module.ombrakPage.keyToFrame.length = 0; });
for (let i = 0; i < 20; i++) {
  await page.keyboard.press(i % 2 ? 'ArrowDown' : 'ArrowUp');
  await sleep(150);
}
const latencies = await page.evaluate(() => Module.ombrakPage.keyToFrame);
console.log(`key to changed canvas: median ${median(latencies).toFixed(1)} ms, slowest ${Math.max(...latencies).toFixed(1)} ms ` +
            `over ${latencies.length} keys (one frame at 60 Hz: 16.7 ms)`);

await browser.close();
server.close();
