'use strict';
// The browser build played in headless Chromium through the DevTools
// protocol, one browser for every case: node test_page.js <page folder> [part of a case's name]
// Prints "N passed, N failed, N skipped" last.
const {launch} = require('./cdp');
const {serve} = require('./serve');

const Phase = {Title: 0, Countdown: 1, Play: 2, SpecialMove: 3, Results: 4, HighScoreShown: 5, Ended: 6};
// Centres of the controls the cases press, in CSS pixels of their window (15 twips a pixel).
const Start = [100.5, 288.5], HighScore = [324.5, 288.5], HighScoreOk = [332.5, 272.5], AboutOk = [166, 171.5];

// The page's server, on a free port, and where it is.
let server, origin, page, passed = 0, failed = 0;
const sleep = ms => new Promise(r => setTimeout(r, ms));
const state = () => page.evaluate('Page.state');
const waitState = (cond, what, ms = 15000) => page.waitFor(`(s => ${cond})(Page.state)`, ms, what);

async function at(windowId, [x, y]) {
  const r = await page.evaluate(`(r => [r.left, r.top])(document.querySelector('[data-window="${windowId}"] canvas').getBoundingClientRect())`);
  return [r[0] + x, r[1] + y];
}
async function clickIn(windowId, point) {
  const [x, y] = await at(windowId, point);
  await page.click(x, y);
}
async function answerBox() {
  const [x, y] = await page.evaluate(`(r => [r.left + r.width / 2, r.top + r.height / 2])(document.querySelector('dialog[open] button').getBoundingClientRect())`);
  await page.click(x, y);
}
// The colour of the main window's canvas at a CSS pixel, as the display shows it.
const pixel = (x, y) => page.evaluate(`(() => {
  const c = document.querySelector('[data-window="1"] canvas'), r = c.width / c.getBoundingClientRect().width;
  return Array.from(c.getContext('2d').getImageData(Math.floor(${x} * r), Math.floor(${y} * r), 1, 1).data.slice(0, 3));
})()`);
const anyPixel = (x1, y1, x2, y2, rgb) => page.evaluate(`(() => {
  const c = document.querySelector('[data-window="1"] canvas'), r = c.width / c.getBoundingClientRect().width;
  const d = c.getContext('2d').getImageData(${x1} * r, ${y1} * r, (${x2} - ${x1}) * r, (${y2} - ${y1}) * r).data;
  for (let i = 0; i < d.length; i += 4) if (d[i] === ${rgb[0]} && d[i + 1] === ${rgb[1]} && d[i + 2] === ${rgb[2]}) return true;
  return false;
})()`);
const scoreFileInIndexedDb = (name = 'GORVANTE.dat') => page.evaluate(`new Promise((resolve, reject) => {
  const open = indexedDB.open('/save');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/save/${name}');
    get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
    get.onerror = () => reject(get.error);
  };
})`);
// The NORMAL record as the page read it, 0 without a file.
const storedNormal = () => page.evaluate(`(() => {
  try { return Number(ScoreStore.text('GORVANTE.dat').trim().split(/ +/)[1]) || 0; }
  catch (e) { return 0; }
})()`);
// An entry of the page's IndexedDB written as the test likes, whatever its shape.
const bytes = text => ({bytes: [...Buffer.from(text)]});
const inIndexedDb = change => `new Promise((resolve, reject) => {
  const open = indexedDB.open('/save', 21);
  open.onupgradeneeded = () => open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const t = open.result.transaction('FILE_DATA', 'readwrite');
    (${change})(t.objectStore('FILE_DATA'));
    t.oncomplete = () => { open.result.close(); resolve(true); };
    t.onerror = () => reject(t.error);
  };
})`;
const putInIndexedDb = (name, entry) => inIndexedDb(`store => {
  const entry = ${JSON.stringify(entry)};
  for (const [k, v] of Object.entries(entry)) if (v && v.bytes) entry[k] = new Uint8Array(v.bytes);
  for (const [k, v] of Object.entries(entry)) if (v && v.spaces) entry[k] = new Uint8Array(v.spaces).fill(32);
  if (typeof entry.timestamp === 'string') entry.timestamp = new Date(entry.timestamp);
  store.put(entry, '/save/${name}');
}`);
const deleteFromIndexedDb = name => inIndexedDb(`store => store.delete('/save/${name}')`);

