// The page's input for the program: pointer, buttons and keys over the page, held in order
// until the program's next status check takes them (web_page.h's PageEvent records).
const EVENT = { Pointer: 1, Button: 2, Key: 3, Word: 4, Modifiers: 5, Resize: 6 };
const MOD = { SHIFT_LEFT: 1, SHIFT_RIGHT: 2, CTRL: 4, ALT: 8, ALT_LEFT: 16, NUM_LOCK: 32,
              CAPS_LOCK: 64, SCROLL_LOCK: 128, CTRL_LEFT: 256, REPEAT: 512 };
const FIELDS = ['type', 'x', 'y', 'button', 'down', 'mods', 'character', 'word'];
const CODE_BYTES = 32;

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

export class PageInput {
  // accepting(): whether a program runs to take input; state counts what was queued and taken.
  constructor(area, canvas, state, accepting) {
    this.area = area;
    this.canvas = canvas;
    this.state = state;
    this.accepting = accepting;
    this.queue = [];
    this.held = new Set();  // keys down, by code, for the left and right modifiers
    this.waiter = null;     // wakes an idle program when input comes
    this.listen();
  }

  push(event) {
    if (!this.accepting()) return;
    this.queue.push(event);
    this.state.eventsQueued++;
    if (this.waiter) this.waiter();
  }
  get pending() { return this.queue.length; }
  clear() {
    this.queue = [];
    if (this.waiter) this.waiter();
  }
  // Ctrl-T, which the browser keeps for a new tab, from the page's button.
  typeCtrlT() { this.push({ type: EVENT.Word, word: 0x1414 }); }

  // The next event into the module's record at `at`; 0 when there is none.
  take(heap32, heapu8, at) {
    const event = this.queue.shift();
    if (!event) return 0;
    this.state.eventsTaken++;
    FIELDS.forEach((name, i) => { heap32[(at >> 2) + i] = event[name] | 0; });
    const code = event.code || '', codeAt = at + FIELDS.length * 4;
    for (let i = 0; i < CODE_BYTES; i++)
      heapu8[codeAt + i] = i < Math.min(code.length, CODE_BYTES - 1) ? code.charCodeAt(i) : 0;
    return 1;
  }

  mods(e) {
    const held = this.held;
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

  onKey(e, down) {
    if (e.target instanceof HTMLInputElement || e.target instanceof HTMLSelectElement) return;
    if (!this.accepting()) return;
    if (down) this.held.add(e.code); else this.held.delete(e.code);
    const character = e.key.length === 1 ? e.key.charCodeAt(0) : 0;
    this.push({ type: EVENT.Key, down: down ? 1 : 0, mods: this.mods(e), character, code: e.code });
    if (keepFromBrowser(e)) e.preventDefault();
  }

  // A point of the page's area, where the picture is laid out, in CSS pixels.
  areaPoint(e) {
    const r = this.area.getBoundingClientRect();
    return { x: Math.floor(e.clientX - r.left), y: Math.floor(e.clientY - r.top) };
  }

  listen() {
    const { area, canvas } = this;
    document.addEventListener('keydown', (e) => this.onKey(e, true));
    document.addEventListener('keyup', (e) => this.onKey(e, false));
    window.addEventListener('blur', () => this.held.clear());
    area.addEventListener('pointermove', (e) => {
      const p = this.areaPoint(e);
      this.push({ type: EVENT.Pointer, x: p.x, y: p.y });
    });
    for (const [name, down] of [['pointerdown', 1], ['pointerup', 0]]) {
      area.addEventListener(name, (e) => {
        if (e.target !== canvas) return;
        const p = this.areaPoint(e);
        if (down) canvas.focus();
        this.push({ type: EVENT.Button, x: p.x, y: p.y, button: e.button, down });
        e.preventDefault();
      });
    }
    area.addEventListener('contextmenu', (e) => e.preventDefault());
    window.addEventListener('resize', () => this.push({ type: EVENT.Resize }));
  }
}
