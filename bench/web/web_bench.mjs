// The web page's figures (see web.sh): speed against quorvane-play, the idle page's CPU and
// the module's size. Speed is the run of the orbit script less the run of a script that only
// starts and quits, each the median of five, on both sides; the page's times are its own
// clock from the program's start to the script's end.
import fs from 'node:fs';
import path from 'node:path';
import { spawnSync } from 'node:child_process';
import { options, launch, until } from '../../tests/web/browser_lib.mjs';

const o = options(process.argv.slice(2));
fs.mkdirSync(o.work, { recursive: true });
const RUNS = 5;
const scripts = {
  // The limit doubled eight times, from 256 to 65536, then the point processed.
  orbit: 'key GrayPlus GrayPlus GrayPlus GrayPlus GrayPlus GrayPlus GrayPlus GrayPlus\nidle\n' +
         'move 200 228\ndouble-click\nidle\n',
  start: 'key GrayPlus GrayPlus GrayPlus GrayPlus GrayPlus GrayPlus GrayPlus GrayPlus\nidle\n' +
         'move 200 228\nidle\n',
};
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

async function pageMs(browser, base, name) {
  const times = [];
  for (let i = 0; i < RUNS; i++) {
    const page = await browser.newPage();
    await page.goto(`${base}/?script=/bench/${name}.play&bare=1&board=vga`);
    await until(page, () => document.title.startsWith('quorvane: '), null, 300000, 'the script');
    const s = await page.evaluate(() => ({ ...window.quorvane.state, title: document.title }));
    if (s.title !== 'quorvane: done') throw new Error(`${name}.play in the page: ${s.title}`);
    times.push(s.endedAt - s.startedAt);
    await page.close();
  }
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
  const native = nativeMs(o.play, 'orbit') - nativeMs(o.play, 'start');
  const web = (await pageMs(browser, benchBase, 'orbit')) - (await pageMs(browser, benchBase, 'start'));
  const ratio = web / native;
  console.log(`orbit of (200, 228) at 65536 with trace lines: page ${web.toFixed(0)} ms, ` +
              `quorvane-play ${native.toFixed(0)} ms: ${ratio.toFixed(2)}x ` +
              `(${ratio <= 2 ? 'within the bar' : 'OVER THE BAR'}: at most 2x)`);
  const soft = process.env.QUORVANE_PLAY_SOFT;
  if (soft && fs.existsSync(soft)) {
    const yardstick = nativeMs(soft, 'orbit') - nativeMs(soft, 'start');
    console.log(`  beside quorvane-play with the software 80-bit type: ${yardstick.toFixed(0)} ms ` +
                `(page ${(web / yardstick).toFixed(2)}x)`);
  } else {
    console.log('  (QUORVANE_PLAY_SOFT names no quorvane-play built with the software 80-bit type)');
  }
}

try {
  if (o.only !== 'idle') await speed();
  const blank = await idlePercent(browser, benchBase, 'about:blank');
  const idle = await idlePercent(browser, benchBase, '/?board=vga');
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
