// The page around the game. It downloads the game's code and the data the first frame needs side
// by side, then, once the game runs, the music and the story's clips in the background (the
// game waits for what it needs of them). It shows on the page itself why the game cannot start, with what
// to do about it (the details go to the console), sends the game's log to the console (its error
// lines as console errors), tells the player once when the browser keeps no saves or another tab
// plays too, asks for the phone to be held upright when it is turned, installs the service worker
// that lets the game start offline, and offers window.upshot: the recent frame costs and, when
// asked for (see the end), the automation server (the same JSON requests as the desktop's
// --automation), for tests and tools.
(function () {
  'use strict';

  // Every text the page shows, in one place (the page's elements name theirs with data-text).
  var TEXT = {
    loading: '正在加载…',
    cannotStart: '游戏无法启动',
    turnUpright: '请把手机竖过来玩',
    noSaves: '此浏览器不保存数据：本次的最高分和设置不会保留。',
    anotherTab: '另一个标签页也在玩：两边都能继续，保留的是较高的最高分。',
    loadFailed: '游戏数据加载失败，请检查网络后刷新页面。',
    dataBroken: '游戏数据已损坏。请刷新页面；若仍无法启动，请在浏览器设置中清除本站数据后再试。',
    stopped: '游戏意外停止，请刷新页面。',
    scriptError: '页面脚本出错，请刷新页面。'
  };

  // The page speaks the reader's language as the game does: the first of the browser's languages
  // that is Chinese or English, else English. Its English comes from the game's catalogue
  // (po/en.po), written in by scripts/web.
  var ENGLISH = UPSHOT_ENGLISH;
  var speaksChinese = (function () {
    var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
    for (var i = 0; i < list.length; ++i) {
      var language = String(list[i]).toLowerCase().split(/[-_]/)[0];
      if (language === 'zh') return true;
      if (language === 'en') return false;
    }
    return false;
  })();
  if (!speaksChinese) {
    Object.keys(TEXT).forEach(function (key) { TEXT[key] = ENGLISH[TEXT[key]] || TEXT[key]; });
    document.documentElement.lang = 'en';
  }

  // The files of this build (names with their content's hash, sizes, the late packages' indexes),
  // written in by scripts/web.
  var FILES = UPSHOT_FILES;
  // The game's late content, as upshot_late_content takes it.
  var LATE = { here: 0, arriving: 1, failed: 2 };

  Array.prototype.forEach.call(document.querySelectorAll('[data-text]'), function (element) {
    element.textContent = TEXT[element.getAttribute('data-text')];
  });

  var status = document.getElementById('status');
  var progress = document.getElementById('progress');
  var failure = document.getElementById('failure');
  var recentLog = [];
  var failed = false;

  // What the player reads, and the detail for whoever looks at the console.
  function fail(reason, detail) {
    if (failed) return;
    failed = true;
    status.style.display = 'none';
    document.getElementById('failure-text').textContent = reason;
    failure.style.display = 'block';
    console.error('upshot: ' + reason + (detail ? ' (' + detail + ')' : ''));
  }

  function remember(line) {
    recentLog.push(line);
    if (recentLog.length > 5) recentLog.shift();
  }

  // The whole file as an ArrayBuffer, reporting how many bytes have arrived as they come.
  function download(url, onBytes) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': HTTP ' + response.status + ' ' + response.statusText);
      if (!response.body) return response.arrayBuffer();
      var reader = response.body.getReader();
      var chunks = [];
      var length = 0;
      function pump() {
        return reader.read().then(function (part) {
          if (part.done) return;
          chunks.push(part.value);
          length += part.value.length;
          onBytes(length);
          return pump();
        });
      }
      return pump().then(function () {
        var whole = new Uint8Array(length);
        var at = 0;
        chunks.forEach(function (chunk) {
          whole.set(chunk, at);
          at += chunk.length;
        });
        return whole.buffer;
      });
    }, function (error) {
      throw new Error(url + ': ' + error.message);
    });
  }

  // The data as it was built, or an error: a damaged package (a bad disk, a proxy, a broken copy
  // kept by the browser) is told apart from a missing one. Without WebCrypto (a page served
  // over plain HTTP to another machine) the length check alone stands.
  function checkIntact(entry, data) {
    if (data.byteLength !== entry.size) {
      return Promise.reject(new Damaged(entry.url + ': ' + data.byteLength + ' of ' + entry.size + ' bytes'));
    }
    if (!window.crypto || !window.crypto.subtle) return Promise.resolve(data);
    return window.crypto.subtle.digest('SHA-256', data).then(function (digest) {
      var hex = Array.prototype.map.call(new Uint8Array(digest), function (b) { return ('0' + b.toString(16)).slice(-2); }).join('');
      if (hex !== entry.sha256) throw new Damaged(entry.url + ': its content is not what was built');
      return data;
    });
  }
  function Damaged(message) { this.message = message; }

  function loadScript(url) {
    return new Promise(function (resolve, reject) {
      var script = document.createElement('script');
      script.src = url;
      script.onload = resolve;
      script.onerror = function () { reject(new Error(url + ': cannot be loaded')); };
      document.body.appendChild(script);
    });
  }

  function running() { return window.upshot && window.upshot.started; }

  function call(name, types, args) {
    return window.Module.ccall(name, null, types, args);
  }

  // A notice at the bottom of the screen, for a few seconds.
  function showNotice(id) {
    var notice = document.getElementById(id);
    notice.style.display = 'block';
    setTimeout(function () { notice.style.opacity = '0'; }, 6000);
    setTimeout(function () { notice.style.display = 'none'; }, 7000);
  }

  // --- The music and the story's clips, after the first frame ------------------------------------
  var late = { state: LATE.arriving, fraction: 0 };

  function reportLate(state, fraction) {
    late.state = state;
    late.fraction = fraction;
    if (running()) call('upshot_late_content', ['number', 'number'], [state, fraction]);
  }

  // Each package in turn, its files written into the game's file system as soon as it is here.
  function fetchLate() {
    var total = FILES.late.reduce(function (sum, entry) { return sum + entry.size; }, 0);
    var done = 0;
    return FILES.late.reduce(function (previous, entry) {
      return previous.then(function () {
        return download(entry.url, function (bytes) {
          reportLate(LATE.arriving, Math.min(0.99, (done + bytes) / total));
        }).then(function (data) {
          return checkIntact(entry, data);
        }).then(function (data) {
          var FS = window.Module.FS;
          entry.files.forEach(function (file) {
            FS.mkdirTree(file.path.slice(0, file.path.lastIndexOf('/')));
            FS.writeFile(file.path, new Uint8Array(data, file.start, file.end - file.start), { canOwn: true });
          });
          done += entry.size;
        });
      });
    }, Promise.resolve()).then(function () {
      reportLate(LATE.here, 1);
    }, function (error) {
      console.warn('upshot: the music and the story\'s clips could not be loaded (' + error.message + ')');
      reportLate(LATE.failed, late.fraction);
    });
  }

  // --- The phone held upright --------------------------------------------------------------------
  // A phone turned on its side shows a card asking to turn it back (the installed app keeps to
  // portrait through its manifest); the game pauses under the card and drops a held aim.
  var sideways = window.matchMedia('(orientation: landscape) and (max-height: 540px) and (pointer: coarse)');
  function followOrientation() {
    document.body.classList.toggle('sideways', sideways.matches);
    if (running()) call('upshot_page_covered', ['number'], [sideways.matches ? 1 : 0]);
  }
  if (sideways.addEventListener) sideways.addEventListener('change', followOrientation);
  else if (sideways.addListener) sideways.addListener(followOrientation);
  followOrientation();

  // Nothing but the game reacts to touches: no scrolling, no pinch, no double-tap zoom.
  ['touchmove', 'gesturestart', 'dblclick'].forEach(function (name) {
    document.addEventListener(name, function (event) { event.preventDefault(); }, { passive: false });
  });
  // A touch the system takes (a call, the notification shade, a system gesture) ends in
  // touchcancel, which SDL reports as a lift: the game hears of it first, so the aim is dropped
  // and not launched. This listener runs before SDL's own, on the canvas.
  window.addEventListener('touchcancel', function (event) {
    if (!running()) return;
    Array.prototype.forEach.call(event.changedTouches, function (touch) {
      call('upshot_touch_cancelled', ['number'], [touch.identifier]);
    });
  }, { capture: true });
  // Full screen only comes from the tap's own handler: when a tap ends on the settings panel's
  // full-screen switch, the page switches here, before the game (whose frame comes too late)
  // hears of the tap; the game's setting follows the page.
  function switchFullscreenAt(x, y) {
    if (!running() || !document.documentElement.requestFullscreen) return;
    var box = document.getElementById('canvas').getBoundingClientRect();
    var onSwitch = window.Module.ccall('upshot_fullscreen_switch_at', 'number', ['number', 'number'],
      [(x - box.left) / box.width, (y - box.top) / box.height]);
    if (!onSwitch) return;
    var done = document.fullscreenElement ? document.exitFullscreen() : document.documentElement.requestFullscreen();
    if (done && done.catch) done.catch(function (error) { console.warn('upshot: no full screen (' + error.message + ')'); });
  }
  window.addEventListener('touchend', function (event) {
    var touch = event.changedTouches[0];
    if (touch) switchFullscreenAt(touch.clientX, touch.clientY);
  }, { capture: true });
  window.addEventListener('mouseup', function (event) {
    if (event.button === 0) switchFullscreenAt(event.clientX, event.clientY);
  }, { capture: true });
  document.addEventListener('fullscreenchange', function () {
    if (running()) call('upshot_fullscreen_changed', ['number'], [document.fullscreenElement ? 1 : 0]);
  });
  window.addEventListener('error', function (event) {
    fail(TEXT.scriptError, event.message);
  });

  // With a service worker the page starts offline after the first visit; a new version's worker
  // takes over on the next start. Browsers without one load from the network as before.
  // This page came from the network, so it is the newest version: a new worker that has kept
  // its files takes over from the old one now.
  function registerWorker() {
    if (!('serviceWorker' in navigator)) return;
    function takeOver(worker) {
      if (worker) worker.postMessage('take over');
    }
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      takeOver(registration.waiting);
      registration.addEventListener('updatefound', function () {
        var worker = registration.installing;
        worker.addEventListener('statechange', function () {
          if (worker.state === 'installed') takeOver(worker);
        });
      });
    }).catch(function (error) {
      console.warn('upshot: no offline start (' + error.message + ')');
    });
  }

  // --- The game ----------------------------------------------------------------------------------
  var firstBytes = {};
  function onFirstBytes(url) {
    return function (bytes) {
      firstBytes[url] = bytes;
      var total = FILES.wasm.size + FILES.data.size;
      progress.value = Math.min(1, ((firstBytes[FILES.wasm.url] || 0) + (firstBytes[FILES.data.url] || 0)) / total);
    };
  }
  Promise.all([download(FILES.wasm.url, onFirstBytes(FILES.wasm.url)),
    download(FILES.data.url, onFirstBytes(FILES.data.url)).then(function (data) {
      return checkIntact(FILES.data, data);
    })]).then(function (files) {
    var wasm = files[0], data = files[1];
    window.Module = {
      canvas: document.getElementById('canvas'),
      wasmBinary: wasm,
      getPreloadedPackage: function (name, size) {
        if (name !== FILES.data.name || data.byteLength !== size) {
          fail(TEXT.dataBroken, name + ': ' + data.byteLength + ' of ' + size + ' bytes');
          throw new Error('the data package is incomplete');
        }
        return data;
      },
      print: function (line) { console.log(line); },
      printErr: function (line) {
        remember(line);
        if (/^\[error\]/.test(line)) console.error(line);
        else if (/^\[warning\]/.test(line)) console.warn(line);
        else console.log(line);
      },
      onSavesUnavailable: function () { showNotice('saves'); },
      onAnotherTab: function () { showNotice('tabs'); },
      onRuntimeInitialized: function () {
        status.style.display = 'none';
        window.upshot.started = true;
        reportLate(late.state, late.fraction);
        followOrientation();
        // The first frames go first; the rest comes after them, and then the service worker
        // (whose first visit keeps every file) so it does not compete with them.
        requestAnimationFrame(function () {
          // The game has read its settings by now: it learns whether the page is in full screen.
          call('upshot_fullscreen_changed', ['number'], [document.fullscreenElement ? 1 : 0]);
          requestAnimationFrame(function () { fetchLate().then(registerWorker); });
        });
      },
      onAbort: function (what) { fail(TEXT.stopped, String(what)); },
      // The game stops on its own only when its data cannot be read: a broken package.
      onGameStopped: function () { fail(TEXT.dataBroken, recentLog.join(' | ')); }
    };
    return loadScript(FILES.loader.url).then(function () { return loadScript(FILES.code.url); });
  }).catch(function (error) {
    fail(error instanceof Damaged ? TEXT.dataBroken : TEXT.loadFailed, error.message);
  });

  window.upshot = {
    started: false,
    /// The files of this build, as scripts/web named them.
    files: FILES,
    /// Where the download of the music and the story's clips stands: state (0 here, 1 arriving,
    /// 2 failed) and fraction.
    late: late,
    /// The cost of the game's own work per frame since the last call: frames, median_ms, p99_ms, max_ms.
    frameCosts: function () {
      return JSON.parse(window.Module.ccall('upshot_frame_costs', 'string', [], []));
    },
    /// Drawing on or off: with it off a frame costs only the game's updates and physics.
    setDrawing: function (on) {
      call('upshot_set_drawing', ['number'], [on ? 1 : 0]);
    }
  };
  // Automation drives the game as a script likes, so a page a player opens does not offer it:
  // only a test that sets window.upshotAutomation before the page loads, or an address ending
  // in ?automation, gets it. (The board ranks runs with automation's inputs apart either way.)
  if (window.upshotAutomation === true || /[?&]automation(=|&|$)/.test(location.search)) {
    /// One automation request (an object or a JSON line); its answer as an object.
    window.upshot.request = function (request) {
      var line = typeof request === 'string' ? request : JSON.stringify(request);
      return JSON.parse(window.Module.ccall('upshot_automation', 'string', ['string'], [line]));
    };
  }
})();
