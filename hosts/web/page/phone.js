// The page as a phone shows it: the turn-your-phone picture in portrait (the game in the
// background behind it), the field and the full-screen button kept clear of each other and of
// the screen's cut-outs (safe areas), the screen kept awake while a battle runs, a save that
// failed told once, and the host's own messages (no store, the daily present) as notices over
// the game. The host reads tbPhone.area() and tbPhone.covered() every frame.
'use strict';
window.tbPhone = (function () {
  const $ = (id) => document.getElementById(id);
  const FIELD = { width: 960, height: 640 };
  const BUTTON_ROOM = 52;        // the full-screen button (40 px), its margin and a gap to the field
  const NOTICE_MS = 8000;        // how long a notice stays

  // ---- The field's room: the window less the safe areas and, where no bar holds it, the button's strip ----

  const probe = document.createElement('div');
  probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
    'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
  let room = null;

  function insets() {
    if (!probe.isConnected) document.body.appendChild(probe);
    const style = getComputedStyle(probe);
    const px = (value) => parseFloat(value) || 0;
    return { top: px(style.paddingTop), right: px(style.paddingRight), bottom: px(style.paddingBottom), left: px(style.paddingLeft) };
  }

  function fit(width, height) {
    const scale = Math.min(width / FIELD.width, height / FIELD.height);
    return { width: FIELD.width * scale, height: FIELD.height * scale };
  }

  function buttonShown() {
    const button = $('fullscreen');
    return !!button && !button.hidden;
  }

  // The button sits in the bottom right corner; when neither bar is wide enough to hold it the
  // field moves aside (whichever way it stays larger) and leaves a strip for it.
  function layout() {
    const inset = insets();
    const width = Math.max(1, innerWidth - inset.left - inset.right);
    const height = Math.max(1, innerHeight - inset.top - inset.bottom);
    let right = 0, bottom = 0;
    if (buttonShown()) {
      const field = fit(width, height);
      const barX = (width - field.width) / 2, barY = (height - field.height) / 2;
      if (barX < BUTTON_ROOM && barY < BUTTON_ROOM) {
        if (fit(width - BUTTON_ROOM, height).width >= fit(width, height - BUTTON_ROOM).width) right = BUTTON_ROOM;
        else bottom = BUTTON_ROOM;
      }
    }
    room = { width: width - right, height: height - bottom };
    document.body.style.padding = `${inset.top}px ${inset.right + right}px ${inset.bottom + bottom}px ${inset.left}px`;
    cover();
  }

  function area() {
    if (!room) layout();
    return room;
  }

  // ---- Portrait: the picture over the page ----

  const portrait = matchMedia('(orientation: portrait)');
  const touchScreen = () => navigator.maxTouchPoints > 0 || matchMedia('(any-pointer: coarse)').matches;

  function cover() {
    const turn = $('turn');
    if (!turn) return;
    const show = portrait.matches && touchScreen();
    if (turn.hidden === !show) return;
    turn.hidden = !show;
    keepAwake();
  }

  function covered() {
    const turn = $('turn');
    return !!turn && !turn.hidden;
  }

  // ---- The screen awake while a battle runs, and the page is shown and not covered ----

  let battle = false;
  let lock = null;
  let asking = false;
  let refused = false;

  const wantAwake = () => battle && !document.hidden && !covered();

  async function keepAwake() {
    if (!navigator.wakeLock) return;
    if (wantAwake() && !lock && !asking) {
      asking = true;
      try {
        const sentinel = await navigator.wakeLock.request('screen');
        lock = sentinel;
        // The browser lets it go by itself when the page is hidden.
        sentinel.addEventListener('release', () => { if (lock === sentinel) lock = null; });
      } catch (error) {
        if (!refused) console.warn('tissueball: the screen may sleep during battles (' + error.message + ')');
        refused = true;
      }
      asking = false;
    }
    if (lock && !wantAwake()) {
      const sentinel = lock;
      lock = null;
      sentinel.release().catch(() => {});
    }
  }

  function setBattle(running) {
    battle = running;
    keepAwake();
  }

  // ---- Notices over the game, which goes on: a save that failed (once a page), the host's messages ----

  let noticeTimer = 0;
  const notices = [];  // every text shown, in order
  function notice(text) {
    notices.push(text);
    const element = $('notice');
    element.textContent = text;
    element.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => { element.hidden = true; }, NOTICE_MS);
  }

  let saveFailureTold = false;
  function saveFailed() {
    if (saveFailureTold) return;
    saveFailureTold = true;
    notice(window.tbLoader.say('page.notSaved'));
  }

  // The host's message, the game's language first, as the page's own are.
  function tell(korean, english) {
    const englishFirst = window.tbLoader && window.tbLoader.language === 'en';
    notice((englishFirst ? [english, korean] : [korean, english]).join('\n'));
  }

  // Loaded at the end of the body: the page's elements are there.
  window.addEventListener('resize', layout);
  window.addEventListener('orientationchange', layout);
  portrait.addEventListener('change', layout);
  document.addEventListener('fullscreenchange', layout);
  document.addEventListener('visibilitychange', keepAwake);
  new MutationObserver(layout).observe($('fullscreen'), { attributes: true, attributeFilter: ['hidden'] });
  layout();

  return {
    area,
    covered,
    battle: setBattle,
    saveFailed,
    tell,
    awake: () => !!lock && !lock.released,
    noticesShown: () => notices.length,
    notices: () => notices.slice(),
  };
})();
