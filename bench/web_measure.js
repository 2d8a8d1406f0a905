'use strict';
// Figures of the browser build in headless Chromium, side by side with its two
// floors and, if given, an earlier build, all in one run:
//   node bench/web_measure.js <page folder> [--before <page folder>] [--floor <emscripten floor folder>]
//                             [--runs N] [--no-extras]
// The floors: the emscripten floor (bench/web_floor.cpp, built with the game's
// flags into build-web/bench/web-floor) and a plain page filling a canvas.
// Side by side: the download (the files a first visit fetches, and sw.js),
// raw and at gzip -9 as a server would send them; the .wasm; the first frame,
// from loads taking turns, each in a fresh browser context; the page's task
// time a second in play and with TIME OVER's box up.
// Then, for the page folder alone (--no-extras leaves them out): CPU at rest
// on the title, repaints while playing, the play clock's 400 ms ticks against
// wall time over half a stage, cue start from click, the window on a phone,
// the start with the server stopped.
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {launch} = require('../tests/web/cdp');
const {serve} = require('../tests/web/serve');

const sleep = ms => new Promise(r => setTimeout(r, ms));
const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const fmt = x => x.toFixed(1);
const bytes = n => n.toLocaleString('en-US');

function options(argv) {
  const o = {folder: null, before: null, floor: null, runs: 10, extras: true};
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a === '--before') o.before = path.resolve(argv[++i]);
    else if (a === '--floor') o.floor = path.resolve(argv[++i]);
    else if (a === '--runs') o.runs = Number(argv[++i]);
    else if (a === '--no-extras') o.extras = false;
    else o.folder = path.resolve(a);
  }
  if (!o.folder) throw new Error('usage: web_measure.js <page folder> [--before <folder>] [--floor <folder>] [--runs N] [--no-extras]');
  // The page folder is build-web/package/<name>: the floor is built beside it.
  o.floor ||= path.resolve(o.folder, '../../bench/web-floor');
  if (!fs.existsSync(path.join(o.floor, 'web-floor.wasm')))
    throw new Error(`no emscripten floor in ${o.floor}: cmake --build build-web --target web-floor`);
  return o;
}

// The files of a folder a load fetched, raw and gzipped, with sw.js, which
// registers once the page has started.
function download(folder, paths) {
  const files = new Set(paths);
  if (fs.existsSync(path.join(folder, 'sw.js'))) files.add('/sw.js');
  let raw = 0, packed = 0, count = 0;
  const each = {};
  for (const p of files) {
    const file = path.join(folder, p === '/' ? 'index.html' : p);
    if (!fs.existsSync(file)) continue;
    count++;
    const data = fs.readFileSync(file), gz = zlib.gzipSync(data, {level: 9}).length;
    raw += data.length;
    packed += gz;
    const kind = /\.woff2$/.test(p) ? 'fonts' : /\.wav$/.test(p) ? 'cues' : /\.png$/.test(p) ? 'pictures' :
      /\.wasm$/.test(p) ? 'wasm' : 'page';
    each[kind] = (each[kind] || 0) + gz;
  }
  return {raw, packed, each, count};
}

