// The web page's figures (see web.sh): speed against quorvane-play, the idle page's CPU and
// the module's size. Speed is the difference of two scripts' runs, each the median of five,
// on both sides: the first orbit (a script that draws it, less one that only starts and
// quits), and a second one in the same run (drawing it twice, less drawing it once), when the
// browser has compiled the module's hot code with its optimising tier. The page's times are
// its own clock from the program's start to the script's end.
import fs from 'node:fs';
import path from 'node:path';
import { spawnSync } from 'node:child_process';
import { options, launch, until } from '../../tests/web/browser_lib.mjs';

const o = options(process.argv.slice(2));
fs.mkdirSync(o.work, { recursive: true });
const RUNS = 5;
// The limit doubled eight times, from 256 to 65536, then the point processed (again in
// single-point mode: the first orbit is erased and drawn anew).
const setUp = 'key GrayPlus GrayPlus GrayPlus GrayPlus GrayPlus GrayPlus GrayPlus GrayPlus\nidle\n' +
              'move 200 228\nidle\n';
const orbit = 'double-click\nidle\n';
const scripts = { start: setUp, orbit: setUp + orbit, again: setUp + orbit + orbit };
for (const [name, text] of Object.entries(scripts)) fs.writeFileSync(path.join(o.work, name + '.play'), text);
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

function nativeMs(play, name) {
  const times = [];
  for (let i = 0; i < RUNS; i++) {
    const start = process.hrtime.bigint();
    const run = spawnSync(play, [path.join(o.work, name + '.play')], {
      cwd: o.work, env: { ...process.env, QUORVANE_BOARD: 'vga' } });
    if (run.status !== 0) throw new Error(`${play} ${name}.play: exit code ${run.status}`);
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  return median(times);
}

// The page's time in its turns (presenting, input) per script, as the page measured it.
const turnMs = {};
async function pageMs(browser, base, name) {
  const times = [], turns = [];
  for (let i = 0; i < RUNS; i++) {
    const page = await browser.newPage();
    await page.goto(`${base}/?script=/bench/${name}.play&bare=1&board=vga`);
    await until(page, () => document.title.startsWith('quorvane: '), null, 300000, 'the script');
    const s = await page.evaluate(() => ({ ...window.quorvane.state, title: document.title }));
    if (s.title !== 'quorvane: done') throw new Error(`${name}.play in the page: ${s.title}`);
    times.push(s.endedAt - s.startedAt);
    turns.push(s.yieldMs);
    await page.close();
  }
  turnMs[name] = median(turns);
  return median(times);
}

// CPU seconds of every process this one started: the browser and its own processes.
function browserCpu(pid) {
  const hz = 100;
  const all = fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d));
  const parent = new Map(), cpu = new Map();
  for (const d of all) {
    try {
      const stat = fs.readFileSync(`/proc/${d}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parent.set(Number(d), Number(fields[1]));
      cpu.set(Number(d), (Number(fields[11]) + Number(fields[12])) / hz);
    } catch { /* gone meanwhile */ }
  }
  let total = 0;
  for (const [p, seconds] of cpu) {
    if (p === pid) continue;
    for (let q = p; q; q = parent.get(q)) if (q === pid) { total += seconds; break; }
  }
  return total;
}

async function idlePercent(browser, base, address) {
  const page = await browser.newPage();
  await page.goto(address.startsWith('about:') ? address : base + address);
  if (!address.startsWith('about:'))
    await until(page, () => window.quorvane.state.idle, null, 30000, 'the idle page');
  await new Promise((r) => setTimeout(r, 2000));
  const pid = process.pid;
  const before = browserCpu(pid), start = Date.now();
  await new Promise((r) => setTimeout(r, 10000));
  const used = browserCpu(pid) - before, seconds = (Date.now() - start) / 1000;
  await page.close();
  return (used / seconds) * 100;
}

const browser = await launch(o);
// The bench's scripts are served beside the page.
const { serve } = await import(path.resolve(o.source, 'src/platform/host/web/serve.mjs'));
const benchServer = await serve({ root: o.web, port: 0, mounts: [{ prefix: '/bench/', dir: o.work }] });
const benchBase = `http://127.0.0.1:${benchServer.address().port}`;
async function speed() {
  const native = {}, web = {}, soft = process.env.QUORVANE_PLAY_SOFT, yardstick = {};
  for (const name of Object.keys(scripts)) {
    native[name] = nativeMs(o.play, name);
    web[name] = await pageMs(browser, benchBase, name);
    if (soft && fs.existsSync(soft)) yardstick[name] = nativeMs(soft, name);
  }
  for (const [what, a, b] of [['first orbit', 'orbit', 'start'], ['second orbit', 'again', 'orbit']]) {
    const page = web[a] - web[b], play = native[a] - native[b], ratio = page / play;
    const turns = turnMs[a] - turnMs[b];
    let line = `${what} of (200, 228) at 65536 with trace lines: page ${page.toFixed(0)} ms ` +
               `(${turns.toFixed(0)} ms of it the page's turns), ` +
               `quorvane-play ${play.toFixed(0)} ms: ${ratio.toFixed(2)}x ` +
               `(${ratio <= 2 ? 'within the bar' : 'OVER THE BAR'}: at most 2x)`;
    if (yardstick[a] !== undefined) {
      const s = yardstick[a] - yardstick[b];
      line += `; software 80-bit quorvane-play ${s.toFixed(0)} ms (page ${(page / s).toFixed(2)}x)`;
    }
    console.log(line);
  }
  if (!(soft && fs.existsSync(soft)))
    console.log('  (QUORVANE_PLAY_SOFT names no quorvane-play built with the software 80-bit type)');
}

try {
  if (o.only !== 'idle') await speed();
  // Alternately, so that the machine's other load falls on both alike.
  const blanks = [], idles = [];
  for (let i = 0; i < 3; i++) {
    blanks.push(await idlePercent(browser, benchBase, 'about:blank'));
    idles.push(await idlePercent(browser, benchBase, '/?board=vga'));
  }
  const blank = median(blanks), idle = median(idles);
  const extra = idle - blank;
  console.log(`idle page: ${extra.toFixed(2)} % of a core (chromium ${idle.toFixed(2)} % with the ` +
              `page, ${blank.toFixed(2)} % with a blank page; ` +
              `${extra < 1 ? 'within the bar' : 'OVER THE BAR'}: under 1 %)`);
  const size = ['quorvane.wasm', 'quorvane.js'].reduce((n, f) => n + fs.statSync(path.join(o.web, f)).size, 0);
  console.log(`module: ${(size / 1024).toFixed(0)} KiB (.wasm and its script; ` +
              `${size < 2 * 1024 * 1024 ? 'within the bar' : 'OVER THE BAR'}: under 2 MiB)`);
} finally {
  await browser.close();
  benchServer.close();
}
