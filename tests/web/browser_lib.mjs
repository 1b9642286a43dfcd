// What the browser tests share: finding chromium and playwright-core (or saying why a test
// must skip), the page's server, waiting on the page, and PNG pixels for comparing pictures.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';
import { spawnSync } from 'node:child_process';

export const SKIP = 77;

export function options(argv) {
  const o = {};
  for (let i = 0; i < argv.length; i += 2) o[argv[i].replace(/^--/, '')] = argv[i + 1];
  for (const name of ['source', 'web', 'tools', 'play', 'work']) if (o[name]) o[name] = path.resolve(o[name]);
  return o;
}

export function skip(reason) {
  console.log('skipped: ' + reason);
  process.exit(SKIP);
}

function findChromium() {
  if (process.env.QUORVANE_CHROMIUM) return process.env.QUORVANE_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' });
    if (found.status === 0 && found.stdout.trim()) return found.stdout.trim();
  }
  return null;
}

// The browser, or a skip saying what setup could not provide.
export async function launch(o) {
  if (!fs.existsSync(path.join(o.web, 'quorvane.wasm')))
    skip(`the web page is not built in ${o.web} (scripts/web builds it; it needs emscripten)`);
  const chromium = findChromium();
  if (!chromium) skip('chromium is not installed (scripts/setup installs it)');
  let playwright;
  try {
    playwright = createRequire(path.resolve(o.tools, 'index.js'))('playwright-core');
  } catch {
    skip(`playwright-core is not installed in ${o.tools} (scripts/setup installs it)`);
  }
  // Without the background-networking flags chromium keeps trying hosts a closed network
  // refuses; playwright passes --no-sandbox itself.
  return playwright.chromium.launch({
    executablePath: chromium,
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

export async function startServer(o) {
  const { serve } = await import(path.resolve(o.source, 'src/platform/host/web/serve.mjs'));
  const server = await serve({ root: o.web, port: 0,
                               mounts: [{ prefix: '/e2e/', dir: path.join(o.source, 'tests/e2e') }] });
  return { server, base: `http://127.0.0.1:${server.address().port}` };
}

// Polls fn in the page until it gives a true value; fails after ms with what it last gave.
export async function until(page, fn, arg, ms, what) {
  const end = Date.now() + ms;
  let value;
  for (;;) {
    value = await page.evaluate(fn, arg);
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

export async function pageFile(page, file) {
  return Buffer.from(await page.evaluate((f) => window.quorvane.readFile(f), file), 'base64');
}

// The RGB pixels of a PNG (8-bit RGB or RGBA, not interlaced) as one byte string per pixel
// triple, for comparing pictures whatever encoder wrote them.
export function pngPixels(bytes) {
  if (bytes.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let at = 8, width = 0, height = 0, type = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at), kind = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      type = body[9];
      if (body[8] !== 8 || (type !== 2 && type !== 6) || body[12] !== 0)
        throw new Error('unsupported PNG form');
    } else if (kind === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const channels = type === 6 ? 4 : 3, stride = width * channels;
  const raw = zlib.inflateSync(Buffer.concat(data));
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + x] = v & 0xff;
    }
  }
  return { width, height, rgb: rgbOf(rows, channels) };
}

export function rgbOf(pixels, channels) {
  const rgb = Buffer.alloc((pixels.length / channels) * 3);
  for (let i = 0, j = 0; i < pixels.length; i += channels, j += 3) {
    rgb[j] = pixels[i];
    rgb[j + 1] = pixels[i + 1];
    rgb[j + 2] = pixels[i + 2];
  }
  return rgb;
}

// Where two pictures first differ, or null when they are the same.
export function pictureDifference(a, b) {
  if (a.width !== b.width || a.height !== b.height)
    return `${a.width}x${a.height} against ${b.width}x${b.height}`;
  let count = 0, first = -1;
  for (let i = 0; i < a.rgb.length; i += 3) {
    if (a.rgb[i] !== b.rgb[i] || a.rgb[i + 1] !== b.rgb[i + 1] || a.rgb[i + 2] !== b.rgb[i + 2]) {
      if (first < 0) first = i / 3;
      count++;
    }
  }
  if (!count) return null;
  return `${count} pixels differ, the first at (${first % a.width}, ${Math.floor(first / a.width)})`;
}

// Runs quorvane-play on a script in a fresh folder; its exit code, output and files.
// seed: files the folder holds before the run, by name.
export function playNatively(play, script, args, env, dir, seed = {}) {
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  for (const [name, bytes] of Object.entries(seed)) fs.writeFileSync(path.join(dir, name), bytes);
  const clean = Object.fromEntries(Object.entries(process.env).filter(([k]) => !k.startsWith('QUORVANE_')));
  const run = spawnSync(play, [script, '--', ...args], {
    cwd: dir, env: { ...clean, ...env }, encoding: 'latin1', timeout: 120000,
  });
  if (run.error) throw run.error;
  const files = fs.readdirSync(dir).sort();
  return { code: run.status, stdout: run.stdout, stderr: run.stderr, files };
}
