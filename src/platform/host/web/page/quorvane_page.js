// The page around the module (quorvane.js): starts a fresh module instance for every run,
// hands it the settings from the address and the settings bar, the canvas and the input
// events, keeps the saved files in the browser (IndexedDB) and runs play scripts.
//
// Address: ?board=et4000&kb=1024&args=/x&pace=at&vec=walks/spiral.vec (vec may repeat;
// mouse=none: a PC without a mouse driver);
// ?script=NAME.play runs a play script (with &keep=1 its end types no Alt-Q, with &bare=1 the
// page shows only the canvas at 1x), then sets the title to "quorvane: done" or
// "quorvane: failed: MESSAGE".
import { PageCanvas, encodePng, downloadPng } from './page_canvas.js';
import { SavedFiles, FILES } from './page_files.js';
import { PageInput } from './page_input.js';
import { PageSettings } from './page_settings.js';

const SCRATCH = '/scratch';  // a script's folder, gone with its module
const SITE = '/site';        // files fetched from the site (vec=)
const params = new URLSearchParams(location.search);
const scriptName = params.get('script');
const bare = scriptName !== null && params.get('bare') === '1';
const keep = params.get('keep') === '1';
const $ = (id) => document.getElementById(id);
const canvas = $('screen');
const area = $('area');
if (bare) document.body.classList.add('bare');

// What a test (or a curious visitor) can see of the run.
const state = {
  running: false, idle: false, idleMark: -1, eventsTaken: 0, eventsQueued: 0,
  exitCode: null, scriptDone: false, errors: [], output: [],
  startedAt: 0, endedAt: 0,  // performance.now() as the program starts and a script ends
  yields: 0, yieldMs: 0,     // the turns the busy program gave the page, and their time
};
let current = null;  // the live run: { module, page, view }
const input = new PageInput(area, canvas, state, () => state.running);
const settings = new PageSettings(params, $, () => start());
const files = new SavedFiles($('saved'), $('download'), $('upload'),
                             () => (current && scriptName === null ? current.module : null),
                             showMessage);
$('ctrl-t').addEventListener('click', () => {
  input.typeCtrlT();
  canvas.focus();
});
$('again').addEventListener('click', () => start());

const base64 = (bytes) => {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000)
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(text);
};
window.quorvane = {
  state,
  readFile: (path) => base64(current.module.FS.readFile(path)),
  listFiles: (dir) => current.module.FS.readdir(dir).filter((n) => n !== '.' && n !== '..'),
  pictureSize() {
    const source = current && current.view.source;
    return source ? { width: source.width, height: source.height } : null;
  },
  // The presented picture, one pixel a pixel, as RGBA.
  picture() {
    const source = current && current.view.source;
    if (!source || !source.width) return null;
    const data = source.getContext('2d').getImageData(0, 0, source.width, source.height).data;
    return { width: source.width, height: source.height, rgba: base64(data) };
  },
};

// The turns the program gives the page: a message on a channel comes back without the
// clamping that nested timers get; an idle wait ends with input or its time.
function turns(page) {
  const channel = new MessageChannel();
  let turn = null, yieldAt = 0;
  channel.port1.onmessage = () => {
    state.yieldMs += performance.now() - yieldAt;
    const t = turn;
    turn = null;
    if (t && !page.dead) t();
  };
  const yieldTurn = (wakeUp) => {
    turn = wakeUp;
    state.yields++;
    yieldAt = performance.now();
    channel.port2.postMessage(0);
  };
  const idleWait = (ms, wakeUp) => {
    if (input.pending) { yieldTurn(wakeUp); return; }
    const done = () => {
      clearTimeout(timer);
      input.waiter = null;
      if (!page.dead) wakeUp();
    };
    const timer = setTimeout(done, ms);
    input.waiter = done;
  };
  return { yieldTurn, idleWait };
}

