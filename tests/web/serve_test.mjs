// The page's server: requests it cannot read or that reach outside its folder
// are refused with a status, and it goes on serving the page. Files are
// streamed: clients that never read hold no copy of a large file, too many
// at once are turned away, and silent ones are let go.
//   node serve_test.mjs
import { request } from 'node:http';
import { connect } from 'node:net';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const { serve } = await import(join(root, 'frontends', 'web', 'serve.mjs'));

const scratch = mkdtempSync(join(tmpdir(), 'ombrak-serve-'));
const site = join(scratch, 'site');
writeFileSync(join(scratch, 'secret'), 'outside');
mkdirSync(site);
writeFileSync(join(site, 'index.html'), '<p>page</p>');
const large = Buffer.alloc(24 << 20);
for (let i = 0; i < large.length; i += 4096) {
  large[i] = i / 4096 % 251;
}
writeFileSync(join(site, 'soundfont.sf2'), large);
mkdirSync(join(site, 'folder'));

const connections = 24;
const silenceSeconds = 2;
const server = await serve(site, 0, '127.0.0.1', { connections, silenceSeconds });
const port = server.address().port;

function fetch(path, method = 'GET') {
  return new Promise((done, failed) => {
    const call = request({ host: '127.0.0.1', port, path, method, agent: false }, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => done({ status: response.statusCode, body: Buffer.concat(parts),
                                      length: response.headers['content-length'] }));
    });
    call.on('error', failed);
    call.end();
  });
}

async function get(path) {
  return (await fetch(path)).status;
}

// A client that asks for a file and never reads a byte of it.
function stalled(path) {
  const socket = connect(port, '127.0.0.1');
  socket.on('error', () => {});
  socket.write(`GET ${path} HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n`);
  socket.pause();
  return socket;
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const open_connections = () => new Promise((done) => server.getConnections((error, count) => done(count)));

// A paused client does not see its end, so the server's count is asked.
async function all_let_go(seconds) {
  for (const start = Date.now(); Date.now() - start < seconds * 1000; await sleep(100)) {
    if (await open_connections() === 0) {
      return true;
    }
  }
  return false;
}

const cases = [
  ['/', 200],
  ['/index.html?clock=43200', 200],
  ['//', 200],
  ['//index.html', 200],
  ['/%zz', 400],
  ['/%00index.html', 400],
  ['/../secret', 403],
  ['/%2e%2e/secret', 403],
  ['/..%2fsecret', 403],
  ['/missing.js', 404],
  ['/folder', 404],
  ['/', 200],
];
let failed = 0;
for (const [path, wanted] of cases) {
  let status;
  try {
    status = await get(path);
  } catch (error) {
    status = error.code;
  }
  if (status !== wanted) {
    console.log(`${path}: ${status}, wanted ${wanted}`);
    failed++;
  }
}
function check(what, ok) {
  if (!ok) {
    console.log(`${what}: failed`);
    failed++;
  }
}
let checks = cases.length;

// A large file arrives whole, and a HEAD has its length but no body.
const whole = await fetch('/soundfont.sf2');
check('the large file arrives whole', whole.status === 200 && whole.body.equals(large));
const head = await fetch('/soundfont.sf2', 'HEAD');
check('HEAD has the length and no body', head.length === String(large.length) && head.body.length === 0);
checks += 2;

// Clients that never read hold no copy of the file each.
const before = process.memoryUsage().arrayBuffers;
const stalls = [];
for (let i = 0; i < connections - 4; i++) {
  stalls.push(stalled('/soundfont.sf2'));
}
await sleep(500);
const held = process.memoryUsage().arrayBuffers - before;
check(`${stalls.length} stalled clients hold ${held >> 20} MiB`, held < large.length * 2);
checks++;

// The stalled ones fill the cap; one more is turned away, then the silent
// ones are let go and the page is served again.
for (let i = stalls.length; i < connections; i++) {
  stalls.push(stalled('/index.html'));
}
await sleep(300);
const turned_away = await get('/').then(() => false, () => true);
check('a connection past the cap is turned away', turned_away);
check('silent clients are let go', await all_let_go(silenceSeconds * 10));
stalls.forEach((socket) => socket.destroy());
check('the page is served again', await get('/').catch(() => 0) === 200);
checks += 3;

server.close();
rmSync(scratch, { recursive: true, force: true });
console.log(`${checks - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
