'use strict';
// The score file's folder in IndexedDB, in the layout Emscripten's IDBFS
// gives it (database "/save", store FILE_DATA, one entry a file named by its
// path, its bytes in `contents`), so the records of earlier releases load.
//
// The game reads and writes its folder in memory (/save, through its webfiles_
// functions); this page loads the folder from IndexedDB before the game
// starts, and after each save writes back what changed. Tabs of one browser share the folder, so a write is a
// compare-and-swap in one readwrite transaction, which IndexedDB runs one
// after another across tabs: when another tab wrote any of the same files
// since this tab read them, nothing is written, the folder is read again and
// the game saves again on the fresh files, merging as the desktop's save does
// under its lock. Every outcome reaches the game within a bounded time.
const ScoreStore = (() => {
  const Store = 'FILE_DATA', Folder = '/save/';
  // A plain file that only its owner reads and writes, as the game's saves make them.
  const FileMode = 0o100600;
  // How long IndexedDB may take to answer before the records are given up for this page.
  const Patience = 8000;
  // What the game is told of a write: done, or read again and save again, or failed (with why).
  const Outcome = {done: 0, conflict: 1, failed: 2};
  const Why = {full: 1, refused: 2, stopped: 3, silent: 4};
  let db = null;
  let base = new Map(); // file name -> bytes, as this tab last read or wrote them
  let told = null; // where the game hears of each write
  let lastFailure = ''; // the last failed write's reason, in words

  // An entry's bytes, whatever shape it has: a damaged entry is a damaged
  // file, which the game keeps aside and replaces as it does on a disk.
  function bytesOf(entry) {
    const c = entry && typeof entry === 'object' ? entry.contents : entry;
    if (c instanceof Uint8Array) return c;
    if (c instanceof ArrayBuffer) return new Uint8Array(c);
    if (ArrayBuffer.isView(c)) return new Uint8Array(c.buffer, c.byteOffset, c.byteLength);
    if (typeof c === 'string') return new TextEncoder().encode(c);
    let text;
    try { text = JSON.stringify(entry); } catch (e) { text = undefined; }
    return new TextEncoder().encode(text === undefined ? String(entry) : text);
  }
  const isFolder = entry => entry && typeof entry === 'object' && typeof entry.mode === 'number' &&
    (entry.mode & 0o170000) === 0o040000;
  const same = (a, b) => a === b || (!!a && !!b && a.length === b.length && a.every((x, i) => x === b[i]));

  // The words a player understands for what IndexedDB said.
  function why(error) {
    const name = error && error.name;
    if (name === 'QuotaExceededError') return Why.full;
    if (name === 'AbortError') return Why.stopped;
    if (name === 'SecurityError' || name === 'InvalidStateError' || name === 'NotAllowedError') return Why.refused;
    return Why.stopped;
  }
  const Words = {
    [Why.full]: 'the browser\'s storage for this site is full',
    [Why.refused]: 'the browser does not let this page keep data (a private window, or site data switched off)',
    [Why.stopped]: 'the browser\'s storage stopped with an error',
    [Why.silent]: 'the browser\'s storage did not answer',
  };

  // Calls `done` once: with the outcome, or with `late` once `Patience` runs out.
  function bounded(done, ...late) {
    let over = false;
    const timer = setTimeout(() => finish(...late), Patience);
    function finish(...args) {
      if (over) return;
      over = true;
      clearTimeout(timer);
      done(...args);
    }
    return finish;
  }

  // The database the page began opening as it started (index.html), with its store.
  function open(done) {
    const finish = bounded(done, null, Why.silent);
    const opening = window.scoreDatabase || Promise.resolve({error: {name: 'NotAllowedError'}});
    opening.then(({db, error}) => (db ? finish(db) : finish(null, why(error))));
  }

  // Every file of the folder, as a Map of name to bytes.
  function readAll(transaction, done) {
    const files = new Map();
    const range = IDBKeyRange.bound(Folder, Folder + '\uffff');
    const cursor = transaction.objectStore(Store).openCursor(range);
    cursor.onsuccess = () => {
      const c = cursor.result;
      if (!c) return done(files);
      const name = String(c.key).slice(Folder.length);
      if (name && !/[/\n]/.test(name) && !isFolder(c.value)) files.set(name, bytesOf(c.value));
      c.continue();
    };
  }

  // The game's folder in memory, by the names of its files.
  const Game = {
    names: () => Module.ccall('webfiles_names', 'string', ['string'], [Folder]).split('\n').filter(Boolean),
    read(name) {
      const size = Module.ccall('webfiles_get', 'number', ['string'], [Folder + name]), at = Module._webfiles_data();
      return size < 0 ? null : Module.HEAPU8.slice(at, at + size);
    },
    write(name, bytes) {
      // The room first: making it may grow the memory, which replaces HEAPU8.
      const at = Module._webfiles_buffer(bytes.length);
      Module.HEAPU8.set(bytes, at);
      Module.ccall('webfiles_put', null, ['string'], [Folder + name]);
    },
  };
  function writeFolder(files) {
    Module.ccall('webfiles_clear', null, ['string'], [Folder]);
    for (const [name, bytes] of files) Game.write(name, bytes);
    base = files;
  }
  function readFolder() {
    return new Map(Game.names().map(name => [name, Game.read(name)]));
  }

  // The folder as IndexedDB keeps it, read as the page starts, while the
  // game's code is still being fetched and compiled.
  let reading = null;
  function read() {
    reading = new Promise(resolve => {
      open((opened, failure) => {
        if (!opened) return resolve({failure});
        const finish = bounded((files, failure) => resolve(files ? {opened, files} : {failure}), null, Why.silent);
        try {
          const t = opened.transaction(Store, 'readonly');
          t.onabort = () => finish(null, why(t.error));
          readAll(t, files => finish(files));
        } catch (e) {
          finish(null, why(e));
        }
      });
    });
  }

  // Before the game starts, once read() has answered: the folder put in place.
  // `refused` is told why, in words, when the folder can only live in memory.
  async function mount(refused) {
    if (!reading) read();
    const {opened, files, failure} = await reading;
    if (files) {
      db = opened;
      writeFolder(files);
    } else {
      refused(Words[failure]);
    }
  }

  // After a save in memory: writes back what changed. Returns whether a write
  // began, whose outcome comes to `told`; nothing changed or no storage: 0.
  function commit() {
    if (!db) return 0;
    const now = readFolder();
    const changed = [...new Set([...now.keys(), ...base.keys()])].filter(n => !same(now.get(n), base.get(n)));
    if (!changed.length) return 0;
    const finish = bounded((outcome, failure = 0) => {
      lastFailure = failure ? Words[failure] : '';
      told(outcome);
    }, Outcome.failed, Why.silent);
    let t;
    try {
      t = db.transaction(Store, 'readwrite');
    } catch (e) {
      finish(Outcome.failed, why(e));
      return 1;
    }
    let stale = false;
    t.oncomplete = () => {
      base = now;
      finish(Outcome.done);
    };
    t.onabort = () => {
      if (!stale) return finish(Outcome.failed, why(t.error));
      // Read again for the game to merge with, outside the aborted transaction.
      try {
        const again = db.transaction(Store, 'readonly');
        again.onabort = () => finish(Outcome.failed, why(again.error));
        readAll(again, files => {
          writeFolder(files);
          finish(Outcome.conflict);
        });
      } catch (e) {
        finish(Outcome.failed, why(e));
      }
    };
    try {
      const store = t.objectStore(Store);
      let left = changed.length;
      for (const name of changed) {
        const get = store.get(Folder + name);
        get.onsuccess = () => {
          const entry = get.result;
          const stored = entry === undefined || isFolder(entry) ? undefined : bytesOf(entry);
          if (!same(stored, base.get(name))) stale = true;
          if (--left) return;
          if (stale) return t.abort();
          for (const n of changed) {
            if (!now.has(n)) store.delete(Folder + n);
            else store.put({timestamp: new Date(), mode: FileMode, contents: now.get(n)}, Folder + n);
          }
        };
      }
    } catch (e) {
      try { t.abort(); } catch (ignored) { /* already over */ }
      finish(Outcome.failed, why(e));
    }
    return 1;
  }

  // A file of the folder as the game now has it, as text; null for none.
  const text = name => {
    const bytes = Game.read(name);
    return bytes && new TextDecoder().decode(bytes);
  };
  return {read, mount, commit, text, Outcome, tell(to) { told = to; }, get failure() { return lastFailure; }};
})();
