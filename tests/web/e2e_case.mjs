// One play script of tests/e2e in the page and through quorvane-play, with the settings and
// arguments tests/e2e/CMakeLists.txt gives it: the same exit code, output and files (dumps
// and saved files byte for byte, PNG pictures pixel for pixel).
//   node e2e_case.mjs --source DIR --web DIR --tools DIR --play QUORVANE_PLAY --work DIR --case NAME
import fs from 'node:fs';
import path from 'node:path';
import { options, launch, startServer, until, pageFile, pngPixels, pictureDifference,
         playNatively } from './browser_lib.mjs';

const o = options(process.argv.slice(2));
const e2e = path.join(o.source, 'tests/e2e');

// The case's line in tests/e2e/CMakeLists.txt: its ARGS and ENV (over QUORVANE_BOARD=vga).
function caseOf(name) {
  const text = fs.readFileSync(path.join(e2e, 'CMakeLists.txt'), 'utf8');
  for (const m of text.matchAll(/^quorvane_e2e\(([^)]*)\)/gm)) {
    const words = m[1].split(/\s+/).filter(Boolean)
      .map((w) => w.replaceAll('${CMAKE_CURRENT_SOURCE_DIR}', e2e));
    if (path.basename(words[0], '.play') !== name) continue;
    const found = { script: words[0], args: [], env: { QUORVANE_BOARD: 'vga' } };
    let list = null;
    for (const w of words.slice(1)) {
      if (w === 'ARGS') list = 'args';
      else if (w === 'ENV') list = 'env';
      else if (list === 'args') found.args.push(w);
      else { const at = w.indexOf('='); found.env[w.slice(0, at)] = w.slice(at + 1); }
    }
    return found;
  }
  throw new Error(`no case ${name} in tests/e2e/CMakeLists.txt`);
}

// The page's address for the case: files from tests/e2e are fetched from the site.
function addressOf(c) {
  const p = new URLSearchParams({ script: '/e2e/' + c.script, bare: '1' });
  const names = { QUORVANE_BOARD: 'board', QUORVANE_VIDEO_KB: 'kb', QUORVANE_MOUSE: 'mouse' };
  for (const [k, v] of Object.entries(c.env)) {
    if (!names[k]) throw new Error(`the page has no setting for ${k}`);
    p.set(names[k], v);
  }
  const args = [];
  for (const a of c.args) {
    if (a.startsWith(e2e + '/')) p.append('vec', '/e2e/' + a.slice(e2e.length + 1));
    else args.push(a);
  }
  if (args.length) p.set('args', args.join(' '));
  return '/?' + p.toString();
}

const name = o.case;
const c = caseOf(name);
const browser = await launch(o);
const { server, base } = await startServer(o);
const problems = [];
try {
  const native = playNatively(o.play, path.join(e2e, c.script), c.args, c.env, path.join(o.work, name));
  const page = await browser.newPage();
  await page.goto(base + addressOf(c));
  const title = await until(page, () => document.title.startsWith('quorvane: ') && document.title,
                            null, 180000, 'the script to end');
  const run = await page.evaluate(() => ({ ...window.quorvane.state,
                                            files: window.quorvane.listFiles('/scratch') }));
  const nativeFailed = native.stderr.length > 0;
  if (nativeFailed !== (title !== 'quorvane: done'))
    problems.push(`page: "${title}"; natively the run ${nativeFailed ? 'reported: ' + native.stderr : 'passed'}`);
  if (run.exitCode !== native.code) problems.push(`exit code ${run.exitCode} in the page, ${native.code} natively`);
  const output = run.output.join('\n').trimEnd();
  if (output !== native.stdout.trimEnd())
    problems.push(`output in the page:\n${output}\nnatively:\n${native.stdout}`);
  const wrote = native.files;
  const pageWrote = run.files.filter((f) => f !== path.basename(c.script)).sort();
  if (wrote.join() !== pageWrote.join())
    problems.push(`files in the page: ${pageWrote.join(' ')}; natively: ${wrote.join(' ')}`);
  for (const file of wrote.filter((f) => pageWrote.includes(f))) {
    const mine = await pageFile(page, '/scratch/' + file);
    const theirs = fs.readFileSync(path.join(o.work, name, file));
    if (file.endsWith('.png')) {
      const d = pictureDifference(pngPixels(mine), pngPixels(theirs));
      if (d) problems.push(`${file}: ${d}`);
    } else if (!mine.equals(theirs)) {
      problems.push(`${file} differs from quorvane-play's`);
    }
  }
  console.log(`${name}: ${title}, exit code ${run.exitCode}, ${wrote.length} files compared`);
} finally {
  await browser.close();
  server.close();
}
if (problems.length) {
  console.log(problems.join('\n'));
  process.exit(1);
}