(async () => {
  const o = options(process.argv.slice(2));
  const canvasDir = fs.mkdtempSync('/tmp/gk-floor-');
  fs.writeFileSync(path.join(canvasDir, 'index.html'), '<!DOCTYPE html><canvas width=414 height=330></canvas><script>' +
    'const c=document.querySelector("canvas").getContext("2d");c.fillStyle="#c0ffff";c.fillRect(0,0,414,330);' +
    'window.firstFrame=performance.now();</script>');
  const servers = [];
  const at = async folder => {
    const s = await serve(folder, 0);
    servers.push(s);
    return {server: s, url: `http://127.0.0.1:${s.address().port}/?nosw`};
  };
  // Each subject: how its first frame is read.
  const subjects = [
    {name: 'emscripten floor', folder: o.floor, frame: 'window.firstFrame', ...(await at(o.floor))},
    {name: 'canvas page', folder: canvasDir, frame: 'window.firstFrame', ...(await at(canvasDir))},
  ];
  const gameFrame = 'typeof Page !== "undefined" && Page.log.frames > 0 && Page.log.firstFrame';
  if (o.before) subjects.push({name: 'before', folder: o.before, frame: gameFrame, game: true, ...(await at(o.before))});
  const now = {name: 'now', folder: o.folder, frame: gameFrame, game: true, ...(await at(o.folder))};
  subjects.push(now);
  const games = subjects.filter(s => s.game);

  const browser = await launch();
  try {
    // A page in a browser context of its own: no cache, no IndexedDB, no service worker of an earlier load.
    const fresh = async () => {
      const {browserContextId} = await browser.send('Target.createBrowserContext', {});
      const page = await browser.newPage({context: browserContextId});
      page.dispose = () => browser.send('Target.disposeBrowserContext', {browserContextId});
      return page;
    };

    // The loads take turns: each subject once a round, the order turned each round.
    for (const s of subjects) { s.frames = []; s.fetched = new Set(); }
    for (let i = 0; i < o.runs; i++) {
      const order = subjects.map((_, k) => subjects[(k + i) % subjects.length]);
      for (const s of order) {
        const p = await fresh();
        await p.send('Network.enable');
        await p.send('Network.setCacheDisabled', {cacheDisabled: true});
        p.on('Network.requestWillBeSent', e => {
          const u = new URL(e.request.url);
          if (u.protocol === 'http:') s.fetched.add(decodeURIComponent(u.pathname));
        });
        await p.navigate(s.url);
        await p.waitFor(s.frame, 20000, `${s.name}'s first frame`);
        s.frames.push(await p.evaluate(s.frame.split('&&').at(-1)));
        // What the page goes on fetching once it shows (the cues).
        await sleep(s.game ? 400 : 50);
        await p.dispose();
      }
    }
    const floorFrame = median(subjects[0].frames), canvasFrame = median(subjects[1].frames);
    console.log(`first frame, median of ${o.runs} loads each in a fresh context, taking turns:`);
    for (const s of subjects) {
      const m = median(s.frames);
      console.log(`  ${s.name.padEnd(17)} ${fmt(m).padStart(7)} ms (${fmt(Math.min(...s.frames))} to ${fmt(Math.max(...s.frames))})` +
        (s.game ? `, ${(m / floorFrame).toFixed(2)}x the emscripten floor, ${(m / canvasFrame).toFixed(2)}x the canvas page` : ''));
    }
    console.log('download (what a first visit fetches, and sw.js; gzip -9 as a server would send it):');
    for (const s of subjects) {
      const d = download(s.folder, s.fetched);
      const wasm = fs.readdirSync(s.folder).find(f => f.endsWith('.wasm'));
      const wasmRaw = wasm ? fs.statSync(path.join(s.folder, wasm)).size : 0;
      const parts = Object.entries(d.each).map(([k, v]) => `${k} ${bytes(v)}`).join(', ');
      console.log(`  ${s.name.padEnd(17)} ${bytes(d.raw).padStart(9)} raw, ${bytes(d.packed).padStart(9)} gzipped, ` +
        `.wasm ${bytes(wasmRaw)} raw; ${d.count} files, gzipped: ${parts}`);
    }

    // Task time a second: 3 s in play without input, then 3 s with TIME OVER's box up; the builds take turns.
    const taskTimes = async s => {
      const page = await fresh();
      await page.send('Emulation.setDeviceMetricsOverride', {width: 900, height: 760, deviceScaleFactor: 1, mobile: false});
      await page.send('Performance.enable');
      await page.navigate(s.url);
      await page.waitFor('typeof Page !== "undefined" && Page.log.frames > 0 && !Page.busy', 20000);
      const metric = async () => Object.fromEntries((await page.send('Performance.getMetrics')).metrics.map(m => [m.name, m.value]));
      const perSecond = async ms => {
        const a = await metric();
        await sleep(ms);
        return ((await metric()).TaskDuration - a.TaskDuration) * 1000 / (ms / 1000);
      };
      const origin = await page.evaluate(`(r => [r.left, r.top])(document.querySelector('[data-window="1"] canvas').getBoundingClientRect())`);
      await page.click(origin[0] + 100, origin[1] + 288);
      await page.waitFor('Page.state.phase === 2', 15000);
      await sleep(1500);
      const inPlay = await perSecond(3000);
      for (let i = 0; i < 150 && !(await page.evaluate('!!document.querySelector("dialog[open]")')); i++)
        await page.key(40, {code: 'ArrowDown', key: 'ArrowDown'});
      await sleep(500);
      const inBox = await perSecond(3000);
      await page.dispose();
      return {inPlay, inBox};
    };
    for (const s of games) s.tasks = [];
    for (let i = 0; i < 3; i++) for (const s of games) s.tasks.push(await taskTimes(s));
    console.log('page task time a second (median of 3, each in a fresh context):');
    for (const s of games)
      console.log(`  ${s.name.padEnd(17)} ${fmt(median(s.tasks.map(t => t.inBox)))} ms with a box up ` +
        `(${s.tasks.map(t => fmt(t.inBox)).join(', ')}), ${fmt(median(s.tasks.map(t => t.inPlay)))} ms in play ` +
        `(${s.tasks.map(t => fmt(t.inPlay)).join(', ')})`);

    if (o.extras) await extras(browser, now);
  } finally {
    await browser.close();
    for (const s of servers) if (s.listening) s.close();
    fs.rmSync(canvasDir, {recursive: true, force: true});
  }
})().catch(e => { console.error(e); process.exit(1); });

