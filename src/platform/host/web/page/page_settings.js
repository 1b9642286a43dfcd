// The machine settings of a run: from the page's address, shown and changed in the settings
// bar. Start writes them back into the address, so a link gives the same run.
export class PageSettings {
  constructor(params, $, start) {
    this.$ = $;
    this.board = params.get('board') || '';
    this.kb = params.get('kb') || '';
    this.args = params.get('args') || '';
    this.pace = params.get('pace') || '';
    this.mouse = params.get('mouse') || '';
    this.vec = params.getAll('vec');
    this.boards = null;  // [{ name, kb: [sizes], default }], from the module
    $('settings').addEventListener('submit', (e) => {
      e.preventDefault();
      this.takeBar();
      start();
    });
  }

  // The module's environment for the settings that are set.
  environment(env) {
    if (this.board) env.QUORVANE_BOARD = this.board;
    if (this.kb) env.QUORVANE_VIDEO_KB = this.kb;
    if (this.pace) env.QUORVANE_PACE = this.pace;
    if (this.mouse) env.QUORVANE_MOUSE = this.mouse;
  }

  // The bar shows the boards the module knows, with the settings of this run.
  fillBar(boards) {
    const $ = this.$, board = $('board');
    this.boards = boards;
    if (!board.options.length) {
      for (const b of boards) board.add(new Option(b.name, b.name));
      board.addEventListener('change', () => this.fillSizes(''));
    }
    board.value = this.board.toLowerCase() || 'et4000';
    if (!board.value) board.value = boards[0].name;
    this.fillSizes(this.kb);
    $('args').value = this.args;
    $('pace').value = this.pace.toLowerCase() || 'max';
    if (!$('pace').value) $('pace').add(new Option(this.pace, this.pace, true, true));
  }

  fillSizes(kb) {
    const b = this.boards.find((x) => x.name === this.$('board').value) || this.boards[0];
    const select = this.$('kb');
    select.textContent = '';
    for (const size of b.kb) select.add(new Option(String(size), String(size)));
    select.value = kb && b.kb.includes(Number(kb)) ? kb : String(b.default);
  }

  takeBar() {
    const $ = this.$;
    this.board = $('board').value;
    this.kb = $('kb').value;
    this.args = $('args').value.trim();
    this.pace = $('pace').value;
    const p = new URLSearchParams();
    for (const name of ['board', 'kb', 'args', 'pace'])
      if (this[name] && !(name === 'pace' && this.pace === 'max')) p.set(name, this[name]);
    if (this.mouse) p.set('mouse', this.mouse);
    for (const v of this.vec) p.append('vec', v);
    history.replaceState(null, '', '?' + p.toString());
  }
}
