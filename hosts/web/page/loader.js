// The page's downloads, started as soon as the page is parsed: the game's WebAssembly and its
// launch pack together (with the script, which index.html preloads), their progress on the launch
// screen; then the other packs, one after another, in the background while the start-up screens
// and the prologue play. The build's record (window.tbBuild, written into index.html by
// tools/web/publish.js) names every file by its content hash. Once all has arrived the service
// worker (sw.js) is registered and keeps this build for the next visit and for offline play.
'use strict';
window.tbLoader = (function () {
  const build = window.tbBuild;
  const language = chooseLanguage();
  // Each language has its own packs: the pictures with words of that language and every shared
  // file. Only the chosen language's are downloaded.
  if (build.languagePacks && build.languagePacks[language]) build.packs = build.languagePacks[language];

  // The page's own messages (the text table's "page" section, which tools/web/publish.js writes
  // in): in both languages, the game's first.
  function say(key, separator = '\n') {
    const entry = (build.texts || {})[key];
    if (!entry) return key;
    return (language === 'en' ? ['en', 'ko'] : ['ko', 'en']).map((code) => entry[code]).filter(Boolean).join(separator);
  }

  // The game's language: `?lang=ko|en` chooses, and is remembered; else the one remembered; else
  // the browser's preferred languages: Korean where Korean comes before English, English
  // otherwise (the desktop's rule, hosts/common/Language.cpp).
  function chooseLanguage() {
    const KEY = 'tissueball-language';
    const known = (code) => (code === 'ko' || code === 'en' ? code : null);
    const asked = known(new URLSearchParams(location.search).get('lang'));
    try {
      if (asked) localStorage.setItem(KEY, asked);
      const kept = known(localStorage.getItem(KEY));
      if (kept) return kept;
    } catch (error) {
      // No storage (a private window): the choice holds for this visit only.
    }
    if (asked) return asked;
    for (const preferred of navigator.languages || [navigator.language || '']) {
      const code = known(String(preferred).toLowerCase().split(/[-_.@]/)[0]);
      if (code) return code;
    }
    return 'en';
  }
  const RETRY_MS = [1000, 2000, 4000, 8000];
  const bar = document.getElementById('bar-fill');
  const text = document.getElementById('loading-text');
  const arriving = document.getElementById('arriving');
  const arrivingFill = document.getElementById('arriving-fill');

  const launchTotal = build.sizes['tissueball.wasm'] + build.packs[0].size;
  const backgroundTotal = build.packs.slice(1).reduce((sum, pack) => sum + pack.size, 0);
  let launchLoaded = 0;
  let backgroundLoaded = 0;
  let launchDone = false;
  // For the benchmarks: when each pack arrived, and the times a screen waited for one.
  const arrivedAt = {};
  const waits = [];

  function showLaunchProgress() {
    const part = launchDone ? 1 : Math.min(0.99, launchLoaded / launchTotal);
    bar.style.width = (part * 100).toFixed(1) + '%';
    text.textContent = launchDone ? 'Starting…' : 'Loading… ' + Math.round(part * 100) + '%';
  }

  function showBackgroundProgress() {
    arrivingFill.style.width = (Math.min(1, backgroundLoaded / Math.max(1, backgroundTotal)) * 100).toFixed(1) + '%';
  }

  // The response's body passed through as it comes, its bytes counted.
  function counting(response, onBytes, onEnd = () => {}) {
    if (!response.ok) throw new Error(response.url + ': ' + response.status);
    const reader = response.body.getReader();
    const body = new ReadableStream({
      async pull(controller) {
        let chunk;
        try {
          chunk = await reader.read();
        } catch (error) {
          onEnd();
          throw error;
        }
        const { done, value } = chunk;
        if (done) {
          onEnd();
          controller.close();
          return;
        }
        onBytes(value.length);
        controller.enqueue(value);
      },
    });
    return new Response(body, { headers: { 'Content-Type': response.headers.get('Content-Type') || '' } });
  }

  // A phone's network drops now and then: each download is tried again, a little later each time.
  async function download(url, onBytes, always = false) {
    for (let attempt = 0; ; ++attempt) {
      let counted = 0;
      try {
        const response = counting(await fetch(url), (n) => {
          counted += n;
          onBytes(n);
        });
        return await response.arrayBuffer();
      } catch (error) {
        onBytes(-counted);
        if (attempt >= RETRY_MS.length && !always) throw error;
        console.warn('tissueball: ' + url + ' did not arrive (' + error.message + '); trying again');
        await new Promise((resolve) => setTimeout(resolve, RETRY_MS[Math.min(attempt, RETRY_MS.length - 1)]));
      }
    }
  }

  const onLaunchBytes = (n) => {
    launchLoaded += n;
    showLaunchProgress();
  };
  const wasm = fetch(build.files['tissueball.wasm']);
  let wasmRead;
  const wasmDone = new Promise((resolve) => { wasmRead = resolve; });
  const packs = new Map();
  const stamp = (name) => (buffer) => {
    arrivedAt[name] = performance.now();
    return buffer;
  };
  packs.set(build.packs[0].name, download(build.packs[0].url, onLaunchBytes).then(stamp(build.packs[0].name)));

  // The background packs wait for the launch's downloads: they must not slow the first frame.
  // They are tried until they come (the game waits for them, showing their progress).
  let launchArrived;
  const launchGate = new Promise((resolve) => { launchArrived = resolve; });
  let previous = launchGate;
  for (const pack of build.packs.slice(1)) {
    const arrived = previous.then(() => download(pack.url, (n) => {
      backgroundLoaded += n;
      showBackgroundProgress();
    }, true)).then(stamp(pack.name));
    packs.set(pack.name, arrived);
    previous = arrived.catch(() => {});
  }
  Promise.allSettled([packs.get(build.packs[0].name), wasmDone]).then(() => {
    launchDone = true;
    showLaunchProgress();
    launchArrived();
  });

  function keepForOffline() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    navigator.serviceWorker.register('sw.js?lang=' + language).catch((error) => {
      console.warn('tissueball: this build cannot be kept for offline play (' + error.message + ')');
    });
  }
  Promise.all([...packs.values()]).then(keepForOffline, () => {});

  async function instantiate(imports, receive) {
    let response;
    try {
      response = counting(await wasm, onLaunchBytes, wasmRead);
      const result = await WebAssembly.instantiateStreaming(response, imports);
      receive(result.instance, result.module);
    } catch (error) {
      // A server that sends the wrong type for .wasm: compile from the bytes instead.
      wasmRead();
      console.warn('tissueball: streaming compile failed (' + error.message + '); compiling from the bytes');
      const bytes = await download(build.files['tissueball.wasm'], () => {});
      const result = await WebAssembly.instantiate(bytes, imports);
      receive(result.instance, result.module);
    }
  }

  return {
    build,
    language,
    say,
    arrivedAt,
    waits,
    // The pack by name, as an ArrayBuffer once it has arrived.
    pack: (name) => packs.get(name),
    // What the emscripten module takes from the loader.
    moduleHooks: () => ({
      locateFile: (name) => build.files[name] || name,
      instantiateWasm: (imports, receive) => {
        instantiate(imports, receive).catch((error) => window.Module.tbFailed(
          say('page.notDownloaded') + ' (' + error.message + ')'));
        return {};
      },
      setStatus: (status) => {
        if (status && status.startsWith('Running')) text.textContent = 'Starting…';
      },
      // The game waits at its loading mark: the page shows how much is still to come.
      tbWaitingForPacks: (waiting) => {
        arriving.hidden = !waiting;
        if (waiting) waits.push({ from: performance.now(), to: null });
        else if (waits.length) waits[waits.length - 1].to = performance.now();
      },
    }),
  };
})();
