// Runs inside the game's module before main(). The save folder lives in the browser's IndexedDB:
// it is read back before the game starts and written back after each save (the game calls
// Module.upshotSaves.persist()). Whatever the browser allows, the game starts and plays: without
// IndexedDB, with an open() that throws or never answers, or with no room to write (private
// browsing, blocked storage, a quota of zero), the saves stay in memory for this visit and the
// page is told once, through Module.onSavesUnavailable, that scores are not kept.
//
// Two tabs may play at once, each with the folder as it was when it started. So a write-back
// sends only what this tab's game changed, and for each file compares it with the copy stored
// now inside one readwrite transaction, which IndexedDB runs one at a time: a best score or a
// best run never gives way to a lower one (the rule the desktop game keeps under its folder
// lock), anything else is the last write. A file this tab never had is another tab's and stays.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/save';
  var answerWithin = 5000;  // ms a browser's storage may take to open before the game goes on without it
  var saves = { available: true, busy: false, again: false };
  // Each file as this tab last read it from or wrote it to IndexedDB: its node (a save replaces
  // the file with a new one) and time stamp.
  var stored = {};

  function unavailable(error) {
    if (!saves.available) return;
    saves.available = false;
    console.warn('saves: this browser keeps no storage for the page (' + error + ')');
    if (Module.onSavesUnavailable) Module.onSavesUnavailable();
  }

  // --- Which copy of a file stays ----------------------------------------------------------------
  function text(bytes) {
    return new TextDecoder().decode(bytes);
  }
  function parsed(json) {
    try {
      var value = JSON.parse(json);
      return value && typeof value === 'object' ? value : null;
    } catch (error) {
      return null;
    }
  }
  // A recording's first line is its header.
  function header(bytes) {
    var end = bytes.indexOf(10);
    return parsed(text(end < 0 ? bytes : bytes.subarray(0, end)));
  }
  function score(record) {
    return record && typeof record.score === 'number' ? record.score : 0;
  }
  // A daily record counts only against one of its own day.
  function sameDay(mine, theirs) {
    return Boolean(mine && theirs && mine.day === theirs.day);
  }

  // Each rule answers with the bytes to keep: this tab's, the stored ones, or a merge of both.
  function higherBestScore(mine, theirs) {
    var own = parsed(text(mine)), other = parsed(text(theirs));
    if (!own || !other || !(other.playerPoint > (own.playerPoint || 0))) return mine;
    own.playerPoint = other.playerPoint;  // this tab's other members, the higher best
    return new TextEncoder().encode(JSON.stringify(own));
  }
  function betterRun(mine, theirs) {
    return score(header(theirs)) >= score(header(mine)) ? theirs : mine;
  }
  function betterOfTheDay(read) {
    return function (mine, theirs) {
      var own = read(mine), other = read(theirs);
      return sameDay(own, other) && score(other) >= score(own) ? theirs : mine;
    };
  }
  var keep = {
    'PlayerData.sav': higherBestScore,
    'BestRun.jsonl': betterRun,
    'DailyRun.jsonl': betterOfTheDay(header),
    'DailyBest.json': betterOfTheDay(function (bytes) { return parsed(text(bytes)); })
  };
  function lastWrite(mine) { return mine; }

  // --- Writing back --------------------------------------------------------------------------------
  function nodeOf(path) {
    return FS.lookupPath(path).node;
  }

  // The folder's files and folders now, by path.
  function localEntries() {
    var entries = {}, check = [folder];
    while (check.length) {
      var dir = check.pop();
      FS.readdir(dir).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name, stat = FS.stat(path);
        if (FS.isDir(stat.mode)) check.push(path);
        if (FS.isDir(stat.mode) || FS.isFile(stat.mode)) entries[path] = { stat: stat, node: nodeOf(path) };
      });
    }
    return entries;
  }

  function remember(path) {
    var stat = FS.stat(path);
    stored[path] = { node: nodeOf(path), time: stat.mtime.getTime(), folder: FS.isDir(stat.mode) };
  }

  function changedSinceStored(path, entry) {
    var known = stored[path];
    return !known || known.node !== entry.node || known.time !== entry.stat.mtime.getTime();
  }

  // The stored copy stays: the game reads it at its next save (and takes the higher best).
  function takeStored(path, entry) {
    FS.writeFile(path, entry.contents);
    FS.utime(path, entry.timestamp.getTime(), entry.timestamp.getTime());
  }

  function writeBack(done) {
    var local = localEntries();
    var changed = Object.keys(local).filter(function (path) { return changedSinceStored(path, local[path]); }).sort();
    var deleted = Object.keys(stored).filter(function (path) { return !local[path]; });
    if (!changed.length && !deleted.length) return done(null);
    IDBFS.getDB(folder, function (error, db) {
      if (error) return done(error);
      var answered = false, transaction = null;
      function finish(error) {
        if (answered) return;
        answered = true;
        done(error);
      }
      // No room, or storage taken away: the write is given up and the saves stay in memory.
      function giveUp(error) {
        finish(error);
        try {
          if (transaction) transaction.abort();
        } catch (ignored) {
          // it is over already
        }
      }
      function put(entry, path) {
        try {
          store.put(entry, path);
        } catch (error) {
          giveUp(error);
        }
      }
      var store;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        transaction.oncomplete = function () { finish(null); };
        transaction.onabort = function () { finish(transaction.error || 'the write was given up'); };
        compareAndWrite(store, put, giveUp, local, changed, deleted);
      } catch (error) {
        giveUp(error);
      }
    });
  }

  // Inside the transaction: each changed file against the stored copy, then what was removed.
  function compareAndWrite(store, put, giveUp, local, changed, deleted) {
    changed.forEach(function (path) {
      var stat = local[path].stat;
      if (FS.isDir(stat.mode)) {
        put({ timestamp: stat.mtime, mode: stat.mode }, path);
        remember(path);
        return;
      }
      store.get(path).onsuccess = function (event) {
        try {
          keepBetterCopy(path, event.target.result, put);
        } catch (error) {
          giveUp(error);
        }
      };
    });
    // What this tab's game removed (a sent run, a reset). Folders stay: another tab's files may
    // be in them.
    deleted.forEach(function (path) {
      if (!stored[path].folder) store.delete(path);
      delete stored[path];
    });
  }

  function keepBetterCopy(path, theirs, put) {
    if (!FS.analyzePath(path).exists) return;  // removed since: the next write-back says so
    var mine = FS.readFile(path);
    var rule = keep[path.slice(folder.length + 1)] || lastWrite;
    var kept = theirs && theirs.contents ? rule(mine, theirs.contents) : mine;
    if (kept !== mine && kept === theirs.contents) {
      takeStored(path, theirs);
    } else {
      if (kept !== mine) FS.writeFile(path, kept);
      var stat = FS.stat(path);
      put({ timestamp: stat.mtime, mode: stat.mode, contents: kept }, path);
    }
    remember(path);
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
      writeBack(function (error) {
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

  // --- Another tab ---------------------------------------------------------------------------------
  // The first tab holds a lock for as long as it runs; a tab that finds it held says once that
  // another tab plays too (both play on), and takes the lock over when that tab goes.
  function sayWhenAnotherTabPlays() {
    var locks = navigator.locks;
    if (!locks || !locks.request) return;
    var holdForever = function () { return new Promise(function () {}); };
    locks.request('upshot-game', { ifAvailable: true }, function (lock) {
      if (lock) return holdForever();
      console.warn('saves: another tab is playing Upshot: both play on, and the higher best score is the one kept');
      if (Module.onAnotherTab) Module.onAnotherTab();
      locks.request('upshot-game', holdForever);
      return null;
    }).catch(function () {});
  }

  // --- Reading the folder back ---------------------------------------------------------------------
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
    else {
      var local = localEntries();
      Object.keys(local).forEach(remember);
      sayWhenAnotherTabPlays();
    }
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
