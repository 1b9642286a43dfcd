// A live session in the page, driven with real mouse and key events on the canvas: a double
// click, a vector chain, F1, F9, F7 saving a walk, a reload of the page, F8 loading it back,
// Esc and Alt-Q. Each picture the page shows once the program waits equals quorvane-play's
// screenshot after the same input, and the saved walk equals quorvane-play's file.
//   node live_test.mjs --source DIR --web DIR --tools DIR --play QUORVANE_PLAY --work DIR
import fs from 'node:fs';
import path from 'node:path';
import { options, launch, startServer, until, pageFile, pngPixels, rgbOf, pictureDifference,
         playNatively } from './browser_lib.mjs';

const o = options(process.argv.slice(2));
const work = path.join(o.work, 'live');
fs.mkdirSync(work, { recursive: true });
const env = { QUORVANE_BOARD: 'vga' };

// The native side: the same input as play scripts, a screenshot wherever the page is looked at.
const first = `move 200 228
double-click
idle
screenshot pick.png
move 300 100
wait 2
click
move 320 110
wait 2
click
move 330 100
wait 2
double-click
idle
screenshot chain.png
key F1
idle
screenshot help.png
key Esc
idle
key F9
idle
screenshot julia.png
key F7
type walk
key Enter
idle
`;
const second = `key F8
type walk
key Enter
idle
screenshot loaded.png
key Esc
idle
screenshot cleared.png
key Alt-Q
expect-exit 0
`;

const problems = [];
const browser = await launch(o);
const { server, base } = await startServer(o);
try {
  fs.writeFileSync(path.join(work, 'first.play'), first);
  fs.writeFileSync(path.join(work, 'second.play'), second);
  const dir1 = path.join(work, 'native1'), dir = path.join(work, 'native2');
  const one = playNatively(o.play, path.join(work, 'first.play'), [], env, dir1);
  const saved = fs.readFileSync(path.join(dir1, 'walk.vec'));
  // The second session starts where the first saved its walk.
  const two = playNatively(o.play, path.join(work, 'second.play'), [], env, dir, { 'walk.vec': saved });
  if (one.code !== 0 || two.code !== 0 || one.stderr || two.stderr)
    throw new Error(`quorvane-play failed: ${one.stderr}${two.stderr}`);
  const nativePicture = (file) => pngPixels(fs.readFileSync(file));

  const context = await browser.newContext({ viewport: { width: 1000, height: 760 } });
  const page = await context.newPage();
  await page.goto(base + '/?board=vga');
  await waitIdle(page);

  // The client point at the middle of a picture pixel, wherever the canvas sits and however
  // large it is drawn.
  const at = async (x, y) => {
    const r = await page.evaluate(() => {
      const rect = document.getElementById('screen').getBoundingClientRect();
      const size = window.quorvane.pictureSize();
      return { left: rect.left, top: rect.top, width: rect.width, height: rect.height,
               pw: size.width, ph: size.height };
    });
    return [r.left + ((x + 0.5) * r.width) / r.pw, r.top + ((y + 0.5) * r.height) / r.ph];
  };
  const compare = async (what, file) => {
    await waitIdle(page);
    const shown = await page.evaluate(() => window.quorvane.picture());
    const mine = { width: shown.width, height: shown.height,
                   rgb: rgbOf(Buffer.from(shown.rgba, 'base64'), 4) };
    const d = pictureDifference(mine, nativePicture(file));
    if (!d) return;
    // The page's picture beside quorvane-play's, to look at.
    const shot = path.join(work, 'page-' + path.basename(file, '.png') + '.ppm');
    fs.writeFileSync(shot, Buffer.concat([Buffer.from(`P6\n${mine.width} ${mine.height}\n255\n`), mine.rgb]));
    problems.push(`${what}: ${d} (the page's picture: ${shot})`);
  };
  const pause = (ms) => new Promise((r) => setTimeout(r, ms));

  await page.mouse.dblclick(...(await at(200, 228)));
  await compare('the double click', path.join(dir1, 'pick.png'));
  // Single clicks further apart than the program's double-click time (6 ticks).
  await page.mouse.click(...(await at(300, 100)));
  await pause(500);
  await page.mouse.click(...(await at(320, 110)));
  await pause(500);
  await page.mouse.dblclick(...(await at(330, 100)));
  await compare('the vector chain', path.join(dir1, 'chain.png'));
  await page.keyboard.press('F1');
  await compare('F1', path.join(dir1, 'help.png'));
  await page.keyboard.press('Escape');
  await waitIdle(page);
  await page.keyboard.press('F9');
  await compare('F9', path.join(dir1, 'julia.png'));
  await page.keyboard.press('F7');
  await page.keyboard.type('walk');
  await page.keyboard.press('Enter');
  await waitIdle(page);
  // The saved files reach IndexedDB soon after the save.
  await until(page, () => document.getElementById('saved').value === 'walk.vec', null, 10000,
              'walk.vec among the saved files');
  if (!(await pageFile(page, '/files/walk.vec')).equals(saved))
    problems.push('walk.vec saved in the page differs from quorvane-play\'s');

  await page.reload();
  await waitIdle(page);
  await page.keyboard.press('F8');
  await page.keyboard.type('walk');
  await page.keyboard.press('Enter');
  await compare('F8 after the reload', path.join(dir, 'loaded.png'));
  await page.keyboard.press('Escape');
  await compare('Esc', path.join(dir, 'cleared.png'));
  await page.keyboard.press('Alt+KeyQ');
  await until(page, () => !document.getElementById('ended').hidden, null, 20000, 'the end after Alt-Q');
  const code = await page.evaluate(() => window.quorvane.state.exitCode);
  if (code !== 0) problems.push(`exit code ${code} after Alt-Q`);
} finally {
  await browser.close();
  server.close();
}

// The program waits for input and the page shows its latest picture, after every event sent.
async function waitIdle(page) {
  await until(page, () => {
    const s = window.quorvane.state;
    return s.running && s.idle && s.idleMark === s.eventsQueued;
  }, null, 60000, 'the program to wait for input');
}

if (problems.length) {
  console.log(problems.join('\n'));
  process.exit(1);
}
console.log('live session: every picture and the saved walk as quorvane-play has them');
