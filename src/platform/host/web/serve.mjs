// Serves the web page's folder on the loopback interface:
//   node serve.mjs --root DIR [--port 8000] [--mount /PREFIX=DIR]...
// A mount serves another folder under a prefix (the browser tests serve their play scripts so).
// The page is cross-origin isolated (COOP/COEP), so it may use shared memory where a browser
// asks for that. With --port 0 the server picks a free port; it prints the address it serves.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.png': 'image/png', '.json': 'application/json',
  '.play': 'text/plain; charset=utf-8', '.vec': 'text/plain; charset=utf-8',
};

function parse(argv) {
  const options = { root: null, port: 8000, mounts: [] };
  for (let i = 0; i < argv.length; i++) {
    const value = argv[i + 1];
    if (argv[i] === '--root') options.root = value;
    else if (argv[i] === '--port') options.port = Number(value);
    else if (argv[i] === '--mount') {
      const at = value.indexOf('=');
      options.mounts.push({ prefix: value.slice(0, at).replace(/\/+$/, '') + '/', dir: value.slice(at + 1) });
    } else throw new Error('unknown argument ' + argv[i]);
    i++;
  }
  if (!options.root) throw new Error('usage: serve.mjs --root DIR [--port N] [--mount /PREFIX=DIR]');
  return options;
}

// The file a request names, inside the folder that serves it; null for anything outside.
function fileFor(options, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  let dir = options.root, rest = decoded;
  for (const mount of options.mounts) {
    if (decoded.startsWith(mount.prefix)) {
      dir = mount.dir;
      rest = decoded.slice(mount.prefix.length);
      break;
    }
  }
  const base = path.resolve(dir);
  const file = path.resolve(base, '.' + path.posix.normalize('/' + rest));
  if (file !== base && !file.startsWith(base + path.sep)) return null;
  return file;
}

export function serve(options) {
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    let file = fileFor(options, url.pathname);
    const headers = {
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
      'Cache-Control': 'no-cache',
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, headers).end();
      return;
    }
    if (file && fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    if (!file || !fs.existsSync(file)) {
      response.writeHead(404, { ...headers, 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const type = TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream';
    response.writeHead(200, { ...headers, 'Content-Type': type });
    if (request.method === 'HEAD') response.end();
    else fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(options.port, '127.0.0.1', () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const options = parse(process.argv.slice(2));
  const server = await serve(options);
  console.log(`serving ${options.root} on http://127.0.0.1:${server.address().port}/`);
}
