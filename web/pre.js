// Runs inside the module before main: the game's command line from the
// page's address, the browser's storage as the data folder, the page's own
// origin as the game server when it is one, and no sound while the page is
// hidden.
(function () {
  var dataFolder = '/data';

  // Only these flags, each a separate word: the command line checks them as
  // it checks a shell's.
  var params = new URLSearchParams(location.search);
  var args = ['--data-dir', dataFolder, '--cache-dir', '/tmp/cuptoss'];
  // A NUL would end the value early on its way in; it is refused instead,
  // as the command line refuses a bad value.
  var refusal = null;
  function pushValue(name, value) {
    if (value.indexOf('\0') !== -1 && refusal === null)
      refusal = 'cuptoss: --' + name + ' expects a value without a NUL character';
    args.push(value);
  }
  // A board entry's replay, watched: the server's file, fetched before the
  // run starts; its own flags choose the match.
  var watched = /^[0-9a-f]{1,64}$/.test(params.get('watch') || '') ? params.get('watch') : null;
  var watchFile = '/tmp/cuptoss/watched.replay';
  // A match against a friend: a link's ID.SECRET, joined, or the id of one
  // this player is in. Each goes into the server's paths, so a value that
  // is not ids is left out, with a warning, as the server would refuse it.
  function friendParam(name, pattern) {
    var value = params.get(name);
    if (value === null || pattern.test(value)) return value;
    console.warn('cuptoss: ?' + name + '= is not a match\'s ' + (name === 'join' ? 'link' : 'id') + ', left out');
    return null;
  }
  var joined = friendParam('join', /^[0-9a-f]{1,64}\.[0-9a-f]{1,64}$/);
  var resumed = joined === null ? friendParam('match', /^[0-9a-f]{1,64}$/) : null;
  var friend = joined !== null || resumed !== null;
  if (joined !== null) args.push('--join', location.origin + '/?join=' + joined);
  if (resumed !== null) args.push('--friend-match', resumed);
  if (friend) watched = null;
  // A friend's match is a run of its own: no ranked match or challenge besides.
  var ownRun = ['play', 'challenge'];
  ['play', 'challenge', 'name', 'seed', 'control', 'frames', 'size', 'draw-cap'].forEach(function (name) {
    var value = params.get(name);
    if (value === null || ((watched !== null || friend) && ownRun.indexOf(name) !== -1)) return;
    args.push('--' + name);
    pushValue(name, value);
  });
  if (params.has('autoplay')) {
    args.push('--autoplay');
    if (params.get('autoplay') !== '') pushValue('autoplay', params.get('autoplay'));
  }
  if (params.get('daily') === '1' && watched === null && !friend) args.push('--daily');
  // Fixed steps as fast as they go, no window: for comparing runs.
  if (params.has('headless')) args.push('--headless');
  if (params.get('trace') === '1') args.push('--trace', '-');
  // The run's replay, for a page (or a test) to read back from the file system.
  if (params.get('record') === '1') args.push('--record', '/tmp/cuptoss/replay');
  Module['arguments'] = args;
  if (refusal !== null) {
    Module['noInitialRun'] = true;
    Module['onRuntimeInitialized'] = function () {
      err(refusal);
      try {
        exit(2);
      } catch (stop) {
        if (!(stop instanceof ExitStatus)) throw stop;
      }
    };
  }

  // SDL sizes the canvas by the pixel ratio it reads here. The ratio is
  // capped so that the game's 9:16 area has no more pixels than the game
  // draws (Module.drawingCap, set before its window opens): on a denser
  // screen the browser scales the canvas up.
  var ratioProperty = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
      Object.getOwnPropertyDescriptor(Object.getPrototypeOf(window), 'devicePixelRatio');
  if (ratioProperty && ratioProperty.get) {
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true,
      get: function () {
        var ratio = ratioProperty.get.call(window);
        var cap = Module['drawingCap'];
        var canvas = Module['canvas'];
        if (!cap || !canvas || !canvas.clientWidth || !canvas.clientHeight) return ratio;
        var height = Math.min(canvas.clientHeight, canvas.clientWidth * 16 / 9);  // CSS pixels
        return Math.min(ratio, cap[0] / (height * 9 / 16), cap[1] / height);
      }
    });
  }

  // A page served by the game server plays on it; one from a plain file
  // server, or whose server does not answer, plays offline, and says
  // nothing of it. Over HTTPS the server stands behind a TLS proxy.
  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    if (location.protocol !== 'http:' && location.protocol !== 'https:') {
      args.push('--server', 'off');
      return;
    }
    addRunDependency('server');
    fetch('/healthz', { cache: 'no-store' })
      .then(function (answer) { return answer.ok ? answer.json() : null; })
      .catch(function () { return null; })
      .then(function (health) {
        args.push('--server', health && health.status === 'ok' ? location.origin : 'off');
        removeRunDependency('server');
      });
  });

  // One request to the game server, by its number: its answer's body, or
  // why there was none, waits in Module.httpAnswers until the game reads it
  // at a later frame, or at once when `wait`, before the game's first frame.
  var exchanges = 0;
  Module['httpAnswers'] = {};
  Module['httpSend'] = function (method, url, headers, body, wait) {
    var exchange = ++exchanges;
    var request = new XMLHttpRequest();
    function answer(status, text) {
      Module['httpAnswers'][exchange] = { status: status, text: text };
    }
    function answered() {
      if (request.status === 0) answer(0, 'no answer');
      else answer(request.status, request.responseText);
    }
    try {
      request.open(method, url, !wait);
      if (!wait) {
        // As long as the desktop's client waits for a replay's check.
        request.timeout = 30000;
        request.onload = answered;
        request.onerror = request.onabort = answered;
        request.ontimeout = function () { answer(0, 'no answer in time'); };
      }
      headers.split('\n').forEach(function (line) {
        var colon = line.indexOf(': ');
        if (colon > 0) request.setRequestHeader(line.slice(0, colon), line.slice(colon + 2));
      });
      request.send(method === 'GET' ? null : body);
    } catch (error) {
      answer(0, String(error));
      return exchange;
    }
    if (wait) answered();
    return exchange;
  };

  // A ranked match, today's challenge and a watched replay are each a run
  // of their own, which the page starts by opening again on it.
  function openOn(name, value) {
    var next = new URLSearchParams(location.search);
    ['play', 'daily', 'watch', 'challenge', 'join', 'match'].forEach(function (other) { next.delete(other); });
    if (name !== null) next.set(name, value);
    location.assign('?' + next.toString());
  }
  Module['playRanked'] = function (difficulty, level) { openOn('play', difficulty + ':' + level); };
  Module['playDaily'] = function () { openOn('daily', '1'); };
  Module['watchReplay'] = function (match) { openOn('watch', match); };
  Module['playFriendMatch'] = function (match) { openOn('match', match); };
  // After a watched replay, the menu.
  Module['runEnded'] = function () {
    if (watched !== null) openOn(null, null);
  };
  if (watched !== null) {
    Module['preRun'] = [].concat(Module['preRun'] || [], function () {
      addRunDependency('watch');
      fetch('/api/v1/replays/' + watched, { cache: 'no-store' })
        .then(function (answer) { return answer.ok ? answer.text() : null; })
        .catch(function () { return null; })
        .then(function (replay) {
          if (replay !== null) {
            FS.mkdirTree('/tmp/cuptoss');
            FS.writeFile(watchFile, replay);
            args.push('--watch', watchFile);
          } else {
            console.warn('cuptoss: the replay of match ' + watched + ' cannot be fetched');
          }
          removeRunDependency('watch');
        });
    });
  }

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    FS.mkdir(dataFolder);
    FS.mount(IDBFS, {}, dataFolder);
    addRunDependency('storage');
    FS.syncfs(true, function (error) {
      if (error) console.warn('cuptoss: the stored preferences cannot be read: ' + error);
      removeRunDependency('storage');
    });
  });

  // Called after each save. One sync stores every changed file in one
  // transaction, so a reload finds the old file or the new one. Saves that
  // come while a sync runs are stored by one more sync after it.
  var syncing = false;
  var again = false;
  Module['flushDataFolder'] = function () {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn('cuptoss: the preferences cannot be stored: ' + error);
      if (again) {
        again = false;
        Module['flushDataFolder']();
      }
    });
  };

  // The share sheet where the browser has one (phones), else a download.
  Module['shareFile'] = function (path, subject, text) {
    var name = path.split('/').pop();
    var file = new File([FS.readFile(path)], name, { type: 'image/png' });
    if (navigator.canShare && navigator.canShare({ files: [file] })) {
      navigator.share({ files: [file], title: subject, text: text }).catch(function (error) {
        if (error.name !== 'AbortError') console.warn('cuptoss: not shared: ' + error);
      });
      return;
    }
    var link = document.createElement('a');
    link.href = URL.createObjectURL(file);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  };

  function gameAudio() {
    return Module['SDL2'] && Module['SDL2'].audioContext;
  }

  // Sound may start only from a gesture, and a touch is one only when it
  // ends: try at each until it runs.
  function startAudio() {
    var audio = gameAudio();
    if (audio && audio.state === 'suspended' && !document.hidden) audio.resume();
  }
  ['pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (name) {
    document.addEventListener(name, startAudio, true);
  });

  // The game pauses itself when hidden; the browser's audio would play on.
  document.addEventListener('visibilitychange', function () {
    var audio = gameAudio();
    if (!audio) return;
    if (document.hidden) audio.suspend();
    else audio.resume();
  });
})();
