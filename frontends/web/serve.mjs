// Serves the page's folder on this machine: node serve.mjs [FOLDER] [PORT].
// Any static file server does; this one needs nothing but node.
import { createServer } from 'node:http';
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pipeline } from 'node:stream';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.sf2': 'application/octet-stream',
  '.txt': 'text/plain; charset=utf-8', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// Files are streamed, so a client costs a read buffer, not the whole file;
// past this many connections at once new ones are turned away, and a client
// that sends or reads nothing for this long is let go.
const longest_silence_seconds = 20;
const most_connections = 64;

export function serve(folder, port = 0, host = '127.0.0.1',
                      { connections = most_connections, silenceSeconds = longest_silence_seconds } = {}) {
  const root = resolve(folder);
  const server = createServer({ connectionsCheckingInterval: 1000 }, async (request, response) => {
    // A request the server cannot read ("//", a broken %-escape) is refused, not the end of the server.
    let path;
    try {
      path = decodeURIComponent(request.url.split(/[?#]/)[0]);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (!path.startsWith('/') || path.includes('\0')) {
      response.writeHead(400).end();
      return;
    }
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    let size;
    try {
      const found = await stat(file);
      if (!found.isFile()) {
        throw new Error('not a file');
      }
      size = found.size;
    } catch {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream',
                              'Content-Length': size, 'Cache-Control': 'no-cache' });
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    // A file that cannot be read after all, or a client gone, ends the response where it stands.
    pipeline(createReadStream(file), response, () => {});
  });
  server.maxConnections = connections;
  server.headersTimeout = silenceSeconds * 1000;
  // Without a 'timeout' listener a silent socket is destroyed.
  server.setTimeout(silenceSeconds * 1000);
  return new Promise((done) => server.listen(port, host, () => done(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const server = await serve(process.argv[2] || 'build/web', Number(process.argv[3] || 8080));
  console.log(`Ombrak is at http://127.0.0.1:${server.address().port}/`);
}
