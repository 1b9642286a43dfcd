// The visitor's saved folder (F7, F8, F10): the module's folder FILES lives in IndexedDB; a file
// the program closes, renames or removes there is written back soon after. The bar lists the
// folder's files for download and takes a .vec upload into it.
import { download } from './page_canvas.js';

export const FILES = '/files';

export class SavedFiles {
  // module(): the current run's module, or null; tell(text): a line for the visitor.
  constructor(select, downloadButton, uploadInput, module, tell) {
    this.select = select;
    this.downloadButton = downloadButton;
    this.module = module;
    this.tell = tell;
    this.timer = null;
    downloadButton.addEventListener('click', () => this.download());
    uploadInput.addEventListener('change', (e) => this.upload(e));
  }

  // Mounts the folder and reads it in from IndexedDB before the program starts.
  static mount(m) {
    m.FS.mount(m.FS.filesystems.IDBFS, {}, FILES);
  }
  load(m) {
    return new Promise((done) => m.FS.syncfs(true, (error) => {
      if (error) this.tell('This browser keeps no files for the page: saved files last until the page closes.');
      done();
    }));
  }

  watch(m) {
    const FS = m.FS;
    const inside = (path) => typeof path === 'string' && path.startsWith(FILES + '/');
    const close = FS.close, rename = FS.rename, unlink = FS.unlink;
    const files = this;
    FS.close = function (stream) {
      const result = close.apply(this, arguments);
      if (stream && inside(stream.path)) files.saveSoon(m);
      return result;
    };
    FS.rename = function (from, to) {
      const result = rename.apply(this, arguments);
      if (inside(FS.lookupPath(to).path)) files.saveSoon(m);
      return result;
    };
    FS.unlink = function () {
      const result = unlink.apply(this, arguments);
      files.saveSoon(m);
      return result;
    };
    this.list();
  }

  saveSoon(m) {
    clearTimeout(this.timer);
    this.timer = setTimeout(() => m.FS.syncfs(false, (error) => {
      if (error) this.tell('The saved files could not be written to this browser\'s storage.');
      this.list();
    }), 50);
  }

  list() {
    const select = this.select, chosen = select.value, m = this.module();
    select.textContent = '';
    this.downloadButton.disabled = true;
    if (!m) return;
    const names = m.FS.readdir(FILES).filter((n) => /\.(vec|img)$/i.test(n)).sort();
    for (const name of names) select.add(new Option(name, name));
    if (names.includes(chosen)) select.value = chosen;
    this.downloadButton.disabled = names.length === 0;
  }

  download() {
    const name = this.select.value, m = this.module();
    if (!name || !m) return;
    download(new Blob([m.FS.readFile(FILES + '/' + name)], { type: 'application/octet-stream' }), name);
  }

  async upload(e) {
    const file = e.target.files[0], m = this.module();
    e.target.value = '';
    if (!file || !m) return;
    const name = file.name.replace(/[^A-Za-z0-9._-]/g, '_');
    m.FS.writeFile(FILES + '/' + name, new Uint8Array(await file.arrayBuffer()));
    this.saveSoon(m);
    this.tell('Uploaded ' + name + ': F8 loads it by its name without .vec.');
  }
}