// The figures of the page folder alone.
async function extras(browser, {server, url}) {
  const page = await browser.newPage();
  await page.send('Emulation.setDeviceMetricsOverride', {width: 900, height: 760, deviceScaleFactor: 1, mobile: false});
  await page.send('Performance.enable');
  await page.navigate(url);
  await page.waitFor('typeof Page !== "undefined" && Page.log.frames > 0 && !Page.busy', 20000);
  const metric = async () => Object.fromEntries((await page.send('Performance.getMetrics')).metrics.map(m => [m.name, m.value]));
  const calls = 'Page.log.calls ?? Page.log.pumps';
  await sleep(500);
  const a = await metric(), calls0 = await page.evaluate(calls);
  await sleep(5000);
  const b = await metric(), calls1 = await page.evaluate(calls);
  console.log(`at rest on the title for 5 s: ${fmt((b.TaskDuration - a.TaskDuration) * 1000)} ms of main-thread work ` +
    `(${fmt((b.ScriptDuration - a.ScriptDuration) * 1000)} ms script), ${calls1 - calls0} calls into the game`);

  const origin = await page.evaluate(`(r => [r.left, r.top])(document.querySelector('[data-window="1"] canvas').getBoundingClientRect())`);
  await page.click(origin[0] + 100, origin[1] + 288);
  await page.waitFor('Page.state.phase === 2', 15000);
  const f0 = await page.evaluate('Page.log.frames'), t0 = Date.now();
  await sleep(20000);
  const f1 = await page.evaluate('Page.log.frames');
  console.log(`repaints while playing: ${fmt((f1 - f0) / ((Date.now() - t0) / 1000))} a second (on changes only)`);

  // Half a stage without input (a strike pauses the clock): every tick against the page's clock.
  const times = (await page.evaluate('Page.log.times')).filter(([, t]) => t > 0 && t < 99);
  const gaps = times.slice(1).map(([when], i) => when - times[i][0]);
  const drift = times.at(-1)[0] - times[0][0] - 400 * (times.length - 1);
  console.log(`play clock over ${gaps.length} ticks: mean ${fmt(gaps.reduce((x, y) => x + y, 0) / gaps.length)} ms, ` +
    `${fmt(Math.min(...gaps))} to ${fmt(Math.max(...gaps))} ms, drift ${fmt(drift)} ms from 400 ms ticks`);

  // A struck monster's cue, from the click that struck it.
  const starts = [];
  for (let i = 0; i < 200 && starts.length < 5; i++) {
    const st = await page.evaluate('Page.state'), n = await page.evaluate('Page.log.cues.length');
    if (!st.monsters.length) { await sleep(20); continue; }
    await page.click(origin[0] + st.monsters[0][0], origin[1] + st.monsters[0][1]);
    await sleep(30);
    const c = await page.evaluate(`Page.log.cues.slice(${n}).find(c => c.cue === 1)`);
    if (c) starts.push(c.at - (await page.evaluate('Page.log.pointerAt')));
  }
  const latency = await page.evaluate('(() => { const c = new AudioContext(); return [c.baseLatency * 1000, (c.outputLatency || 0) * 1000]; })()');
  console.log(`cue start from the click (median of ${starts.length} strikes): ${fmt(median(starts))} ms to the ` +
    `source's start, then the audio context's ${fmt(latency[0])} ms base latency`);
  await page.send('Page.close');

  // A phone's viewport: the window's columns cut off at either side.
  const phone = await browser.newPage();
  await phone.send('Emulation.setDeviceMetricsOverride', {width: 390, height: 844, deviceScaleFactor: 3, mobile: true});
  await phone.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
  await phone.navigate(url);
  await phone.waitFor('typeof Page !== "undefined" && Page.log.frames > 0', 20000);
  const cut = await phone.evaluate(`(r => [Math.max(0, -r.left) + Math.max(0, r.right - 390), r.width, r.height])(document.querySelector('[data-window="1"]').getBoundingClientRect())`);
  console.log(`at 390x844: ${fmt(cut[0])} CSS px of the window's width cut off (${Math.round(cut[0] * cut[2])} CSS px in all); ` +
    `the window ${fmt(cut[1])}x${fmt(cut[2])}`);
  await phone.send('Page.close');

  // Played once with the service worker, then started with the server stopped.
  const offline = await browser.newPage();
  await offline.navigate(url.replace('?nosw', ''));
  await offline.waitFor('typeof Page !== "undefined" && Page.log.frames > 0', 20000);
  await offline.evaluate('navigator.serviceWorker.ready.then(() => true)');
  await offline.waitFor('!!navigator.serviceWorker.controller', 10000);
  const online = await offline.evaluate('Page.log.firstFrame');
  await new Promise(resolve => { server.close(resolve); server.closeAllConnections(); });
  await offline.reload();
  const started = await offline.waitFor('typeof Page !== "undefined" && Page.log.frames > 0', 10000).then(
    () => offline.evaluate('Page.log.firstFrame'), () => null);
  console.log(started === null ? 'with the server stopped: the page does not start' :
    `with the server stopped: first paint at ${fmt(started)} ms (${fmt(online)} ms on the first, online load)`);
}