// START (in BEGINNER mode if asked), one strike, the clock charged away, every box answered.
const Beginner = [96.5, 224.5];
async function playToTimeOver({beginner = false, beat = 0} = {}) {
  if (beginner) await clickIn(1, Beginner);
  await clickIn(1, Start);
  await waitState(`s.phase === ${Phase.Play} && s.monsters.length > 0`, 'play', 15000);
  for (let tries = 0; tries < 300 && (await state()).score <= beat; tries++) {
    const s = await state();
    if (s.monsters.length) await clickIn(1, s.monsters[0]);
    await sleep(50);
  }
  for (let i = 0; i < 120 && !(await page.evaluate('!!document.querySelector("dialog[open]")')); i++)
    await page.key(40, {code: 'ArrowDown', key: 'ArrowDown'});
  while (true) {
    await page.waitFor(`!!document.querySelector("dialog[open]") || Page.state.phase === ${Phase.Title}`, 10000, 'a box');
    if (!(await page.evaluate('!!document.querySelector("dialog[open]")'))) break;
    await answerBox();
    await sleep(100);
  }
  return (await state()).score;
}

// Charges (each charge costs a second of play) until the first box is up.
async function runClockOut(charge) {
  for (let i = 0; i < 150 && !(await page.evaluate('!!document.querySelector("dialog[open]")')); i++) await charge();
  await page.waitFor('!!document.querySelector("dialog[open]")', 5000, 'the first box');
}
// Every box still to come answered by OK, then the title.
async function finishBoxes() {
  for (;;) {
    await page.waitFor(`!!document.querySelector("dialog[open]") || Page.state.phase === ${Phase.Title}`, 10000, 'a box or the title');
    if (!(await page.evaluate('!!document.querySelector("dialog[open]")'))) break;
    await answerBox();
    await sleep(100);
  }
}

