// The page's server: requests it cannot read or that reach outside its folder
// are refused with a status, and it goes on serving the page.
//   node serve_test.mjs
import { request } from 'node:http';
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

const server = await serve(site);
const port = server.address().port;

function get(path) {
  return new Promise((done, failed) => {
    const call = request({ host: '127.0.0.1', port, path }, (response) => {
      response.resume();
      response.on('end', () => done(response.statusCode));
    });
    call.on('error', failed);
    call.end();
  });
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
server.close();
rmSync(scratch, { recursive: true, force: true });
console.log(`${cases.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
