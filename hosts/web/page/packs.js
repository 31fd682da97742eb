// The resources, unpacked into /Resources as their packs arrive (page/loader.js downloads them;
// tools/web/publish.js makes them). The launch pack is there before the game launches; the host
// asks Module.tbPacks whether the others have arrived before the screens that read them.
// Built into tissueball.js (--pre-js), whose JavaScript tools read no destructuring.
Module.tbPacks = (function () {
  const RESOURCES = '/Resources/';
  const build = window.tbBuild;
  const arrived = new Set();
  let waiting = false;

  const standIns = new Set(build.standIns || []);

  function unpack(buffer, first) {
    const view = new DataView(buffer);
    const indexLength = view.getUint32(0, true);
    const index = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, indexLength)));
    let offset = 4 + indexLength;
    for (let i = 0; i < index.length; ++i) {
      const file = RESOURCES + index[i][0];
      const size = index[i][1];
      FS.mkdirTree(file.slice(0, file.lastIndexOf('/')));
      FS.writeFile(file, new Uint8Array(buffer, offset, size));
      offset += size;
      // The real picture for a stand-in the game may have made a texture of already.
      // The game names a language's own picture (en/img/...) as the shared one it stands in for.
      if (!first && standIns.has(index[i][0]) && Module.calledRun) {
        Module.ccall('tb_reread_resource', null, ['string'], [index[i][0].replace(/^en\//, '')]);
      }
    }
  }

  function receive(name, buffer) {
    unpack(buffer, name === build.packs[0].name);
    arrived.add(name);
  }

  function setWaiting(now) {
    if (waiting === now) return;
    waiting = now;
    if (Module.tbWaitingForPacks) Module.tbWaitingForPacks(now);
  }

  // A file the game opens before its pack has arrived is a fault of the packs' order: say so.
  function watchOpens() {
    const open = FS.open;
    FS.open = function (path, flags, mode) {
      try {
        return open.apply(this, arguments);
      } catch (error) {
        const name = typeof path === 'string' ? path : '';
        if (name.startsWith(RESOURCES) && arrived.size < build.packs.length) {
          console.warn('tissueball: the game opened ' + name + ' before its pack arrived');
        }
        throw error;
      }
    };
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    watchOpens();
    const first = build.packs[0];
    const rest = build.packs.slice(1);
    addRunDependency('tissueball-launch-pack');
    window.tbLoader.pack(first.name).then((buffer) => {
      receive(first.name, buffer);
      removeRunDependency('tissueball-launch-pack');
    }, (error) => Module.tbFailed(window.tbLoader.say('page.notDownloaded') + ' (' + error.message + ')'));
    for (const pack of rest) {
      window.tbLoader.pack(pack.name).then((buffer) => receive(pack.name, buffer));
    }
  });

  return {
    // Whether the pack a part of the game needs has arrived ("game": every pack). Asked while a
    // screen waits for it: the page shows the downloads' progress meanwhile.
    ready: function (part) {
      const named = build.packs.some((pack) => pack.name === part);
      const ok = part !== 'game' && named ? arrived.has(part) : arrived.size === build.packs.length;
      setWaiting(!ok);
      return ok;
    },
  };
})();
