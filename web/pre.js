// Runs inside the game's module before main(). The save folder lives in the browser's IndexedDB:
// it is read back before the game starts and written back after each save (the game calls
// Module.upshotSaves.persist()). Whatever the browser allows, the game starts and plays: without
// IndexedDB, with an open() that throws or never answers, or with no room to write (private
// browsing, blocked storage, a quota of zero), the saves stay in memory for this visit and the
// page is told once, through Module.onSavesUnavailable, that scores are not kept.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/save';
  var answerWithin = 5000;  // ms a browser's storage may take to open before the game goes on without it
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
    try {
      FS.syncfs(false, function (error) {
        saves.busy = false;
        if (error) unavailable(error);
        else if (saves.again) {
          saves.again = false;
          saves.persist();
        }
      });
    } catch (error) {
      saves.busy = false;
      unavailable(error);
    }
  };
  Module.upshotSaves = saves;

  FS.mkdir(folder);
  var database = null;
  try {
    database = typeof indexedDB === 'undefined' ? null : indexedDB;  // reading it may throw where it is blocked
  } catch (error) {
    database = null;
  }
  if (!database) {
    unavailable('no IndexedDB');
    return;
  }
  try {
    FS.mount(IDBFS, {}, folder);
  } catch (error) {
    unavailable(error);
    return;
  }
  addRunDependency('upshot-saves');
  var answered = false;
  function opened(error) {
    if (answered) return;
    answered = true;
    if (error) unavailable(error);
    removeRunDependency('upshot-saves');
  }
  var silence = setTimeout(function () { opened('no answer from IndexedDB in ' + answerWithin / 1000 + ' s'); }, answerWithin);
  try {
    FS.syncfs(true, function (error) {
      clearTimeout(silence);
      opened(error);
    });
  } catch (error) {
    clearTimeout(silence);
    opened(error);
  }
});
