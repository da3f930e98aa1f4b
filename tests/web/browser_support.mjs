// What the browser tests share: their command line, skipping when the page,
// the browser or its driver is missing, the screen headless play ends on, the
// page driven key by key, and running one scene against a fresh server.
//   node SCRIPT SCENE --site DIR --world DIR --screen-rgba PROGRAM
// Exits 77 (skipped) when the page, the browser or its driver is missing.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const browserPath = '/usr/bin/chromium';
export const startClock = 43200;

function option(name) {
  const at = process.argv.indexOf(name);
  if (at < 0 || at + 1 >= process.argv.length) throw new Error(`${name} is missing`);
  return process.argv[at + 1];
}
const scene = process.argv[2];
export const site = option('--site');
export const world = option('--world');
const screenRgba = option('--screen-rgba');

function skip(why) {
  console.log(`skipped: ${why}`);
  process.exit(77);
}
if (!existsSync(join(site, 'ombrak.js'))) skip(`no page in ${site} (cmake --preset web && cmake --build --preset web)`);
if (!existsSync(browserPath)) skip('no chromium (bash scripts/install-deps.sh)');
let puppeteer;
try {
  puppeteer = createRequire(join(root, 'package.json'))('puppeteer-core');
} catch {
  skip('no puppeteer-core (bash scripts/install-deps.sh)');
}
export const { serve } = await import(join(root, 'frontends', 'web', 'serve.mjs'));

export function fail(message) {
  throw new Error(message);
}
export const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

export const scratch = mkdtempSync(join(tmpdir(), 'ombrak-page-'));

// ---- Headless play ---------------------------------------------------------

// The screen headless play ends on, as RGBA bytes.
export function headlessScreen(keys, saves = scratch) {
  const keyFile = join(scratch, 'keys');
  const out = join(scratch, 'screen');
  writeFileSync(keyFile, keys);
  execFileSync(screenRgba, [keyFile, world, saves, String(startClock), out]);
  const bytes = readFileSync(out);
  const header = bytes.indexOf(10);
  const [width, height] = bytes.subarray(0, header).toString().split(' ').map(Number);
  return { width, height, rgba: bytes.subarray(header + 1) };
}

// ---- The page ----------------------------------------------------------------

export const desk = { width: 960, height: 760 };

export async function openPage(browser, url, viewport = desk) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.log(`page error: ${error.message}`));
  await page.setViewport(viewport);
  await page.goto(url);
  await started(page);
  return page;
}

export async function started(page) {
  await page.waitForFunction(() => window.Module && Module.ombrakPage.framesDrawn > 0, { timeout: 20000 });
}

// Waits until the game waits for a key and the screen has stopped changing.
export async function settle(page) {
  let last = -1;
  const deadline = Date.now() + 30000;
  for (;;) {
    const state = await page.evaluate(() => ({
      waiting: Module.ombrakPage.waitingForKey,
      shown: Module.ombrakPage.shown,
    }));
    if (state.waiting && state.shown === last) return;
    if (Date.now() > deadline) fail('the page never settled on a key wait');
    last = state.waiting ? state.shown : -1;
    await sleep(60);
  }
}

// Presses the keys one at a time, each when the game waits for it, as
// headless play presses them. Named keys are puppeteer's names.
export async function press(page, keys) {
  for (const key of keys) {
    await settle(page);
    await page.keyboard.press(key);
  }
  await settle(page);
}

export async function pageScreen(page) {
  const shot = await page.evaluate(() => Module.ombrakPage.screenPixels());
  return { width: shot.width, height: shot.height, rgba: Buffer.from(shot.rgba, 'base64') };
}

export function sameScreen(actual, expected, what) {
  if (actual.width !== expected.width || actual.height !== expected.height) {
    fail(`${what}: the page shows ${actual.width}x${actual.height}, headless ${expected.width}x${expected.height}`);
  }
  let differing = 0;
  let first = null;
  for (let i = 0; i < expected.rgba.length; i += 4) {
    if (actual.rgba.readUInt32BE(i) !== expected.rgba.readUInt32BE(i)) {
      differing++;
      if (first === null) first = i / 4;
    }
  }
  if (differing > 0) {
    const x = first % expected.width;
    const y = Math.floor(first / expected.width);
    fail(`${what}: ${differing} pixels differ, the first at x ${x}, y ${y} (text row ${Math.floor(y / 8) + 1})`);
  }
}

// Text rows first..last of a screen, as its pixel bytes.
export function rows(screen, first, last) {
  const rowBytes = screen.width * 4 * 8;
  return screen.rgba.subarray((first - 1) * rowBytes, last * rowBytes);
}

// ---- Running a scene ---------------------------------------------------------

// The page as a server serves it, on the clock headless play starts with.
export function pageUrl(server) {
  return `http://127.0.0.1:${server.address().port}/?clock=${startClock}`;
}

// Runs the scene the command line names, as scene(url, browser, server), with
// the browser started with the extra arguments, and exits with its result.
export async function runScene(scenes, browserArguments = []) {
  if (!scenes[scene]) fail(`no scene ${scene}`);
  const server = await serve(site);
  const browser = await puppeteer.launch({
    executablePath: browserPath,
    headless: true,
    args: ['--no-sandbox', '--mute-audio', ...browserArguments],
  });
  let status = 0;
  try {
    // Each scene starts with an empty browser storage and a clock of its own.
    await scenes[scene](pageUrl(server), browser, server);
    console.log(`1 passed, 0 failed: ${scene}`);
  } catch (error) {
    console.log(`${scene}: ${error.message}`);
    console.log(`0 passed, 1 failed: ${scene}`);
    status = 1;
  } finally {
    await browser.close();
    if (server.listening) server.close();
    rmSync(scratch, { recursive: true, force: true });
  }
  process.exit(status);
}
