// Runs inside the game's script before it starts. The save folder lives in
// the browser's IndexedDB: it is read in before the game opens its store
// (the game waits for it), and copied back half a second after a write or
// a save point (a burst of them is one copy), every few seconds while the
// game runs, and at once when the page is hidden or left.
Module['preRun'] = (Module['preRun'] || []).concat(function() {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('gd-save');
  FS.syncfs(true, function(error) {
    // Play goes on; the store starts afresh and says so.
    if (error) console.warn('[warning] web: the saved progress cannot be read (' + error + ')');
    removeRunDependency('gd-save');
  });
});

(function() {
  var busy = false;
  var again = false;
  var timer = null;
  // One copy at a time; a request during one is done right after it.
  function copy() {
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    FS.syncfs(false, function(error) {
      busy = false;
      if (error) console.error('[error] web: progress could not be kept in the browser (' + error + ')');
      if (again) {
        again = false;
        copy();
      }
    });
  }
  Module['gdSaveNow'] = function() {
    if (timer) clearTimeout(timer);
    timer = null;
    copy();
  };
  Module['gdSaveSoon'] = function() {
    if (!timer) timer = setTimeout(function() {
      timer = null;
      copy();
    }, 500);
  };
  // Writes between save points (kills, pickups) are kept within this long
  // even if the browser is killed without a pagehide; unchanged files are
  // not written again.
  Module['postRun'] = (Module['postRun'] || []).concat(function() {
    setInterval(copy, 5000);
  });
})();
