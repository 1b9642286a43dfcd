// The page's side of the web host's calls (web_page.h). Each module instance has its page
// object in Module.page (the page's quorvane_page.js sets it before the program starts).
mergeInto(LibraryManager.library, {
  // Gives the page one turn of its event loop: a message on a channel comes back without
  // the clamping that nested timers get.
  quorvane_yield: function() {
    return Asyncify.handleSleep(function(wakeUp) {
      Module.page.yieldTurn(wakeUp);
    });
  },

  // Sleeps until the page has input for the program or ms milliseconds have passed.
  quorvane_idle_wait: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      Module.page.idleWait(ms, wakeUp);
    });
  },

  // Rows first..end (exclusive) of an RGB picture (0x00RRGGBB words) onto the page's canvas.
  // The view is where the picture sits in the page's area, and how large.
  quorvane_present: function(rgb, width, height, first, end, left, top, viewWidth, viewHeight) {
    Module.page.present(HEAPU8, rgb, width, height, first, end, left, top, viewWidth, viewHeight);
  },

  quorvane_area_width: function() { return Module.page.areaWidth(); },
  quorvane_area_height: function() { return Module.page.areaHeight(); },

  // The next input event into the record at event (web_page.h's PageEvent); 0 when none.
  quorvane_next_event: function(event) {
    return Module.page.nextEvent(HEAP32, HEAPU8, event);
  },

  // The picture as a PNG from the browser's own encoder, in memory the caller frees; its size
  // goes to *size. 0 when the browser could not encode it.
  quorvane_encode_png: function(rgb, width, height, size) {
    var bytes = Module.page.encodePng(HEAPU8, rgb, width, height);
    if (!bytes) return 0;
    var at = _malloc(bytes.length);
    HEAPU8.set(bytes, at);
    HEAP32[size >> 2] = bytes.length;
    return at;
  },

  // F12: the picture as a PNG download.
  quorvane_download_png: function(rgb, width, height) {
    Module.page.downloadPng(HEAPU8, rgb, width, height);
  },

  // The program's state for the page: 0 running, 1 waiting for input; and for a script, its end.
  quorvane_program_idle: function(idle) { Module.page.programIdle(idle); },
  // code: what the run exits with, or -1 when the program runs on after a kept script.
  quorvane_script_ended: function(code) { Module.page.scriptEnded(code); },
  // The program has ended with this code.
  quorvane_program_ended: function(code) { Module.page.programEnded(code); },
});