function check(what, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${ok || !detail ? '' : ': ' + detail}`);
}
function equal(what, got, want) {
  check(what, JSON.stringify(got) === JSON.stringify(want), `got ${JSON.stringify(got)}, want ${JSON.stringify(want)}`);
}

async function loaded() {
  await page.waitFor('typeof Page !== "undefined" && Page.log.frames > 0 && !Page.busy', 20000, 'the first frame');
}

const cases = {
  async 'the title screen in its colours'() {
    equal('the title panel is pale cyan', await pixel(10, 10), [192, 255, 255]);
    check('GORVANTE is drawn in red', await anyPixel(43, 28, 243, 77, [255, 0, 0]));
    check('its shadow in dark blue', await anyPixel(43, 28, 243, 77, [0, 0, 192]));
    equal('the phase', (await state()).phase, Phase.Title);
    const size = await page.evaluate(`(c => [c.width, c.height, c.style.width])(document.querySelector('[data-window="1"] canvas'))`);
    equal('the canvas at the display\'s pixel ratio', size, [414, 330, '414px']);
  },

  async 'the About window opens from the menu and closes on OK'() {
    await page.evaluate(`document.querySelector('[data-menu="5"]').click()`);
    await waitState('s.form3', 'the About window');
    check('it shows over the page', await page.evaluate(`!document.querySelector('[data-window="3"]').hidden`));
    await clickIn(3, AboutOk);
    await waitState('!s.form3', 'the About window to close');
    check('it hides on OK', await page.evaluate(`document.querySelector('[data-window="3"]').hidden`));
  },

  async 'the menu by keyboard: F10 or Alt, the arrows, Enter, Esc; then the page\'s own controls'() {
    const focused = () => page.evaluate('document.activeElement === document.body ? "the game" : document.activeElement.textContent');
    const steps = [
      ['F10 opens the menu bar on END', [121, 'F10', 'F10'], 'END'],
      ['Right moves to バージョン情報', [39, 'ArrowRight', 'ArrowRight'], 'バージョン情報'],
      ['and on round to END', [39, 'ArrowRight', 'ArrowRight'], 'END'],
      ['Left back', [37, 'ArrowLeft', 'ArrowLeft'], 'バージョン情報'],
      ['Esc hands the keys back to the game', [27, 'Escape', 'Escape'], 'the game'],
      ['Alt alone opens it too', [18, 'AltLeft', 'Alt'], 'END'],
      ['Tab goes on to the page\'s How to play', [9, 'Tab', 'Tab'], 'How to play'],
      ['Esc there hands the keys back to the game', [27, 'Escape', 'Escape'], 'the game'],
    ];
    for (const [what, [code, name, key], want] of steps) {
      await page.key(code, {code: name, key});
      equal(what, await focused(), want);
    }
    equal('the menu bar is a menubar of menu items', await page.evaluate(
      `[document.querySelector('.menubar').getAttribute('role'), ...[...document.querySelectorAll('.menubar button')].map(b => b.getAttribute('role'))]`),
      ['menubar', 'menuitem', 'menuitem']);
    await page.key(121, {code: 'F10', key: 'F10'});
    await page.key(39, {code: 'ArrowRight', key: 'ArrowRight'});
    await page.key(13, {code: 'Enter', key: 'Enter'});
    await waitState('s.form3', 'the About window from the menu\'s Enter');
    equal('Enter on バージョン情報 opens the About window, the keys with the game', await focused(), 'the game');
    await page.key(13, {code: 'Enter', key: 'Enter'});
    await waitState('!s.form3', 'the About window to close on Enter');
    check('and Enter closes it', true);
  },

  async 'on a phone the window fits the viewport, crisp, and OK is a finger\'s size'() {
    const main = page;
    page = await main.browser.newPage();
    try {
      await page.send('Emulation.setDeviceMetricsOverride', {width: 390, height: 844, deviceScaleFactor: 3, mobile: true});
      await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
      await page.navigate(`${origin}/?nosw`);
      await loaded();
      const fit = await page.evaluate(`(() => {
        const w = document.querySelector('[data-window="1"]'), r = w.getBoundingClientRect(), c = w.querySelector('canvas');
        const inside = q => q.left >= 0 && q.top >= 0 && q.right <= 390 && q.bottom <= 844;
        return {window: inside(r), menu: [...w.querySelectorAll('.menubar button')].every(b => inside(b.getBoundingClientRect())),
          crisp: c.width === Math.round(c.getBoundingClientRect().width * 3), proportions: Math.abs(c.width / c.height - 414 / 330) < 0.01};
      })()`);
      equal('no pixel of the window, nor of its menu, outside the viewport; a device pixel to each canvas pixel',
        fit, {window: true, menu: true, crisp: true, proportions: true});
      const scale = await page.evaluate(`document.querySelector('[data-window="1"] canvas').getBoundingClientRect().width / 414`);
      const tap = async ([x, y]) => {
        const [left, top] = await at(1, [0, 0]);
        await page.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: left + x * scale, y: top + y * scale}]});
        await page.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
      };
      await tap(Start);
      await waitState(`s.phase === ${Phase.Play}`, 'play from a tap on the scaled START');
      await runClockOut(() => page.key(40, {code: 'ArrowDown', key: 'ArrowDown'}));
      const ok = await page.evaluate(`(r => [r.width, r.height])(document.querySelector('dialog[open] button').getBoundingClientRect())`);
      check('OK is at least 44 px tall', ok[1] >= 44, `${ok[0]}x${ok[1]}`);
    } finally {
      await page.send('Page.close').catch(() => {});
      page = main;
    }
  },

  async 'a screen reader finds the title, the play and the boxes by their roles and names'() {
    await page.send('Accessibility.enable');
    // Each node a reader can reach, as "role name", with a value or a check where it has one.
    const read = async () => {
      const {nodes} = await page.send('Accessibility.getFullAXTree'), byId = new Map(nodes.map(n => [n.nodeId, n]));
      const out = [];
      const visit = n => {
        if (!n) return;
        if (!n.ignored && n.name?.value && n.role.value !== 'InlineTextBox') {
          const checked = (n.properties || []).find(p => p.name === 'checked');
          out.push([n.role.value, n.name.value, n.value?.value ?? checked?.value.value].filter(x => x !== undefined).join(' '));
        }
        for (const c of n.childIds || []) visit(byId.get(c));
      };
      visit(nodes[0]);
      return out;
    };
    const inOrder = (got, want) => { let at = 0; for (const g of got) if (g === want[at]) at++; return at === want.length; };
    const title = await read();
    const want = ['image GORVANTE KELDRO', 'group MODE SELECT', 'radio BEGINNER false', 'radio NORMAL true',
      'StaticText ？？？？？？', 'button START', 'button END', 'button High Score'];
    check('the title, top-down: the logo, the modes, the buttons', inOrder(title, want), JSON.stringify(title));
    // A reader's press on START is START's click.
    await page.evaluate(`[...document.querySelectorAll('.reading button')].find(b => b.textContent === 'START').click()`);
    await waitState(`s.phase === ${Phase.Play} && s.monsters.length === 1`, 'play from the reader\'s START');
    const play = await read(), [mx, my] = (await state()).monsters[0];
    for (const gauge of ['progressbar 精神力 (spirit) 150', 'progressbar 体力 (stamina) 150', 'progressbar 気合 (charge) 0'])
      check(`in play: ${gauge}`, play.includes(gauge), JSON.stringify(play.filter(n => n.startsWith('progressbar'))));
    const row = Math.floor((my * 15 - 1080) / 960) + 1, column = Math.floor((mx * 15 - 1560) / 1080) + 1;
    const grid = await read().then(r => r.find(n => n.startsWith('image grid')));
    check('the grid says where the monster is', /^image grid: monster in row [1-3], column [1-3]$/.test(grid) &&
      (grid === `image grid: monster in row ${row}, column ${column}` || (await state()).monsters[0][0] !== mx), grid);
    check('the score and the time are told', await page.evaluate(`/^SCORE \\d+, TIME \\d+$/.test(document.getElementById('live').textContent)`));
    await runClockOut(() => page.key(40, {code: 'ArrowDown', key: 'ArrowDown'}));
    const box = await read();
    check('a box is a dialog named by its caption, its OK a button',
      inOrder(box, ['dialog GORVANTE KELDRO', 'StaticText TIME OVER', 'button OK']), JSON.stringify(box));
    await finishBoxes();
    await clickIn(1, HighScore);
    await waitState('s.form2', 'the high-score window');
    const high = await read();
    check('the high-score window is a dialog named by its heading',
      inOrder(high, ['dialog Gorvante Keldro High Score', 'StaticText BEGINNER MODE', 'button O.K.']), JSON.stringify(high));
    await clickIn(2, HighScoreOk);
    await waitState('!s.form2', 'the high-score window to close');
    await page.send('Accessibility.disable');
  },

  async 'START shows READY? and then GO!, and play begins'() {
    await clickIn(1, Start);
    await waitState('s.boad.includes("READY?")', 'READY?');
    check('READY? on the board', true);
    await waitState('s.boad.includes("GO!")', 'GO!', 10000);
    check('then GO!', true);
    await waitState(`s.phase === ${Phase.Play} && s.monsters.length > 0`, 'a monster', 10000);
    const cues = await page.evaluate('Page.log.cues.map(c => c.cue)');
    check('the GO! cue played', cues.includes(3), JSON.stringify(cues));
  },

  async 'a struck monster raises the score'() {
    const before = (await state()).score;
    for (let tries = 0; tries < 100 && (await state()).score === before; tries++) {
      const s = await state();
      if (s.monsters.length) await clickIn(1, s.monsters[0]);
      await sleep(50);
    }
    check('the score rose', (await state()).score > before, `score ${(await state()).score}`);
  },

  async 'an arrow key and the keypad charge the gauge'() {
    const s0 = await state();
    await page.key(38, {code: 'ArrowUp', key: 'ArrowUp'});
    await page.waitFor(`Page.state.kiai < ${s0.kiai}`, 3000, 'the charge');
    const s1 = await state();
    equal('Up charges by one', s0.kiai - s1.kiai, 1);
    await page.key(104, {code: 'Numpad8', key: '8'});
    await page.waitFor(`Page.state.kiai < ${s1.kiai}`, 3000, 'the keypad charge');
    equal('the keypad 8 with Num Lock on too', s1.kiai - (await state()).kiai, 1);
    // On a touch screen a swipe up on the window is the Up key.
    const s2 = await state(), [x, y] = await at(1, [207, 250]);
    const touch = (type, points) => page.send('Input.dispatchTouchEvent', {type, touchPoints: points});
    await touch('touchStart', [{x, y}]);
    await touch('touchMove', [{x, y: y - 40}]);
    await touch('touchMove', [{x, y: y - 80}]);
    await touch('touchEnd', []);
    await page.waitFor(`Page.state.kiai < ${s2.kiai}`, 3000, 'the swipe\'s charge');
    equal('a swipe up charges by one', s2.kiai - (await state()).kiai, 1);
  },

  async 'time over shows its boxes in order, the timers running behind them'() {
    // Each charge costs a second of play: charging runs the clock down.
    for (let i = 0; i < 120 && !(await page.evaluate('!!document.querySelector("dialog[open]")')); i++)
      await page.key(40, {code: 'ArrowDown', key: 'ArrowDown'});
    await page.waitFor('!!document.querySelector("dialog[open]")', 5000, 'the first box');
    const first = await page.evaluate('Page.log.boxes.at(-1)');
    equal('TIME OVER first', first, {title: 'GORVANTE KELDRO', text: 'TIME OVER'});
    // Behind the box the page's one timer wakes the game when a timer is due,
    // and at no other time.
    const s0 = await state(), calls = await page.evaluate('Page.log.calls');
    await sleep(300);
    await answerBox();
    await page.waitFor('Page.log.boxes.length >= 2', 5000, 'the second box');
    const s1 = await state();
    check('the scheduler runs behind the box', s1.clock >= s0.clock + 200, `${s0.clock} -> ${s1.clock}`);
    const woken = (await page.evaluate('Page.log.calls')) - calls;
    check('woken by the page\'s timer when a timer is due, not every frame', woken >= 1 && woken < 300 / 16, `${woken} calls`);
    await page.waitFor('Page.log.boxes.length >= 2 && !!document.querySelector("dialog[open]")', 5000, 'the second box');
    const score = (await state()).score;
    equal('then the score', await page.evaluate('Page.log.boxes.at(-1)'),
      {title: 'TIME OVER', text: `あなたのスコアは　${score}　です。`});
    await answerBox();
    await page.waitFor('Page.log.boxes.length >= 3 && !!document.querySelector("dialog[open]")', 5000, 'the record box');
    equal('then the new record', (await page.evaluate('Page.log.boxes.at(-1)')).text, 'ハイスコア樹立！');
    await answerBox();
    await waitState(`s.phase === ${Phase.Title}`, 'the title again');
    check('back on the title', true);
    const file = await scoreFileInIndexedDb();
    equal('the record is in IndexedDB, in the desktop\'s bytes', file, ` 0  ${score}  0 \r\n`);
    cases.score = score;
  },

  async 'the record survives a reload and the high-score window shows it'() {
    await page.reload();
    await loaded();
    const file = await page.evaluate(`ScoreStore.text('GORVANTE.dat')`);
    equal('the score file after the reload', file, ` 0  ${cases.score}  0 \r\n`);
    await clickIn(1, HighScore);
    await waitState('s.form2', 'the high-score window');
    check('the main window hides behind it', await page.evaluate(`document.querySelector('[data-window="1"]').hidden`));
    await clickIn(2, HighScoreOk);
    await waitState('!s.form2', 'the high-score window to close');
    check('O.K. closes it and the main window is back', await page.evaluate(`!document.querySelector('[data-window="1"]').hidden`));
  },

  async 'a box answers Enter whatever was clicked, and sleeps till it is'() {
    await clickIn(1, Start);
    await waitState(`s.phase === ${Phase.Play}`, 'play');
    await runClockOut(() => page.key(40, {code: 'ArrowDown', key: 'ArrowDown'}));
    const open = () => page.evaluate('document.querySelectorAll("dialog[open]").length');
    // Wrapped timeouts count the page's wake-ups while nothing is due.
    await page.evaluate(`(() => { const set = window.setTimeout; window.wakes = 0;
      window.setTimeout = (...a) => { wakes++; return set(...a); }; return true; })()`);
    await sleep(500);
    const wakes = await page.evaluate('wakes');
    await sleep(500);
    check('asleep with the box up: no wake-up every frame', (await page.evaluate('wakes')) - wakes < 5,
      `${(await page.evaluate('wakes')) - wakes} wake-ups in 0.5 s`);
    const answers = [
      ['a click on the box\'s text, then Enter', 'dialog[open] p', 13, 'Enter'],
      ['a click on the dimmed page behind it, then Enter', null, 13, 'Enter'],
    ];
    for (const [what, target, code, key] of answers) {
      const boxes = await page.evaluate('Page.log.boxes.length');
      if (target) {
        const [x, y] = await page.evaluate(`(r => [r.left + 4, r.top + r.height / 2])(document.querySelector('${target}').getBoundingClientRect())`);
        await page.click(x, y);
      } else {
        await page.click(3, 3);
      }
      await page.key(code, {code: key, key});
      await page.waitFor(`Page.log.boxes.length > ${boxes} || Page.state.phase === ${Phase.Title}`, 3000, what).catch(() => {});
      check(`${what} answers it`, (await page.evaluate('Page.log.boxes.length')) > boxes ||
        (await state()).phase === Phase.Title && !(await open()), `${await open()} box up`);
    }
    await finishBoxes();
  },

  async 'a tap on OK answers a box that opened at the end of a swipe'() {
    await clickIn(1, Start);
    await waitState(`s.phase === ${Phase.Play}`, 'play');
    const [x, y] = await at(1, [207, 250]);
    const touch = (type, points) => page.send('Input.dispatchTouchEvent', {type, touchPoints: points});
    await runClockOut(async () => {
      await touch('touchStart', [{x, y}]);
      await touch('touchMove', [{x, y: y + 40}]);
      await touch('touchMove', [{x, y: y + 80}]);
      await touch('touchEnd', []);
    });
    const boxes = await page.evaluate('Page.log.boxes.length');
    const [bx, by] = await page.evaluate(`(r => [r.left + r.width / 2, r.top + r.height / 2])(document.querySelector('dialog[open] button').getBoundingClientRect())`);
    await touch('touchStart', [{x: bx, y: by}]);
    await touch('touchEnd', []);
    await page.waitFor(`Page.log.boxes.length > ${boxes}`, 3000, 'the next box').catch(() => {});
    equal('the first tap answered it', await page.evaluate('Page.log.boxes.length'), boxes + 1);
    await finishBoxes();
  },

  async 'END ends the game with a closing screen'() {
    await page.evaluate(`document.querySelector('[data-menu="4"]').click()`);
    await waitState('s.ended', 'the end');
    check('the closing screen shows', await page.evaluate(`!document.getElementById('closing').hidden`));
    equal('with the keys on Play again', await page.evaluate('document.activeElement.id'), 'again');
  },

  async 'with its storage refused the page says so once and plays on'() {
    const main = page;
    page = await main.browser.newPage();
    try {
      await page.send('Page.addScriptToEvaluateOnNewDocument', {source:
        'IDBFactory.prototype.open = function () { throw new DOMException("refused", "SecurityError"); };'});
      await page.navigate(`${origin}/?nosw`);
      await loaded();
      const notice = await page.evaluate(`document.getElementById('notice').textContent`);
      check('it says the records last until the page closes', notice.includes('last until the page closes'), notice);
      await playToTimeOver();
      await waitState(`s.phase === ${Phase.Title}`, 'the title again');
      const texts = await page.evaluate('Page.log.boxes.map(b => b.text)');
      check('no box about saving', !texts.some(t => t.includes('保存')), JSON.stringify(texts));
      equal('and the notice once', await page.evaluate(`document.getElementById('notice').textContent`), notice);
    } finally {
      await page.send('Page.close').catch(() => {});
      page = main;
    }
  },

  async 'two tabs: a record one tab sets survives the other tab\'s save'() {
    const main = page;
    const [a, b] = [await main.browser.newPage(), await main.browser.newPage()];
    try {
      for (const p of [a, b]) {
        page = p;
        await page.navigate(`${origin}/?nosw`);
        await loaded();
      }
      // A tab in the background has its timers slowed: each plays in front.
      page = a;
      await page.send('Page.bringToFront');
      const before = await page.evaluate(`ScoreStore.text('GORVANTE.dat')`);
      const normal = Number(before.trim().split(/ +/)[1]);
      // A beats the NORMAL record B loaded; then B sets a BEGINNER one.
      const scoreA = await playToTimeOver({beat: normal});
      check('the first tab set a NORMAL record', scoreA > normal, `${scoreA} against ${normal}`);
      page = b;
      await page.send('Page.bringToFront');
      const scoreB = await playToTimeOver({beginner: true});
      const file = await scoreFileInIndexedDb();
      equal('both records are kept', file, ` ${scoreB}  ${scoreA}  0 \r\n`);
    } finally {
      for (const p of [a, b]) await p.send('Page.close').catch(() => {});
      page = main;
      await page.send('Page.bringToFront');
    }
  },

  async 'two tabs saving in the same instant keep both records, every time'() {
    // Both tabs play at once: neither may have its timers slowed as a background tab.
    const browser = await launch({extra: ['--disable-background-timer-throttling', '--disable-renderer-backgrounding',
      '--disable-backgrounding-occluded-windows']});
    const main = page, url = `${origin}/?nosw`;
    const Trials = 8;
    let lost = 0;
    try {
      const [a, b] = [await browser.newPage(), await browser.newPage()];
      for (let trial = 0; trial < Trials; trial++) {
        page = a;
        await page.navigate(url);
        await loaded();
        await page.evaluate(putInIndexedDb('GORVANTE.dat', {contents: bytes(' 0  0  0 \r\n')}));
        for (const p of [a, b]) {
          page = p;
          await page.navigate(url);
          await loaded();
        }
        // Each to the last seconds of a game with a record, A in BEGINNER, B in NORMAL.
        for (const [p, beginner] of [[a, true], [b, false]]) {
          page = p;
          if (beginner) await clickIn(1, Beginner);
          await clickIn(1, Start);
          await waitState(`s.phase === ${Phase.Play} && s.monsters.length > 0`, 'play', 15000);
          for (let tries = 0; tries < 300 && (await state()).score === 0; tries++) {
            const s = await state();
            if (s.monsters.length) await clickIn(1, s.monsters[0]);
            await sleep(30);
          }
          while ((await state()).time > 40) await page.key(40, {code: 'ArrowDown', key: 'ArrowDown'});
        }
        // Both clocks down to their last second, then the last charge in both
        // tabs at once, so that both saves start in the same instant.
        const down = p => p.key(40, {code: 'ArrowDown', key: 'ArrowDown'});
        const time = p => p.evaluate('Page.state.time');
        for (;;) {
          const [ta, tb] = [await time(a), await time(b)], most = Math.max(ta, tb);
          if (ta === 2 && tb === 2) break;
          if (most <= 2) break; // a clock ticked in between: this trial cannot race
          await Promise.all([ta === most ? down(a) : null, tb === most ? down(b) : null]);
        }
        await Promise.all([down(a), down(b)]);
        await Promise.all([down(a), down(b)]);
        const scores = [];
        for (const p of [a, b]) {
          page = p;
          for (;;) {
            await page.waitFor(`!!document.querySelector("dialog[open]") || Page.state.phase === ${Phase.Title}`, 15000, 'a box');
            if (!(await page.evaluate('!!document.querySelector("dialog[open]")'))) break;
            await answerBox();
          }
          scores.push((await state()).score);
        }
        // A save that found the other tab's write first reads again and saves again: its
        // write-back may still be under way behind the boxes, within the storage's patience.
        const want = ` ${scores[0]}  ${scores[1]}  0 \r\n`, until = Date.now() + 10000;
        let file = await scoreFileInIndexedDb();
        while (file !== want && Date.now() < until) {
          await sleep(100);
          file = await scoreFileInIndexedDb();
        }
        if (file !== want) {
          lost++;
          console.log(`  trial ${trial + 1}: ${JSON.stringify(file)} for scores ${scores}`);
        }
      }
    } finally {
      page = main;
      await browser.close();
    }
    equal(`records lost in ${Trials} trials`, lost, 0);
  },

  async 'a full storage or an aborted save tells the failure box, after the record\'s, and plays on'() {
    // Chromium holds an origin to a quota set before its first write only: the full
    // storage is that of an origin not written yet, this server under another name.
    const fresh = origin.replace('127.0.0.1', 'localhost');
    const cases = [
      ['the site\'s quota is full', fresh, async () => {
        await page.send('Storage.overrideQuotaForOrigin', {origin: fresh, quotaSize: 1});
      }, () => {}, 'full'],
      ['the save\'s transaction aborted after its put', origin, () => {}, async () => {
        await page.evaluate(`(() => {
          const put = IDBObjectStore.prototype.put;
          IDBObjectStore.prototype.put = function (...args) {
            const r = put.apply(this, args);
            this.transaction.abort();
            return r;
          };
        })()`);
      }, 'stopped'],
    ];
    for (const [what, origin, beforeLoad, spoil, word] of cases) {
      const main = page;
      page = await main.browser.newPage();
      try {
        await beforeLoad();
        await page.navigate(`${origin}/?nosw`);
        await loaded();
        await spoil();
        const started = Date.now();
        await playToTimeOver({beat: await storedNormal()});
        // The failure comes when the browser tells it, within a bounded time.
        await page.waitFor('Page.log.boxes.length >= 4', 15000, 'the failure box');
        if (await page.evaluate('!!document.querySelector("dialog[open]")')) await answerBox();
        await waitState(`s.phase === ${Phase.Title}`, 'the title again');
        const texts = await page.evaluate('Page.log.boxes.map(b => b.text)');
        equal(`${what}: the record's box, then the failure's`, texts.slice(2).map(t => t.split('\n')[0]),
          ['ハイスコア樹立！', 'ハイスコアを保存できませんでした。']);
        check(`${what}: the failure says why`, (texts[3] || '').includes(word), texts[3]);
        check(`${what}: no freeze`, Date.now() - started < 60000 && !(await page.evaluate('Page.busy')));
      } finally {
        await page.send('Storage.overrideQuotaForOrigin', {origin: fresh}).catch(() => {});
        await page.send('Page.close').catch(() => {});
        page = main;
      }
    }
  },

  async 'a damaged entry in IndexedDB is kept aside and the next record saves'() {
    const url = `${origin}/?nosw`;
    // The numbers of a damaged file that can be read are kept, as on the desktop.
    const entries = [
      ['no contents', {timestamp: new Date(0).toISOString(), mode: 33188}, [0, 0]],
      ['a number for a timestamp', {timestamp: 5, mode: 33188, contents: bytes(' 1  2  x \r\n')}, [1, 0]],
      // Larger than the game's whole memory at the start: the folder's files are copied in as it grows.
      ['24 MB of spaces', {timestamp: 0, mode: 33188, contents: {spaces: 24 << 20}}, [0, 0]],
    ];
    for (const [what, entry, [beginner, master]] of entries) {
      const main = page;
      page = await main.browser.newPage();
      try {
        await page.navigate(url);
        await loaded();
        await page.evaluate(deleteFromIndexedDb('GORVANTE.dat.bak'));
        await page.evaluate(putInIndexedDb('GORVANTE.dat', entry));
        await page.reload();
        await loaded();
        equal(`${what}: no notice`, await page.evaluate(`document.getElementById('notice').textContent`), '');
        const score = await playToTimeOver();
        await waitState(`s.phase === ${Phase.Title}`, 'the title again');
        equal(`${what}: the record is saved`, await scoreFileInIndexedDb(), ` ${beginner}  ${score}  ${master} \r\n`);
        check(`${what}: the damaged entry is kept aside`, (await scoreFileInIndexedDb('GORVANTE.dat.bak')) !== null);
      } finally {
        await page.send('Page.close').catch(() => {});
        page = main;
      }
    }
  },

  // Last: it stops the real server, so only the service worker's cache can answer.
  async 'once played, the page starts without a network'() {
    await page.navigate(`${origin}/`);
    await page.evaluate('navigator.serviceWorker.ready.then(() => true)');
    await page.waitFor('!!navigator.serviceWorker.controller', 10000, 'the service worker');
    // Its cache is named by the build and holds every file of the folder's list.
    const kept = await page.evaluate(`fetch('sw.js').then(r => r.text()).then(async text => {
      const name = text.match(/const CACHE = '([^']+)'/)[1], files = eval(text.match(/const FILES = (\\[[^\\]]*\\])/)[1]);
      const cache = await caches.open(name), missing = [];
      for (const f of files) if (!(await cache.match(f))) missing.push(f);
      return {named: /^gorvante-keldro-[0-9.]+-[0-9a-f]{12}$/.test(name), only: (await caches.keys()).join() === name,
        files: files.length > 20 && files.includes('gorvante-keldro.wasm'), missing};
    })`);
    equal('the service worker keeps the whole folder in a cache named by the build', kept,
      {named: true, only: true, files: true, missing: []});
    await new Promise(resolve => { server.close(resolve); server.closeAllConnections(); });
    const gone = await page.evaluate(`fetch('/gone-' + Date.now()).then(() => false, () => true)`);
    check('the server is gone', gone);
    await page.reload();
    await loaded();
    equal('offline, the title again', (await state()).phase, Phase.Title);
  },
};

(async () => {
  const [folder, only] = process.argv.slice(2);
  server = await serve(folder, 0);
  origin = `http://127.0.0.1:${server.address().port}`;
  const browser = await launch();
  try {
    page = await browser.newPage();
    page.browser = browser;
    await page.send('Emulation.setDeviceMetricsOverride', {width: 900, height: 760, deviceScaleFactor: 1, mobile: false});
    await page.navigate(`${origin}/?nosw`);
    await loaded();
    for (const [name, run] of Object.entries(cases)) {
      if (typeof run !== 'function' || (only && !name.includes(only))) continue;
      console.log(`== ${name}`);
      try {
        await run();
      } catch (e) {
        failed++;
        console.log(`FAIL ${name}: ${e.message}`);
      }
    }
    const errors = await page.evaluate('Page.log.errors');
    equal('no error on the page', errors, []);
    if (failed) console.log(page.events.slice(-20).join('\n'));
  } finally {
    await browser.close();
    if (server.listening) server.close();
  }
  console.log(`web page: ${passed} passed, ${failed} failed, 0 skipped`);
  process.exit(failed ? 1 : 0);
})().catch(e => {
  console.error(e);
  console.log(`web page: ${passed} passed, ${failed + 1} failed, 0 skipped`);
  process.exit(1);
});
