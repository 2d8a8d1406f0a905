'use strict';
// The page around the game: the windows' elements and canvases, the pictures,
// the sound, the dialogs, and the score folder's storage (storage.js)
// started. The page calls the game's webui_ functions as input comes; each
// call returns when the game's next timer is due, and one timeout wakes it
// then.
const Page = (() => {
  const windows = new Map(); // id -> {el, canvas, ctx}
  const pictures = {};
  let nextBox = 1;
  let ready = false, failed = false, inGame = false, timer = null, wake = -1;
  const audio = {ctx: null, buffers: [], current: null};
  // What the tests read: the cues started and the boxes shown, in order.
  const log = {cues: [], beeps: 0, boxes: [], calls: 0, frames: 0, errors: [], times: []};
  const KeptTimes = 1000; // a few stages' worth: the page may be played for hours
  let state = {};
  function setState(json) {
    const now = JSON.parse(json);
    // When each second of the play clock went by, against the page's own clock.
    if (now.time !== state.time && log.times.push([performance.now(), now.time, now.clock]) > KeptTimes)
      log.times.shift();
    tellScoreAndTime(now);
    state = now;
  }
  const desk = () => document.getElementById('desk');

  // ---- windows and painting
  let forcedRatio = 0; // tests draw at a density of their choice
  function pixelRatio() { return forcedRatio || window.devicePixelRatio || 1; }
  let paintRatio = 1; // device pixels to a CSS pixel of the window being painted

  function createWindow(id, caption, width, height, titled) {
    const el = document.createElement('div');
    el.className = id === 1 ? 'window main' : 'window small' + (titled ? ' titled' : ' framed');
    el.dataset.window = id;
    if (id === 1) {
      el.appendChild(menuBar());
      document.title = caption;
    } else if (titled) {
      const bar = document.createElement('div');
      bar.className = 'caption';
      bar.textContent = caption;
      dragBy(bar, el);
      el.appendChild(bar);
    }
    if (id !== 1) el.setAttribute('role', 'dialog');
    const canvas = document.createElement('canvas');
    canvas.setAttribute('aria-hidden', 'true'); // the mirror below is what a screen reader reads
    el.appendChild(canvas);
    const mirror = document.createElement('div');
    mirror.className = 'reading';
    el.appendChild(mirror);
    listen(canvas, id);
    (id === 1 ? desk() : document.body).appendChild(el);
    const w = {el, canvas, mirror, ctx: canvas.getContext('2d', {alpha: false}), width, height, scale: 1, reading: ''};
    windows.set(id, w);
    fit(w);
  }

  // Each window scaled whole to fit the viewport: smaller where it would be
  // cut off, and on touch screens larger too, up to MaxScale. Its canvas
  // keeps a device pixel to each pixel of the display, so it stays crisp.
  const Margin = 4, MaxScale = 2;
  function fit(w) {
    const dpr = pixelRatio();
    // The menu bar or caption at scale 1, from its height at the window's scale now: laid out
    // at scale 1 for a moment, the window could overflow a phone's screen, which would widen
    // the viewport for good.
    const chrome = w.el.offsetHeight ? (w.el.offsetHeight - w.canvas.offsetHeight) / w.scale : 0;
    const most = matchMedia('(pointer: coarse)').matches ? MaxScale : 1;
    const room = Math.min((innerWidth - 2 * Margin) / w.width, (innerHeight - 2 * Margin) / (w.height + chrome));
    const wanted = Math.max(0.25, Math.min(most, room));
    // Whole device pixels across, so no column is smeared.
    w.scale = Math.floor(w.width * wanted * dpr) / (w.width * dpr);
    w.el.style.setProperty('--scale', w.scale);
    w.canvas.style.width = w.width * w.scale + 'px';
    w.canvas.style.height = w.height * w.scale + 'px';
    w.canvas.dataset.width = w.width;
    w.canvas.dataset.height = w.height;
    w.mirror.style.left = w.canvas.offsetLeft + 'px';
    w.mirror.style.top = w.canvas.offsetTop + 'px';
    if (w.el.style.left) place(w, parseFloat(w.el.style.left), parseFloat(w.el.style.top));
  }
  // A small window stays inside the viewport.
  function place(w, left, top) {
    w.el.style.left = Math.max(0, Math.min(left, innerWidth - w.el.offsetWidth)) + 'px';
    w.el.style.top = Math.max(0, Math.min(top, innerHeight - w.el.offsetHeight)) + 'px';
  }
  function refit() {
    for (const w of windows.values()) fit(w);
    call('repaint');
  }

  function showWindow(id, visible) {
    const w = windows.get(id);
    if (!w) return;
    w.el.hidden = !visible;
    if (visible) fit(w);
    if (visible && id !== 1 && !w.placed) {
      // Centred over the page the first time it opens.
      place(w, (innerWidth - w.el.offsetWidth) / 2, (innerHeight - w.el.offsetHeight) / 2);
      w.placed = true;
    }
  }

  function destroyWindow(id) {
    const w = windows.get(id);
    if (w) w.el.remove();
    windows.delete(id);
  }

  function beginPaint(id) {
    const w = windows.get(id);
    paintRatio = pixelRatio() * w.scale;
    const width = Math.round(w.width * paintRatio), height = Math.round(w.height * paintRatio);
    if (w.canvas.width !== width || w.canvas.height !== height) {
      w.canvas.width = width;
      w.canvas.height = height;
    }
    w.ctx.setTransform(paintRatio, 0, 0, paintRatio, 0, 0);
    w.ctx.imageSmoothingEnabled = true;
    if (!log.frames++) log.firstFrame = performance.now();
    return w.ctx;
  }

  // ---- the screen reader's mirror of each window: real elements over the
  // canvas, made from the game's own reading of the window (accessibility.cpp)
  function read(id, json) {
    const w = windows.get(id);
    if (!w || w.reading === json) return;
    w.reading = json;
    const {name, items} = JSON.parse(json);
    if (id !== 1) w.el.setAttribute('aria-label', name);
    const have = w.mirror.children;
    while (have.length > items.length) have[have.length - 1].remove();
    items.forEach((item, i) => {
      const tag = item.role === 'button' ? 'button' : 'div';
      let e = have[i];
      if (!e || e.tagName.toLowerCase() !== tag || e.dataset.role !== item.role) {
        const fresh = document.createElement(tag);
        if (item.role) fresh.setAttribute('role', item.role);
        fresh.dataset.role = item.role;
        fresh.tabIndex = -1; // Tab is the game's own; a reader reaches them by its own keys
        // A reader's press is the widget's own click.
        fresh.addEventListener('click', () => {
          if (fresh.dataset.widget >= 0) call('activate', id, Number(fresh.dataset.widget));
        });
        e ? e.replaceWith(fresh) : w.mirror.appendChild(fresh);
        e = fresh;
      }
      // Only what changed is touched: each change is work for the reader too.
      const set = (name, value) => { if (e.getAttribute(name) !== String(value)) e.setAttribute(name, value); };
      e.dataset.widget = item.role === 'button' || item.role === 'radio' ? item.widget : -1;
      const labelled = item.role === 'img' || item.role === 'progressbar' || item.role === 'group';
      if (labelled) set('aria-label', item.name);
      if (e.textContent !== (labelled ? '' : item.name)) e.textContent = labelled ? '' : item.name;
      if (item.role === 'progressbar') {
        set('aria-valuemin', 0);
        set('aria-valuemax', item.max);
        set('aria-valuenow', item.value);
      }
      if (item.role === 'radio') set('aria-checked', item.checked);
      const place = [item.x, item.y, item.w, item.h].join();
      if (e.dataset.place !== place) {
        e.dataset.place = place;
        e.style.cssText = `left:calc(var(--scale) * ${item.x}px);top:calc(var(--scale) * ${item.y}px);` +
          `width:calc(var(--scale) * ${item.w}px);height:calc(var(--scale) * ${item.h}px)`;
      }
    });
  }
  // The score and the time told as they change in play, but no more often
  // than a player can listen to.
  const LiveEveryMs = 5000;
  const live = {text: '', at: -Infinity};
  function tellScoreAndTime(now) {
    const p = document.getElementById('live');
    if (!p) return;
    if (now.phase !== 2 && now.phase !== 3) {
      p.textContent = live.text = ''; // nothing stale once play is over
      return;
    }
    const text = `SCORE ${now.score}, TIME ${now.time}`;
    if (text === live.text || performance.now() - live.at < LiveEveryMs) return;
    live.text = text;
    live.at = performance.now();
    p.textContent = text;
  }

  // ---- the menu bar: the desktop's keyboard way too, F10 or Alt, then the
  // arrows and Enter, Esc back to the game
  function menuBar() {
    const menu = document.createElement('nav');
    menu.className = 'menubar';
    menu.setAttribute('role', 'menubar');
    for (const [label, kind] of [['END', 4], ['バージョン情報', 5]]) {
      const item = document.createElement('button');
      item.textContent = label;
      item.setAttribute('role', 'menuitem');
      item.tabIndex = kind === 4 ? 0 : -1;
      item.dataset.menu = kind;
      // A click leaves the keys with the game.
      item.addEventListener('mousedown', e => e.preventDefault());
      item.addEventListener('click', () => {
        unlockAudio();
        toGame();
        call('menu', kind === 4 ? 0 : 1);
      });
      menu.appendChild(item);
    }
    return menu;
  }
  const menuItems = () => [...document.querySelectorAll('.menubar [role=menuitem]')];
  function toMenu(item = menuItems()[0]) {
    for (const i of menuItems()) i.tabIndex = i === item ? 0 : -1;
    item.focus();
  }
  function toGame() {
    if (document.activeElement && document.activeElement !== document.body) document.activeElement.blur();
  }
  // Keys on the menu bar: true when taken.
  function menuKey(e) {
    const items = menuItems(), at = items.indexOf(document.activeElement);
    if (at < 0) return false;
    const step = {37: -1, 39: 1}[e.keyCode];
    if (step) toMenu(items[(at + step + items.length) % items.length]);
    else if (e.keyCode === 36 || e.keyCode === 35) toMenu(items.at(e.keyCode === 36 ? 0 : -1));
    else if (e.keyCode === 13 || e.keyCode === 32) items[at].click();
    else if (e.keyCode === 27 || e.keyCode === 121) toGame();
    else return e.keyCode === 38 || e.keyCode === 40; // the items open no menus; the page does not scroll
    return true;
  }

  function dragBy(handle, el) {
    handle.addEventListener('pointerdown', e => {
      const dx = e.clientX - el.offsetLeft, dy = e.clientY - el.offsetTop;
      handle.setPointerCapture(e.pointerId);
      const move = m => { el.style.left = m.clientX - dx + 'px'; el.style.top = m.clientY - dy + 'px'; };
      handle.addEventListener('pointermove', move);
      handle.addEventListener('pointerup', () => handle.removeEventListener('pointermove', move), {once: true});
    });
  }

  // ---- text
  const measurer = document.createElement('canvas').getContext('2d');
  function measure(text, font) {
    measurer.font = font;
    return measurer.measureText(text).width;
  }

  // ---- pictures, in 1x and 2x drawings; each display takes the one that
  // fits, the 2x ones fetched once a display needs them
  const Pictures = ['face', 'face64', 'hole', 'monster', 'struck', 'title'];
  let dense = null; // the 2x drawings' loading, once begun
  function loadPictures(files) {
    return Promise.all(files.map(file => new Promise(done => {
      const img = new Image();
      img.onload = () => { pictures[file] = img; done(); };
      img.onerror = () => done();
      img.src = 'assets/' + file + '.png';
    })));
  }
  function loadDense() {
    dense ||= loadPictures(Pictures.map(name => name + '@2x'));
    return dense;
  }
  function picture(name) {
    const one = pictures[name];
    if (!one) return null;
    if (paintRatio > 1.5 && !dense) loadDense().then(() => call('repaint'));
    const two = paintRatio > 1.5 && pictures[name + '@2x'];
    return {image: two || one, width: one.naturalWidth, height: one.naturalHeight};
  }

  // ---- modal boxes: the page's dialog over the dimmed page, answered as a
  // desktop message box is: by OK, and by Enter or Esc wherever the focus went
  const shownBoxes = []; // how to answer each box up, the top one last
  function openBox(text, title) {
    const id = nextBox++;
    const dialog = document.createElement('dialog');
    dialog.className = 'box';
    dialog.innerHTML = '<div class="caption"></div><p></p><form method="dialog"><button>OK</button></form>';
    const caption = dialog.querySelector('.caption'), message = dialog.querySelector('p');
    caption.textContent = title;
    message.textContent = text;
    caption.id = 'box-caption-' + id;
    message.id = 'box-text-' + id;
    dialog.setAttribute('aria-labelledby', caption.id);
    dialog.setAttribute('aria-describedby', message.id);
    let answered = false;
    const answer = () => {
      if (answered) return;
      answered = true;
      shownBoxes.splice(shownBoxes.indexOf(answer), 1);
      dialog.close();
      dialog.remove();
      call('answered', id);
    };
    const ok = dialog.querySelector('button');
    dialog.querySelector('form').addEventListener('submit', e => { e.preventDefault(); answer(); });
    // A tap answers when the finger lifts from OK, not on the click the
    // browser may or may not make of it after a swipe.
    ok.addEventListener('touchend', e => { e.preventDefault(); answer(); });
    dialog.addEventListener('cancel', e => { e.preventDefault(); answer(); });
    document.body.appendChild(dialog);
    dialog.showModal();
    ok.focus();
    shownBoxes.push(answer);
    log.boxes.push({title, text});
    return id;
  }
  // ---- sound: the four cues decoded once; the first one after a click or a key
  function loadSound() {
    try {
      audio.ctx = new AudioContext();
    } catch (e) {
      return;
    }
    ['a', 'b', 'c', 'd'].forEach((name, i) => {
      fetch('wav/' + name + '.wav')
        .then(r => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(r.status))))
        .then(bytes => audio.ctx.decodeAudioData(bytes))
        .then(buffer => { audio.buffers[i] = buffer; }, () => { audio.buffers[i] = null; });
    });
  }
  function unlockAudio() {
    if (audio.ctx && audio.ctx.state === 'suspended') audio.ctx.resume();
  }
  function stopCue() {
    if (!audio.current) return;
    try { audio.current.stop(); } catch (e) { /* already ended */ }
    audio.current = null;
  }
  function playCue(cue) {
    log.cues.push({cue, at: performance.now()});
    stopCue();
    if (!audio.ctx) return;
    const buffer = audio.buffers[cue];
    if (buffer === null) return beep();
    if (!buffer) return; // still decoding
    const source = audio.ctx.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.ctx.destination);
    source.start();
    audio.current = source;
  }
  // The desktop's default alert, as a short tone.
  function beep() {
    log.beeps++;
    if (!audio.ctx) return;
    stopCue();
    const tone = audio.ctx.createOscillator(), gain = audio.ctx.createGain();
    tone.frequency.value = 880;
    gain.gain.value = 0.1;
    tone.connect(gain).connect(audio.ctx.destination);
    tone.start();
    tone.stop(audio.ctx.currentTime + 0.12);
  }

  // A swipe on a touch screen is an arrow key: up or down charge, left the
  // super attack, right healing. A tap is a click.
  const Swipe = 30;
  function listen(canvas, id) {
    const touches = new Map();
    const scale = () => windows.get(id)?.scale || 1;
    canvas.addEventListener('pointerdown', e => {
      if (e.button !== 0) return;
      unlockAudio();
      log.pointerAt = performance.now();
      canvas.setPointerCapture(e.pointerId);
      const x = e.offsetX / scale(), y = e.offsetY / scale();
      if (e.pointerType === 'touch') touches.set(e.pointerId, {x, y});
      else call('press', id, x, y);
    });
    canvas.addEventListener('pointerup', e => {
      if (e.button !== 0) return;
      const x = e.offsetX / scale(), y = e.offsetY / scale();
      const start = touches.get(e.pointerId);
      if (!start) return call('release', id, x, y);
      touches.delete(e.pointerId);
      const dx = x - start.x, dy = y - start.y;
      if (Math.max(Math.abs(dx), Math.abs(dy)) < Swipe) {
        call('press', id, start.x, start.y);
        call('release', id, start.x, start.y);
      } else {
        const key = Math.abs(dx) > Math.abs(dy) ? (dx < 0 ? 37 : 39) : dy < 0 ? 38 : 40;
        call('key', key, 0, 0);
      }
    });
    canvas.addEventListener('pointercancel', e => touches.delete(e.pointerId));
    canvas.addEventListener('contextmenu', e => e.preventDefault());
  }
  // Keys the page would otherwise use to scroll or move its own focus.
  const PageKeys = new Set([9, 13, 27, 32, 37, 38, 39, 40]);
  let altAlone = false; // Alt pressed and let go with no other key: the menu
  function onKey(e) {
    unlockAudio();
    altAlone = e.keyCode === 18 && !e.repeat;
    // A box up takes the keys: Enter or Esc answer the top one, whatever has
    // the focus; the others (Tab, Space on OK) are the dialog's own.
    if (shownBoxes.length) {
      if ((e.keyCode === 13 || e.keyCode === 27) && !e.repeat) shownBoxes.at(-1)();
      if (e.keyCode === 13 || e.keyCode === 27) e.preventDefault();
      return;
    }
    if (menuKey(e)) return e.preventDefault();
    if (e.keyCode === 121 && ready && !state.ended) {
      e.preventDefault();
      return toMenu();
    }
    // A control of the page's own (How to play, Play again) keeps its keys;
    // Esc hands them back to the game.
    const a = document.activeElement;
    if (a && a !== document.body && (!a.closest('.window') || a.closest('.menubar'))) {
      if (e.keyCode === 27) toGame();
      return;
    }
    if (!ready || state.ended) return;
    if (PageKeys.has(e.keyCode)) e.preventDefault();
    call('key', e.keyCode, e.shiftKey ? 1 : 0, e.ctrlKey ? 1 : 0);
  }
  function onKeyUp(e) {
    if (e.keyCode !== 18 || !altAlone) return;
    altAlone = false;
    if (shownBoxes.length || !ready || state.ended) return;
    e.preventDefault();
    if (menuItems().includes(document.activeElement)) toGame();
    else toMenu();
  }

  // ---- calls into the game, whenever the page likes. An event that the
  // game's own call sets off (a focus moved, a dialog shown) waits for it.
  function call(name, ...args) {
    if (!ready || failed) return;
    if (inGame) return queueMicrotask(() => call(name, ...args));
    inGame = true;
    log.calls++;
    let ms;
    try {
      ms = Module['_webui_' + name](...args);
    } catch (e) {
      return fail(e);
    } finally {
      inGame = false;
    }
    // The one timeout: at the game's next due timer, none while nothing is due.
    clearTimeout(timer);
    wake = ms;
    timer = ms >= 0 ? setTimeout(() => call('tick'), ms) : null;
  }
  function fail(e) {
    failed = true; // nothing may enter a game in an unknown state
    clearTimeout(timer);
    log.errors.push(String(e && e.stack || e));
    notice('The game stopped on an error: reload the page to play again.');
    console.error(e);
  }

  // ---- the score file's folder, loaded from IndexedDB before the game starts
  async function mountScores() {
    if (typeof ScoreStore !== 'object') return;
    await ScoreStore.mount(why => notice('The records cannot be kept: ' + why + '. They last until the page closes.'));
    // Each write's outcome goes to the game like any input, also while a box is up.
    ScoreStore.tell(outcome => call('stored', outcome));
  }

  function notice(text) {
    const p = document.getElementById('notice');
    if (p.textContent.includes(text)) return;
    p.hidden = false;
    p.textContent = (p.textContent ? p.textContent + ' ' : '') + text;
  }

  // END cannot close a tab: the game ends and says so, with a way to play again.
  function closingScreen() {
    for (const w of windows.values()) w.el.hidden = true;
    document.getElementById('closing').hidden = false;
    desk().hidden = true;
    document.getElementById('again')?.focus();
  }

  // ---- start: the game's code, the pictures and the fonts fetched at once;
  // the game starts once all are in, so its first frame is the real one, and
  // the cues are fetched after it
  const Faces = ['GK Comic Neue', 'bold 10px "GK Comic Neue"', 'bold italic 10px "GK Comic Neue"',
    'GK RocknRoll One', 'GK Noto Sans JP'];
  function start() {
    document.addEventListener('keydown', onKey);
    document.addEventListener('keyup', onKeyUp);
    // Alt held through a click is no menu key.
    document.addEventListener('pointerdown', () => { altAlone = false; }, true);
    window.addEventListener('resize', refit);
    window.matchMedia && watchPixelRatio();
    document.getElementById('again').addEventListener('click', () => location.reload());
    const fonts = Faces.map(f => (f.includes('px') ? f : '10px "' + f + '"')).map(f => document.fonts.load(f, 'A'));
    // The page laid out with its fonts while the game's code is still on its way.
    const shown = Promise.all([loadPictures(Pictures), pixelRatio() > 1.5 && loadDense(), ...fonts]).catch(() => {})
      .then(() => document.body.offsetHeight);
    if (typeof ScoreStore === 'object') ScoreStore.read();
    const loaded = new Promise(resolve => {
      window.Module = {
        onRuntimeInitialized: () => mountScores().then(resolve),
        print: t => console.log(t),
        printErr: t => console.warn(t),
      };
    });
    const script = document.createElement('script');
    script.src = 'gorvante-keldro.js';
    document.body.appendChild(script);
    Promise.all([shown, loaded]).then(() => {
      ready = true;
      call('start');
      loadSound();
    });
    if ('serviceWorker' in navigator && location.protocol !== 'file:' && !location.search.includes('nosw'))
      navigator.serviceWorker.register('sw.js').catch(() => {});
  }
  // A window dragged to another display, or the page zoomed: every canvas again at the new ratio.
  function watchPixelRatio() {
    const query = window.matchMedia('(resolution: ' + pixelRatio() + 'dppx)');
    query.addEventListener('change', () => { refit(); watchPixelRatio(); }, {once: true});
  }

  return {
    createWindow, showWindow, destroyWindow, beginPaint, pixelRatio, measure, picture, openBox, read,
    playCue, beep, closingScreen, start, log, setState, get state() { return state; },
    get paintRatio() { return paintRatio; },
    forceRatio(r) { forcedRatio = r; },
    // In the game's call, or stopped on an error.
    get busy() { return inGame || failed; }, get wake() { return wake; },
  };
})();

// The front-end's tests load this page's parts without the game.
if (!window.GK_NO_START) Page.start();
