// The page's address and settings bar: a script whose expectation fails names the runner's
// complaint in the title; a kept script ends with the program still running; board, switches
// and a vector file fetched from the site start the program as quorvane-play starts it with
// the same settings and file; the settings bar starts a fresh run on another board.
//   node page_modes_test.mjs --source DIR --web DIR --tools DIR --play QUORVANE_PLAY --work DIR
import fs from 'node:fs';
import path from 'node:path';
import { options, launch, until, pngPixels, rgbOf, pictureDifference,
         playNatively } from './browser_lib.mjs';

const o = options(process.argv.slice(2));
const work = path.join(o.work, 'modes');
fs.mkdirSync(work, { recursive: true });
const scripts = {
  'fail.play': 'move 200 228\ndouble-click\nidle\nexpect-index 0 0 9\n',
  'keep.play': 'move 200 228\ndouble-click\nidle\n',
  'walk.play': 'idle\nscreenshot walk.png\n',
  // A walk from the set out to where each point escapes at once and, the C pixel off, draws
  // nothing: its last stretch is long quiet work.
  'quiet.vec': ['GRID = ON', 'COLOR = OFF', 'INITIAL = OFF',
    '238,240,239,246', '239,246,235,253', '235,253,226,257', '226,257,215,254', '215,254,207,243',
    '207,243,207,228', '207,228,216,215', '216,215,233,208', '233,208,252,213', '252,213,266,229',
    '266,229,269,253', '269,253,257,275', '257,275,233,287', '233,287,204,283', '204,283,182,262',
    '182,262,175,230', '175,230,188,199', '188,199,218,179', '218,179,256,180', '256,180,287,204',
    '287,204,301,242', '301,242,290,284', '290,284,255,313', '255,313,209,317'].join('\n') + '\n',
};
for (const [name, text] of Object.entries(scripts)) fs.writeFileSync(path.join(work, name), text);

const problems = [];
const check = (ok, message) => { if (!ok) problems.push(message); };
const browser = await launch(o);
const { serve } = await import(path.resolve(o.source, 'src/platform/host/web/serve.mjs'));
const server = await serve({ root: o.web, port: 0, mounts: [{ prefix: '/modes/', dir: work }] });
const base = `http://127.0.0.1:${server.address().port}`;
const ended = (page) => until(page, () => document.title.startsWith('quorvane: ') && document.title,
                              null, 60000, 'the script to end');
const idle = (page) => until(page, () => {
  const s = window.quorvane.state;
  return s.running && s.idle && s.idleMark === s.eventsQueued;
}, null, 60000, 'the program to wait for input');
// The page started at address once the program waits, beside quorvane-play's screenshot of
// walk.play run with args and env in work/dir: what differs, or nothing.
async function walkBesideNative(page, address, args, env, dir) {
  const native = playNatively(o.play, path.join(work, 'walk.play'), args, env, path.join(work, dir));
  check(native.code === 0 && !native.stderr, `quorvane-play: ${native.stderr}`);
  await page.goto(base + address);
  await idle(page);
  const shown = await page.evaluate(() => window.quorvane.picture());
  return pictureDifference({ width: shown.width, height: shown.height,
                             rgb: rgbOf(Buffer.from(shown.rgba, 'base64'), 4) },
                           pngPixels(fs.readFileSync(path.join(work, dir, 'walk.png'))));
}
try {
  const page = await browser.newPage();
  await page.goto(base + '/?script=/modes/fail.play&bare=1&board=vga');
  const title = await ended(page);
  check(title === 'quorvane: failed: /scratch/fail.play:4: expect-index 0 0 9: wanted index 9, found index 15',
        `a failed expectation gave the title "${title}"`);
  check(await page.evaluate(() => window.quorvane.state.exitCode) === 1, 'a failed expectation did not exit 1');

  await page.goto(base + '/?script=/modes/keep.play&keep=1&board=vga');
  check(await ended(page) === 'quorvane: done', 'the kept script did not end done');
  await idle(page);
  const kept = await page.evaluate(() => window.quorvane.state);
  check(kept.running && kept.exitCode === null, 'the program of a kept script ended');

  // The same start natively: the file from the site is a file named on the command line.
  const d = await walkBesideNative(page, '/?board=trident-3&kb=512&vec=walks/spiral.vec',
                                   [path.join(o.source, 'walks/spiral.vec')],
                                   { QUORVANE_BOARD: 'trident-3', QUORVANE_VIDEO_KB: '512' }, 'native');
  check(!d, `the walk of walks/spiral.vec at the start: ${d}`);

  // The bar: another board and switches, a fresh run.
  await page.selectOption('#board', 'ega');
  await page.fill('#args', '/e');
  await page.click('#start');
  await until(page, () => {
    const size = window.quorvane.pictureSize();
    return window.quorvane.state.idle && size && size.height === 350;
  }, null, 60000, 'the EGA picture');
  check(new URL(page.url()).search === '?board=ega&kb=256&args=%2Fe&vec=walks%2Fspiral.vec',
        `the address after Start: ${page.url()}`);

  // A walk that draws nothing for long is work, not a wait: the page neither sleeps through
  // it nor says the program waits before its end (the arrow comes back only then).
  const q = await walkBesideNative(page, '/?board=vga&args=/e&vec=/modes/quiet.vec',
                                   ['/e', path.join(work, 'quiet.vec')], { QUORVANE_BOARD: 'vga' }, 'quiet');
  check(!q, `the walk that ends drawing nothing: ${q}`);
} finally {
  await browser.close();
  server.close();
}
if (problems.length) {
  console.log(problems.join('\n'));
  process.exit(1);
}
console.log('page modes: failed title, kept script, settings from the address and the bar');
