// One tab plays, so two never write the save over each other: the playing tab holds a lock of
// the browser's (Web Locks) for as long as it runs. A tab opened beside it says so and offers to
// play here; asked, the playing tab stops, waits for its last save to be written, lets the lock
// go and says so, and the asking tab starts with that save.
'use strict';
window.tbTabs = (function () {
  const LOCK = 'tissueball-game';
  const CHANNEL = 'tissueball-tabs';
  const TAKE = 'take';
  const LAST_SAVE_MS = 8000;  // the longest a stopping tab waits for its last write (each write gives up after 4 s)
  const $ = (id) => document.getElementById(id);
  const locks = navigator.locks;
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(CHANNEL) : null;
  let letGo = null;   // while this tab plays: ends its hold on the lock
  let say = null;

  // The lock is held until the promise the callback returns settles.
  function playHere(start) {
    return () => new Promise((resolve) => {
      letGo = resolve;
      $('tabs').hidden = true;
      start();
    });
  }

  function offer(start) {
    const button = $('tabs-play');
    const text = $('tabs-text');
    text.textContent = window.tbLoader.say('page.otherTab');
    button.disabled = false;
    $('tabs').hidden = false;
    button.onclick = () => {
      button.disabled = true;
      text.textContent = window.tbLoader.say('page.waitingForTab');
      locks.request(LOCK, playHere(start));
      channel.postMessage(TAKE);
    };
  }

  function saved() {
    if (typeof Module.tbWhenSaved !== 'function') return Promise.resolve();
    return Promise.race([Module.tbWhenSaved(), new Promise((resolve) => setTimeout(resolve, LAST_SAVE_MS))]);
  }

  async function handOver() {
    if (!letGo) return;
    const running = !!(window.Module && Module.calledRun && Module._web_stop);
    if (!running) {
      // Still loading: nothing to save. Let the lock go with the page, and wait our turn again.
      location.reload();
      return;
    }
    Module._web_stop();
    await saved();
    say(window.tbLoader.say('page.movedToTab'));
    const release = letGo;
    letGo = null;
    release();
  }

  // Starts the game once this tab may play; `tell` shows the page's message.
  function play(start, tell) {
    say = tell;
    if (!locks || !channel) {
      console.warn('tissueball: this browser cannot keep its tabs apart (no Web Locks); each tab plays on its own save');
      start();
      return;
    }
    channel.onmessage = (event) => { if (event.data === TAKE) handOver(); };
    locks.request(LOCK, { ifAvailable: true }, (lock) => (lock ? playHere(start)() : offer(start)));
  }

  return { play, playing: () => !!letGo };
})();
