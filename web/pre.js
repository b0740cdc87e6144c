// Runs inside the game's script before main: where the assets are, and the data folder on
// IndexedDB (IDBFS) so progress outlasts a reload. Without IndexedDB (a private window) the
// folder stays in memory: the game plays, and the page says that progress will not be kept.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.TIDESPRINT_ASSETS = '/assets';
  FS.mkdir('/data');
  Module.persist = false;
  var lost = function (why) {
    console.warn('tidesprint: progress will not be kept (' + why + ')');
    if (Module.onStorageLost) Module.onStorageLost(String(why));
  };
  if (typeof indexedDB === 'undefined' || !indexedDB) {
    lost('no IndexedDB');
    return;
  }
  try {
    FS.mount(IDBFS, {}, '/data');
  } catch (e) {
    lost(e);
    return;
  }
  addRunDependency('tidesprint-data');
  try {
    FS.syncfs(true, function (err) {
      if (err) lost(err);
      else Module.persist = true;
      removeRunDependency('tidesprint-data');
    });
  } catch (e) {
    lost(e);
    removeRunDependency('tidesprint-data');
  }
});

// The game calls this after each save or preference write. One copy runs at a time; a write
// during a copy is taken by one more copy after it. Module.persisted counts finished copies.
Module.persisted = 0;
Module.persistData = function () {
  if (!Module.persist) return;
  if (Module.copying) {
    Module.copyAgain = true;
    return;
  }
  Module.copying = true;
  var copy = function () {
    Module.copyAgain = false;
    FS.syncfs(false, function (err) {
      if (err) console.warn('tidesprint: progress not copied to IndexedDB: ' + err);
      if (Module.copyAgain) return copy();
      Module.copying = false;
      Module.persisted++;
    });
  };
  copy();
};
