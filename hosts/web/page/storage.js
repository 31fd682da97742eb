// The save file in the browser's persistent storage (IndexedDB): the game's writable folder
// /save is read from it before the game launches, and written back whenever the host sees the
// save change (Module.tbPersist), so a reload or a closed tab right after a win keeps it.
// Without IndexedDB (some private windows) the game still runs, keeping progress for the visit.
Module.tbStorage = { mounted: false, busy: false, again: false, written: 0, failed: 0, retry: 0 };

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

// One write at a time; a save during a write is written again right after it. A write that fails,
// or gives no answer within WRITE_TIMEOUT_MS (a stalled storage), is told to the page and frees
// the way for the next: a failed save is tried again after RETRY_MS if no later one came.
const WRITE_TIMEOUT_MS = 4000;
const RETRY_MS = 10000;

Module.tbPersist = function () {
  const storage = Module.tbStorage;
  if (!storage.mounted) return;
  if (storage.busy) {
    storage.again = true;
    return;
  }
  clearTimeout(storage.retry);
  storage.busy = true;
  let answered = false;
  const done = function (error) {
    if (answered) return;  // a stalled write that answers after all
    answered = true;
    clearTimeout(timer);
    storage.busy = false;
    if (error) {
      storage.failed++;
      console.warn('tissueball: cannot keep the save in the browser storage: ' + error);
      if (Module.tbSaveFailed) Module.tbSaveFailed();
    } else {
      storage.written++;
    }
    if (storage.again) {
      storage.again = false;
      Module.tbPersist();
    } else if (error) {
      storage.retry = setTimeout(Module.tbPersist, RETRY_MS);
    }
  };
  const timer = setTimeout(function () {
    done('no answer within ' + WRITE_TIMEOUT_MS / 1000 + ' s');
  }, WRITE_TIMEOUT_MS);
  try {
    FS.syncfs(false, done);
  } catch (e) {
    done(e);
  }
};

// Settles once no write is under way or waiting.
Module.tbWhenSaved = function () {
  const storage = Module.tbStorage;
  return new Promise(function (resolve) {
    (function look() {
      if (storage.busy || storage.again) setTimeout(look, 50);
      else resolve();
    })();
  });
};