// The module's page object: what web_library.js calls.
function makePage(module, view) {
  const page = { dead: false };
  Object.assign(page, turns(page), {
    areaWidth: () => (bare ? 0 : area.clientWidth),
    areaHeight: () => (bare ? 0 : area.clientHeight),
    present(...picture) { if (!page.dead) view.present(...picture); },
    nextEvent: (heap32, heapu8, at) => input.take(heap32, heapu8, at),
    encodePng,
    downloadPng,
    programIdle(idle) {
      state.idle = !!idle;
      if (idle && input.pending === 0) state.idleMark = state.eventsTaken;
    },
    scriptEnded: (code) => finishScript(code),
    programEnded(code) {
      // A last line without a line end still waits in the terminal's buffer.
      for (const fd of [1, 2]) {
        const stream = module.FS.getStream(fd);
        if (stream && stream.tty) stream.tty.ops.flush(stream.tty);
      }
      programEnded(page, code);
    },
  });
  return page;
}

function showMessage(text) {
  const p = $('message');
  p.textContent = text;
  p.hidden = !text;
}

async function fetchInto(FS, url, path) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
  const bytes = new Uint8Array(await response.arrayBuffer());
  FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
  FS.writeFile(path, bytes);
}
const sitePath = (url) => SITE + '/' + new URL(url, location.href).pathname.replace(/^\/+/, '');

// A fresh module instance, so the program's records begin anew; the one before is left
// waiting for a turn that never comes.
async function newModule() {
  const run = { view: new PageCanvas(canvas) };
  run.module = await createQuorvane({
    canvas,
    print: (line) => { state.output.push(line); console.log(line); },
    printErr: (line) => { state.errors.push(line); console.error(line); },
    preRun: [(m) => {
      m.page = run.page = makePage(m, run.view);
      settings.environment(m.ENV);
      m.FS.mkdir(SCRATCH);
      m.FS.mkdir(FILES);
      if (scriptName === null) SavedFiles.mount(m);
    }],
  });
  return run;
}

// The files the run needs and the program's command line.
async function prepare(FS) {
  const args = [];
  if (scriptName === null) await files.load(current.module);
  for (const v of settings.vec) await fetchInto(FS, v, sitePath(v));
  if (scriptName !== null) {
    const path = SCRATCH + '/' + scriptName.replace(/^.*\//, '');
    await fetchInto(FS, scriptName, path);
    args.push('--play', path);
    if (keep) args.push('--keep');
    args.push('--');
  }
  if (settings.args) args.push(...settings.args.split(/\s+/).filter(Boolean));
  for (const v of settings.vec) args.push(sitePath(v));
  return args;
}

async function start() {
  if (current) current.page.dead = true;
  input.clear();
  Object.assign(state, { running: false, idle: false, idleMark: -1, eventsTaken: 0,
                         eventsQueued: 0, exitCode: null, scriptDone: false, yields: 0,
                         yieldMs: 0 });
  state.errors.length = 0;
  state.output.length = 0;
  $('ended').hidden = true;
  showMessage('');
  current = await newModule();
  const module = current.module, FS = module.FS;
  let args;
  try {
    args = await prepare(FS);
  } catch (error) {
    failRun(String(error.message || error));
    return;
  }
  FS.chdir(scriptName !== null ? SCRATCH : FILES);
  if (scriptName === null) files.watch(module);
  if (!settings.boards) settings.fillBar(JSON.parse(module.ccall('quorvane_boards', 'string', [], [])));
  state.running = true;
  canvas.focus();
  state.startedAt = performance.now();
  try {
    module.callMain(args);
  } catch (error) {
    if (!(error && error.name === 'ExitStatus')) throw error;
  }
}

function failRun(message) {
  state.errors.push(message);
  finishScript(2);
  if (scriptName === null) programEnded(current.page, 2);
}

function finishScript(code) {
  if (scriptName === null || state.scriptDone) return;
  state.scriptDone = true;
  state.endedAt = performance.now();
  if (code >= 0) state.exitCode = code;
  document.title = state.errors.length ? 'quorvane: failed: ' + state.errors[0] : 'quorvane: done';
}

function programEnded(page, code) {
  if (page.dead) return;
  state.running = false;
  state.exitCode = code;
  if (scriptName !== null) return;
  $('ended-text').textContent = 'Quorvane has ended' + (code ? ' (exit code ' + code + ').' : '.');
  $('ended').hidden = false;
  $('again').focus();
}

start();
