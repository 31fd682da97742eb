// The page's side of the game: the browser checks, the loading screen, the back gesture, the
// sound unlock and the full-screen button. storage.js (built into tissueball.js) keeps the save,
// phone.js does the phone's presentation, tabs.js lets one tab play.
'use strict';
(function () {
  const $ = (id) => document.getElementById(id);
  const loading = $('loading');
  const barFill = $('bar-fill');
  const loadingText = $('loading-text');
  const message = $('message');
  const fullscreen = $('fullscreen');

  let playing = true;  // until a message says the game is not running
  // The page's messages, from the text table (page/loader.js).
  const say = window.tbLoader ? window.tbLoader.say : (key) => key;
  $('tabs-play').textContent = say('page.playHere', ' · ');
  const turn = document.querySelector('#turn p');
  turn.replaceChildren(...say('page.turnPhone').split('\n').flatMap((line, i) => (i ? [document.createElement('br'), line] : [line])));

  function showMessage(text) {
    leaveHistory();
    loading.hidden = true;
    fullscreen.hidden = true;
    message.textContent = text;
    message.hidden = false;
  }

  function hasWebGL() {
    try {
      const probe = document.createElement('canvas');
      return !!(window.WebGLRenderingContext && (probe.getContext('webgl2') || probe.getContext('webgl')));
    } catch (e) {
      return false;
    }
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    showMessage(say('page.noWebAssembly'));
    return;
  }
  if (!hasWebGL()) {
    showMessage(say('page.noWebGL'));
    return;
  }

  // "Downloading data... (loaded/total)" from the data file's loader.
  function setStatus(text) {
    const match = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (match && Number(match[2]) > 0) {
      const part = Math.min(1, Number(match[1]) / Number(match[2]));
      barFill.style.width = (part * 100).toFixed(1) + '%';
      loadingText.textContent = 'Loading… ' + Math.round(part * 100) + '%';
    } else if (text) {
      loadingText.textContent = text.startsWith('Running') ? 'Starting…' : text;
    }
  }

  // Sound starts only after the player touches the page, as browsers demand.
  function unlockSound() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state !== 'running') context.resume().catch(() => {});
  }
  for (const type of ['pointerdown', 'touchstart', 'touchend', 'mousedown', 'keydown']) {
    window.addEventListener(type, unlockSound, { capture: true, passive: true });
  }

  // The browser's or the phone's back is the game's back key: keep one page of history to catch it.
  history.replaceState({ tissueball: 'page' }, '');
  history.pushState({ tissueball: 'game' }, '');
  window.addEventListener('popstate', () => {
    if (!playing) return;
    history.pushState({ tissueball: 'game' }, '');
    if (Module._web_back_key) Module._web_back_key();
  });

  // With the game over, the back gesture leaves the page: step off the entry kept to catch it.
  function leaveHistory() {
    playing = false;
    if (history.state && history.state.tissueball === 'game') history.back();
  }

  const canFullscreen = !!(document.fullscreenEnabled && document.documentElement.requestFullscreen);
  fullscreen.addEventListener('click', () => {
    document.documentElement.requestFullscreen({ navigationUI: 'hide' })
      .then(() => screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null)
      .catch(() => {});
  });
  document.addEventListener('fullscreenchange', () => {
    fullscreen.hidden = !canFullscreen || !!document.fullscreenElement;
  });

  // The address's query, with the language the loader chose for the game.
  function gameQuery() {
    const query = new URLSearchParams(location.search);
    query.set('lang', window.tbLoader ? window.tbLoader.language : 'ko');
    return '?' + query.toString();
  }

  window.Module = {
    canvas: $('canvas'),
    arguments: [gameQuery()],
    setStatus: setStatus,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => showMessage(say('page.stopped') + ' ' + what),
    tbFirstFrame: () => {
      Module.tbFirstFrameMs = performance.now();
      console.log('tissueball: first frame at ' + Module.tbFirstFrameMs.toFixed(0) + ' ms');
      loading.hidden = true;
      fullscreen.hidden = !canFullscreen;
    },
    tbEnded: () => showMessage(say('page.ended')),
    tbFailed: (text) => showMessage(text),
    tbSaveFailed: () => tbPhone.saveFailed(),
    tbNotice: (korean, english) => tbPhone.tell(korean, english),
    tbBattle: (running) => tbPhone.battle(running),
  };

  // The downloads (page/loader.js): file names with their hashes, the WebAssembly fetched early.
  if (window.tbLoader) Object.assign(window.Module, window.tbLoader.moduleHooks());

  const script = document.createElement('script');
  script.src = window.tbLoader ? window.tbLoader.build.files['tissueball.js'] : 'tissueball.js';
  script.async = true;
  script.onerror = () => showMessage(say('page.notDownloaded'));
  tbTabs.play(() => document.body.appendChild(script), showMessage);
})();
