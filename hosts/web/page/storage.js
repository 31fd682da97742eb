// The save file in the browser's persistent storage (IndexedDB): the game's writable folder
// /save is read from it before the game launches, and written back whenever the host sees the
// save change (Module.tbPersist), so a reload or a closed tab right after a win keeps it.
// Without IndexedDB (some private windows) the game still runs, keeping progress for the visit.
Module.tbStorage = { mounted: false, busy: false, again: false, written: 0, failed: 0 };

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  const storage = Module.tbStorage;
  const forVisit = 'progress lasts until the page closes';
  FS.mkdir('/save');
  if (typeof indexedDB === 'undefined' || !indexedDB) {
    console.warn('tissueball: no persistent storage in this browser (no IndexedDB); ' + forVisit);
    return;
  }
  try {
    FS.mount(IDBFS, {}, '/save');
  } catch (e) {
    console.warn('tissueball: no persistent storage (' + e + '); ' + forVisit);
    return;
  }
  storage.mounted = true;
  addRunDependency('tissueball-save');
  try {
    FS.syncfs(true, function (error) {
      if (error) console.warn('tissueball: cannot read the saved game from the browser storage: ' + error);
      removeRunDependency('tissueball-save');
    });
  } catch (e) {
    console.warn('tissueball: cannot read the saved game from the browser storage: ' + e);
    removeRunDependency('tissueball-save');
  }
});

// One write at a time; a save during a write is written again right after it.
Module.tbPersist = function () {
  const storage = Module.tbStorage;
  if (!storage.mounted) return;
  if (storage.busy) {
    storage.again = true;
    return;
  }
  storage.busy = true;
  const done = function (error) {
    storage.busy = false;
    if (error) {
      storage.failed++;
      console.warn('tissueball: cannot keep the save in the browser storage: ' + error);
    } else {
      storage.written++;
    }
    if (storage.again) {
      storage.again = false;
      Module.tbPersist();
    }
  };
  try {
    FS.syncfs(false, done);
  } catch (e) {
    done(e);
  }
};
