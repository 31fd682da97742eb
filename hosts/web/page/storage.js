// The save file in the browser's persistent storage (IndexedDB): the game's writable folder
// /save is read from it before the game launches, and written back whenever the host sees the
// save change (Module.tbPersist), so a reload or a closed tab right after a win keeps it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  try {
    FS.mount(IDBFS, {}, '/save');
  } catch (e) {
    console.warn('tissueball: no persistent storage (' + e + '); progress lasts until the page closes');
    return;
  }
  addRunDependency('tissueball-save');
  FS.syncfs(true, function (error) {
    if (error) console.warn('tissueball: cannot read the saved game from the browser storage: ' + error);
    removeRunDependency('tissueball-save');
  });
});

// One write at a time; a save during a write is written again right after it.
Module.tbStorage = { busy: false, again: false, written: 0, failed: 0 };
Module.tbPersist = function () {
  const storage = Module.tbStorage;
  if (storage.busy) {
    storage.again = true;
    return;
  }
  storage.busy = true;
  FS.syncfs(false, function (error) {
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
  });
};
