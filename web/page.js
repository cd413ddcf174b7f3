// The page around the game. It downloads the game's code and its data package side by side,
// shows on the page itself why the game cannot start when either fails, sends the game's log to
// the console (its error lines as console errors), tells the player once when the browser keeps
// no saves, and offers window.upshot: the automation server (the same JSON requests as the
// desktop's --automation) and the recent frame costs, for tests and tools.
(function () {
  'use strict';

  var status = document.getElementById('status');
  var progress = document.getElementById('progress');
  var failure = document.getElementById('failure');
  var recentLog = [];
  var failed = false;

  function fail(reason, detail) {
    if (failed) return;
    failed = true;
    status.style.display = 'none';
    document.getElementById('failure-text').textContent = reason + (detail ? '\n' + detail : '');
    failure.style.display = 'block';
    console.error('upshot: ' + reason + (detail ? ' (' + detail + ')' : ''));
  }

  function remember(line) {
    recentLog.push(line);
    if (recentLog.length > 5) recentLog.shift();
  }

  // The whole file as an ArrayBuffer, counting what arrives into `received[url]`.
  function download(url, received, onProgress) {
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
          received[url] = length;
          onProgress();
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

  function loadScript(url) {
    return new Promise(function (resolve, reject) {
      var script = document.createElement('script');
      script.src = url;
      script.onload = resolve;
      script.onerror = function () { reject(new Error(url + ': cannot be loaded')); };
      document.body.appendChild(script);
    });
  }

  function showSavesNotice() {
    var notice = document.getElementById('saves');
    notice.style.display = 'block';
    setTimeout(function () { notice.style.opacity = '0'; }, 6000);
    setTimeout(function () { notice.style.display = 'none'; }, 7000);
  }

  // Nothing but the game reacts to touches: no scrolling, no pinch, no double-tap zoom.
  ['touchmove', 'gesturestart', 'dblclick'].forEach(function (name) {
    document.addEventListener(name, function (event) { event.preventDefault(); }, { passive: false });
  });
  window.addEventListener('error', function (event) {
    fail('页面脚本出错', event.message);
  });

  // The files' sizes, written in by scripts/web: a server that compresses them sends no length
  // the progress bar could use.
  var expected = UPSHOT_FILE_SIZES;
  var received = {};
  function onProgress() {
    var total = 0, got = 0;
    Object.keys(expected).forEach(function (url) {
      total += expected[url];
      got += received[url] || 0;
    });
    if (total > 0) progress.value = Math.min(1, got / total);
  }
  Promise.all([download('upshot.wasm', received, onProgress), download('upshot.data', received, onProgress)]).then(function (files) {
    var wasm = files[0], data = files[1];
    window.Module = {
      canvas: document.getElementById('canvas'),
      wasmBinary: wasm,
      getPreloadedPackage: function (name, size) {
        if (data.byteLength !== size) {
          fail('游戏数据包不完整，请刷新页面重试。', name + ': ' + data.byteLength + ' of ' + size + ' bytes');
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
      onSavesUnavailable: showSavesNotice,
      onRuntimeInitialized: function () {
        status.style.display = 'none';
        window.upshot.started = true;
      },
      onAbort: function (what) { fail('游戏意外停止。', String(what)); },
      onGameStopped: function () { fail('游戏已停止。', recentLog.join('\n')); }
    };
    return loadScript('upshot-data.js').then(function () { return loadScript('upshot.js'); });
  }).catch(function (error) {
    fail('游戏数据加载失败，请检查网络后刷新页面。', error.message);
  });

  window.upshot = {
    started: false,
    /// One automation request (an object or a JSON line); its answer as an object.
    request: function (request) {
      var line = typeof request === 'string' ? request : JSON.stringify(request);
      return JSON.parse(window.Module.ccall('upshot_automation', 'string', ['string'], [line]));
    },
    /// The cost of the game's own work per frame since the last call: frames, median_ms, p99_ms, max_ms.
    frameCosts: function () {
      return JSON.parse(window.Module.ccall('upshot_frame_costs', 'string', [], []));
    },
    /// Drawing on or off: with it off a frame costs only the game's updates and physics.
    setDrawing: function (on) {
      window.Module.ccall('upshot_set_drawing', null, ['number'], [on ? 1 : 0]);
    }
  };
})();
