// The page around the module (quorvane.js): starts a fresh module instance for every run,
// hands it the settings from the address and the settings bar, the canvas and the input
// events, keeps the saved files in the browser (IndexedDB) and runs play scripts.
//
// Address: ?board=et4000&kb=1024&args=/x&pace=at&vec=walks/spiral.vec (vec may repeat;
// mouse=none: a PC without a mouse driver);
// ?script=NAME.play runs a play script (with &keep=1 its end types no Alt-Q, with &bare=1 the
// page shows only the canvas at 1x), then sets the title to "quorvane: done" or
// "quorvane: failed: MESSAGE".
'use strict';

(function () {
  const FILES = '/files';      // the visitor's saved files, kept in IndexedDB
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
    startedAt: 0, endedAt: 0,
    yields: 0, yieldMs: 0,  // the turns the busy program gave the page, and their time  // performance.now() as the program starts and a script ends
  };
  let current = null;  // the live run: { module, page }
  window.quorvane = {
    state,
    readFile(path) {
      const bytes = current.module.FS.readFile(path);
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(text);
    },
    listFiles(dir) {
      return current.module.FS.readdir(dir).filter((n) => n !== '.' && n !== '..');
    },
    pictureSize() {
      const source = current && current.page.source;
      return source ? { width: source.width, height: source.height } : null;
    },
    // The picture as the canvas shows it at 1x: the presented RGB picture.
    picture() {
      const source = current && current.page.source;
      if (!source || !source.width) return null;
      const data = source.getContext('2d').getImageData(0, 0, source.width, source.height).data;
      let text = '';
      for (let i = 0; i < data.length; i += 0x8000)
        text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
      return { width: source.width, height: source.height, rgba: btoa(text) };
    },
  };

  // ---- input: events wait here until the program's next status check takes them ----
  let queue = [];
  let wakeIdle = null;
  function pushEvent(event) {
    if (!current || !state.running) return;
    queue.push(event);
    state.eventsQueued++;
    if (wakeIdle) wakeIdle();
  }
  const EVENT = { Pointer: 1, Button: 2, Key: 3, Word: 4, Modifiers: 5, Resize: 6 };
  const MOD = { SHIFT_LEFT: 1, SHIFT_RIGHT: 2, CTRL: 4, ALT: 8, ALT_LEFT: 16, NUM_LOCK: 32,
                CAPS_LOCK: 64, SCROLL_LOCK: 128, CTRL_LEFT: 256, REPEAT: 512 };
  const held = new Set();  // modifier keys down, by code
  function mods(e) {
    let m = 0;
    if (held.has('ShiftLeft')) m |= MOD.SHIFT_LEFT;
    if (held.has('ShiftRight')) m |= MOD.SHIFT_RIGHT;
    if (e.shiftKey && !(m & (MOD.SHIFT_LEFT | MOD.SHIFT_RIGHT))) m |= MOD.SHIFT_LEFT;
    if (e.ctrlKey) m |= MOD.CTRL;
    if (held.has('ControlLeft')) m |= MOD.CTRL_LEFT;
    if (e.altKey) m |= MOD.ALT;
    if (held.has('AltLeft') || (e.altKey && !held.has('AltRight'))) m |= MOD.ALT_LEFT;
    if (e.getModifierState && e.getModifierState('NumLock')) m |= MOD.NUM_LOCK;
    if (e.getModifierState && e.getModifierState('CapsLock')) m |= MOD.CAPS_LOCK;
    if (e.getModifierState && e.getModifierState('ScrollLock')) m |= MOD.SCROLL_LOCK;
    if (e.repeat) m |= MOD.REPEAT;
    return m;
  }
  // Keys the page keeps from the browser: the program's keys that the browser would take.
  function keepFromBrowser(e) {
    if (/^F([1-9]|1[0-2])$/.test(e.code)) return true;
    if (['Tab', 'Backspace', 'Escape', 'Enter', 'Space', 'ArrowUp', 'ArrowDown', 'ArrowLeft',
         'ArrowRight', 'Home', 'End', 'PageUp', 'PageDown', 'Insert', 'Delete'].includes(e.code))
      return true;
    if (e.code.startsWith('Numpad')) return true;
    if ((e.ctrlKey || e.altKey) && e.code.startsWith('Key')) return true;
    return e.key.length === 1;
  }
  function onKey(e, down) {
    if (e.target instanceof HTMLInputElement || e.target instanceof HTMLSelectElement) return;
    if (!state.running) return;
    if (down) held.add(e.code); else held.delete(e.code);
    const character = e.key.length === 1 ? e.key.charCodeAt(0) : 0;
    pushEvent({ type: EVENT.Key, down: down ? 1 : 0, mods: mods(e), character, code: e.code });
    if (keepFromBrowser(e)) e.preventDefault();
  }
  document.addEventListener('keydown', (e) => onKey(e, true));
  document.addEventListener('keyup', (e) => onKey(e, false));
  window.addEventListener('blur', () => held.clear());
  function areaPoint(e) {
    const r = area.getBoundingClientRect();
    return { x: Math.floor(e.clientX - r.left), y: Math.floor(e.clientY - r.top) };
  }
  area.addEventListener('pointermove', (e) => {
    const p = areaPoint(e);
    pushEvent({ type: EVENT.Pointer, x: p.x, y: p.y });
  });
  for (const [name, down] of [['pointerdown', 1], ['pointerup', 0]]) {
    area.addEventListener(name, (e) => {
      if (e.target !== canvas) return;
      const p = areaPoint(e);
      if (down) canvas.focus();
      pushEvent({ type: EVENT.Button, x: p.x, y: p.y, button: e.button, down });
      e.preventDefault();
    });
  }
  area.addEventListener('contextmenu', (e) => e.preventDefault());
  window.addEventListener('resize', () => pushEvent({ type: EVENT.Resize }));
  $('ctrl-t').addEventListener('click', () => {
    pushEvent({ type: EVENT.Word, word: 0x1414 });
    canvas.focus();
  });

  // ---- the module's page object (web_library.js calls these) ----
  function makePage(module) {
    const channel = new MessageChannel();
    let turn = null;
    let yieldAt = 0;
    channel.port1.onmessage = () => {
      state.yieldMs += performance.now() - yieldAt;
      const t = turn;
      turn = null;
      if (t && !page.dead) t();
    };
    const source = document.createElement('canvas');
    const scaled = document.createElement('canvas');
    let image = null;
    const page = {
      dead: false,
      source,
      yieldTurn(wakeUp) {
        turn = wakeUp;
        state.yields++;
        yieldAt = performance.now();
        channel.port2.postMessage(0);
      },
      idleWait(ms, wakeUp) {
        if (queue.length) { page.yieldTurn(wakeUp); return; }
        const done = () => {
          clearTimeout(timer);
          wakeIdle = null;
          if (!page.dead) wakeUp();
        };
        const timer = setTimeout(done, ms);
        wakeIdle = done;
      },
      areaWidth() { return bare ? 0 : area.clientWidth; },
      areaHeight() { return bare ? 0 : area.clientHeight; },
      present(heap, rgb, width, height, first, end, left, top, viewWidth, viewHeight) {
        if (page.dead) return;
        if (source.width !== width || source.height !== height) {
          source.width = width;
          source.height = height;
          image = new ImageData(width, height);
        }
        const pixels = image.data;
        let at = rgb + first * width * 4;
        for (let i = first * width * 4, stop = end * width * 4; i < stop; i += 4, at += 4) {
          pixels[i] = heap[at + 2];
          pixels[i + 1] = heap[at + 1];
          pixels[i + 2] = heap[at];
          pixels[i + 3] = 255;
        }
        source.getContext('2d').putImageData(image, 0, 0, 0, first, width, end - first);
        drawSharp(source, scaled, first, end, left, top, viewWidth, viewHeight);
      },
      nextEvent(heap32, heapu8, at) {
        const event = queue.shift();
        if (!event) return 0;
        state.eventsTaken++;
        const fields = ['type', 'x', 'y', 'button', 'down', 'mods', 'character', 'word'];
        fields.forEach((name, i) => { heap32[(at >> 2) + i] = event[name] | 0; });
        const code = event.code || '';
        const codeAt = at + fields.length * 4;
        for (let i = 0; i < 31; i++) heapu8[codeAt + i] = i < code.length ? code.charCodeAt(i) : 0;
        heapu8[codeAt + 31] = 0;
        return 1;
      },
      encodePng(heap, rgb, width, height) {
        const c = pictureCanvas(heap, rgb, width, height);
        const url = c.toDataURL('image/png');
        const text = atob(url.slice(url.indexOf(',') + 1));
        const bytes = new Uint8Array(text.length);
        for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
        return bytes;
      },
      downloadPng(heap, rgb, width, height) {
        const c = pictureCanvas(heap, rgb, width, height);
        c.toBlob((blob) => {
          const n = (Number(localStorage.getItem('quorvane.pictures')) || 0) + 1;
          localStorage.setItem('quorvane.pictures', String(n));
          download(blob, 'quorvane-' + String(n).padStart(4, '0') + '.png');
        }, 'image/png');
      },
      programIdle(idle) {
        state.idle = !!idle;
        if (idle && queue.length === 0) state.idleMark = state.eventsTaken;
      },
      scriptEnded(code) { finishScript(code); },
      programEnded(code) {
        // A last line without a line end still waits in the terminal's buffer.
        for (const fd of [1, 2]) {
          const stream = module.FS.getStream(fd);
          if (stream && stream.tty) stream.tty.ops.flush(stream.tty);
        }
        programEnded(page, code);
      },
    };
    return page;
  }

  // An RGB picture in the module's memory (0x00RRGGBB words) on a canvas of its own size.
  function pictureCanvas(heap, rgb, width, height) {
    const c = document.createElement('canvas');
    c.width = width;
    c.height = height;
    const image = new ImageData(width, height);
    const pixels = image.data;
    for (let i = 0, at = rgb; i < width * height * 4; i += 4, at += 4) {
      pixels[i] = heap[at + 2];
      pixels[i + 1] = heap[at + 1];
      pixels[i + 2] = heap[at];
      pixels[i + 3] = 255;
    }
    c.getContext('2d').putImageData(image, 0, 0);
    return c;
  }

  // Sharp-bilinear, as the window draws it: each picture pixel becomes a block of whole
  // device pixels, then a smooth step to the exact size. Only the rows first..end are drawn
  // anew, with the smooth step's reach of one block around them.
  function drawSharp(source, scaled, first, end, left, top, viewWidth, viewHeight) {
    const ratio = window.devicePixelRatio || 1;
    const backWidth = Math.round(viewWidth * ratio), backHeight = Math.round(viewHeight * ratio);
    const full = canvas.width !== backWidth || canvas.height !== backHeight;
    if (full) {
      canvas.width = backWidth;
      canvas.height = backHeight;
      canvas.style.width = viewWidth + 'px';
      canvas.style.height = viewHeight + 'px';
    }
    canvas.style.left = left + 'px';
    canvas.style.top = top + 'px';
    const w = source.width, h = source.height;
    const px = Math.max(1, Math.floor(backWidth / w)), py = Math.max(1, Math.floor(backHeight / h));
    const ctx = canvas.getContext('2d');
    if (px * w === backWidth && py * h === backHeight) {
      ctx.imageSmoothingEnabled = false;
      ctx.drawImage(source, 0, first, w, end - first, 0, first * py, backWidth, (end - first) * py);
      return;
    }
    if (scaled.width !== px * w || scaled.height !== py * h) {
      scaled.width = px * w;
      scaled.height = py * h;
      first = 0;
      end = h;
    }
    const sctx = scaled.getContext('2d');
    sctx.imageSmoothingEnabled = false;
    sctx.drawImage(source, 0, first, w, end - first, 0, first * py, px * w, (end - first) * py);
    const yScale = backHeight / h;
    const y0 = Math.max(0, Math.floor((first - 1) * yScale));
    const y1 = Math.min(backHeight, Math.ceil((end + 1) * yScale));
    ctx.save();
    ctx.beginPath();
    ctx.rect(0, y0, backWidth, y1 - y0);
    ctx.clip();
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'low';
    ctx.drawImage(scaled, 0, 0, backWidth, backHeight);
    ctx.restore();
  }

  function download(blob, name) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  // ---- files: the saved folder follows IndexedDB; a change is written back soon after ----
  let syncTimer = null;
  function watchFiles(module) {
    const FS = module.FS;
    const touches = (path) => typeof path === 'string' && path.startsWith(FILES + '/');
    const close = FS.close, rename = FS.rename, unlink = FS.unlink;
    FS.close = function (stream) {
      const result = close.apply(this, arguments);
      if (stream && touches(stream.path)) saveSoon(module);
      return result;
    };
    FS.rename = function (from, to) {
      const result = rename.apply(this, arguments);
      if (touches(FS.lookupPath(to).path)) saveSoon(module);
      return result;
    };
    FS.unlink = function (path) {
      const result = unlink.apply(this, arguments);
      saveSoon(module);
      return result;
    };
  }
  function saveSoon(module) {
    clearTimeout(syncTimer);
    syncTimer = setTimeout(() => module.FS.syncfs(false, (error) => {
      if (error) showMessage('The saved files could not be written to this browser\'s storage.');
      listSaved();
    }), 50);
  }
  function listSaved() {
    const select = $('saved');
    const chosen = select.value;
    select.textContent = '';
    $('download').disabled = true;
    if (!current || scriptName !== null) return;
    const names = current.module.FS.readdir(FILES)
      .filter((n) => /\.(vec|img)$/i.test(n)).sort();
    for (const name of names) select.add(new Option(name, name));
    if (names.includes(chosen)) select.value = chosen;
    $('download').disabled = names.length === 0;
  }
  $('download').addEventListener('click', () => {
    const name = $('saved').value;
    if (!name || !current) return;
    const bytes = current.module.FS.readFile(FILES + '/' + name);
    download(new Blob([bytes], { type: 'application/octet-stream' }), name);
  });
  $('upload').addEventListener('change', async (e) => {
    const file = e.target.files[0];
    e.target.value = '';
    if (!file || !current) return;
    const name = file.name.replace(/[^A-Za-z0-9._-]/g, '_');
    current.module.FS.writeFile(FILES + '/' + name, new Uint8Array(await file.arrayBuffer()));
    saveSoon(current.module);
    showMessage('Uploaded ' + name + ': F8 loads it by its name without .vec.');
  });

  function showMessage(text) {
    const p = $('message');
    p.textContent = text;
    p.hidden = !text;
  }

  // ---- settings: from the address, shown and changed in the bar ----
  const settings = {
    board: params.get('board') || '',
    kb: params.get('kb') || '',
    args: params.get('args') || '',
    pace: params.get('pace') || '',
    mouse: params.get('mouse') || '',
    vec: params.getAll('vec'),
  };
  let boards = null;  // [{ name, kb: [sizes], default }]
  function fillBar() {
    const board = $('board');
    if (!board.options.length) {
      for (const b of boards) board.add(new Option(b.name, b.name));
      board.addEventListener('change', () => fillSizes(''));
    }
    board.value = settings.board.toLowerCase() || boards[boards.length - 1].name;
    if (!board.value) board.value = boards[0].name;
    fillSizes(settings.kb);
    $('args').value = settings.args;
    $('pace').value = settings.pace.toLowerCase() || 'max';
    if (!$('pace').value) $('pace').add(new Option(settings.pace, settings.pace, true, true));
  }
  function fillSizes(kb) {
    const b = boards.find((x) => x.name === $('board').value) || boards[0];
    const select = $('kb');
    select.textContent = '';
    for (const size of b.kb) select.add(new Option(String(size), String(size)));
    select.value = kb && b.kb.includes(Number(kb)) ? kb : String(b.default);
  }
  $('settings').addEventListener('submit', (e) => {
    e.preventDefault();
    settings.board = $('board').value;
    settings.kb = $('kb').value;
    settings.args = $('args').value.trim();
    settings.pace = $('pace').value;
    const p = new URLSearchParams();
    for (const name of ['board', 'kb', 'args', 'pace'])
      if (settings[name] && !(name === 'pace' && settings.pace === 'max')) p.set(name, settings[name]);
    for (const v of settings.vec) p.append('vec', v);
    history.replaceState(null, '', '?' + p.toString());
    start();
  });
  $('again').addEventListener('click', () => start());

  // ---- a run: a fresh module instance, so the program's records begin anew ----
  async function fetchInto(FS, url, path) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    const bytes = new Uint8Array(await response.arrayBuffer());
    FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
    FS.writeFile(path, bytes);
  }
  function sitePath(url) {
    return SITE + '/' + new URL(url, location.href).pathname.replace(/^\/+/, '');
  }

  async function start() {
    if (current) current.page.dead = true;
    if (wakeIdle) wakeIdle();
    queue = [];
    Object.assign(state, { running: false, idle: false, idleMark: -1, eventsTaken: 0,
                           eventsQueued: 0, exitCode: null, scriptDone: false, yields: 0,
                           yieldMs: 0 });
    state.errors.length = 0;
    state.output.length = 0;
    $('ended').hidden = true;
    showMessage('');
    const run = {};
    const module = await createQuorvane({
      canvas,
      print: (line) => { state.output.push(line); console.log(line); },
      printErr: (line) => { state.errors.push(line); console.error(line); },
      preRun: [(m) => {
        m.page = makePage(m);
        run.page = m.page;
        const env = m.ENV;
        if (settings.board) env.QUORVANE_BOARD = settings.board;
        if (settings.kb) env.QUORVANE_VIDEO_KB = settings.kb;
        if (settings.pace) env.QUORVANE_PACE = settings.pace;
        if (settings.mouse) env.QUORVANE_MOUSE = settings.mouse;
        m.FS.mkdir(SCRATCH);
        m.FS.mkdir(FILES);
        if (scriptName !== null) return;
        m.FS.mount(m.IDBFS || IDBFS_OF(m), {}, FILES);
      }],
    });
    run.module = module;
    current = run;
    const FS = module.FS;
    const args = [];
    try {
      if (scriptName === null) await new Promise((done) => FS.syncfs(true, (error) => {
        if (error) showMessage('This browser keeps no files for the page: saved files last until the page closes.');
        done();
      }));
      for (const v of settings.vec) await fetchInto(FS, v, sitePath(v));
      if (scriptName !== null) {
        const path = SCRATCH + '/' + scriptName.replace(/^.*\//, '');
        await fetchInto(FS, scriptName, path);
        args.push('--play', path);
        if (keep) args.push('--keep');
        args.push('--');
      }
    } catch (error) {
      failRun(String(error.message || error));
      return;
    }
    FS.chdir(scriptName !== null ? SCRATCH : FILES);
    if (scriptName === null) { watchFiles(module); listSaved(); }
    if (!boards) {
      boards = JSON.parse(module.ccall('quorvane_boards', 'string', [], []));
      fillBar();
    }
    if (settings.args) args.push(...settings.args.split(/\s+/).filter(Boolean));
    for (const v of settings.vec) args.push(sitePath(v));
    state.running = true;
    canvas.focus();
    state.startedAt = performance.now();
    try {
      module.callMain(args);
    } catch (error) {
      if (!(error && error.name === 'ExitStatus')) throw error;
    }
  }
  function IDBFS_OF(m) { return m.FS.filesystems.IDBFS; }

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
})();
