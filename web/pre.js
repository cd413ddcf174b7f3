// Runs inside the game's module before main(). The save folder lives in the browser's IndexedDB:
// it is read back before the game starts and written back after each save (the game calls
// Module.upshotSaves.persist()). Without storage (private browsing, blocked IndexedDB) the game
// still plays; the page is told once, through Module.onSavesUnavailable, that scores are not kept.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/save';
  var saves = { available: true, busy: false, again: false };

  function unavailable(error) {
    if (!saves.available) return;
    saves.available = false;
    console.warn('saves: this browser keeps no storage for the page (' + error + ')');
    if (Module.onSavesUnavailable) Module.onSavesUnavailable();
  }

  // One flush at a time: a save made during a flush is written by the flush after it.
  saves.persist = function () {
    if (!saves.available) return;
    if (saves.busy) {
      saves.again = true;
      return;
    }
    saves.busy = true;
    FS.syncfs(false, function (error) {
      saves.busy = false;
      if (error) unavailable(error);
      else if (saves.again) {
        saves.again = false;
        saves.persist();
      }
    });
  };
  Module.upshotSaves = saves;

  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('upshot-saves');
  FS.syncfs(true, function (error) {
    if (error) unavailable(error);
    removeRunDependency('upshot-saves');
  });
});
