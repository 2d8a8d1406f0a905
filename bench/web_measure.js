'use strict';
// Figures of the browser build in headless Chromium, side by side with a
// floor: node bench/web_measure.js <page folder> [runs]
// Download (gzip -9, as a server would send it), load to first paint against
// an empty canvas page, repaints while playing, CPU at rest on the title, the
// play clock's 400 ms ticks against wall time over half a stage, cue start from
// click, CPU with a box up against play, the window on a phone, the start
// with the server stopped.
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {launch} = require('../tests/web/cdp');
const {serve} = require('../tests/web/serve');

const sleep = ms => new Promise(r => setTimeout(r, ms));
const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const fmt = x => x.toFixed(1);

function sizes(folder) {
  let raw = 0, packed = 0, wasm = 0, js = 0;
  const walk = dir => {
    for (const e of fs.readdirSync(dir, {withFileTypes: true})) {
      const file = path.join(dir, e.name);
      if (e.isDirectory()) { walk(file); continue; }
      const data = fs.readFileSync(file), gz = zlib.gzipSync(data, {level: 9}).length;
      // The licences are not downloaded by the page.
      if (e.name.endsWith('.txt')) continue;
      raw += data.length;
      packed += gz;
      if (e.name.endsWith('.wasm')) wasm = gz;
      if (e.name === 'gorvante-keldro.js') js = gz;
    }
  };
  walk(folder);
  return {raw, packed, wasm, js};
}

(async () => {
  const folder = path.resolve(process.argv[2]);
  const runs = Number(process.argv[3] || 5);
  const floorDir = fs.mkdtempSync('/tmp/gk-floor-');
  fs.writeFileSync(path.join(floorDir, 'index.html'), '<!DOCTYPE html><canvas width=414 height=330></canvas><script>' +
    'const c=document.querySelector("canvas").getContext("2d");c.fillStyle="#c0ffff";c.fillRect(0,0,414,330);' +
    'window.firstFrame=performance.now();</script>');
  const server = await serve(folder, 0), floor = await serve(floorDir, 0);
  const url = s => `http://127.0.0.1:${s.address().port}/?nosw`;
  const s = sizes(folder);
  console.log(`download, gzip -9: wasm ${(s.wasm / 1024).toFixed(0)} KiB, js ${(s.js / 1024).toFixed(0)} KiB, ` +
    `whole page ${(s.packed / 1024).toFixed(0)} KiB (${(s.raw / 1024).toFixed(0)} KiB unpacked)`);

  const browser = await launch();
  try {
    const game = [], empty = [];
    for (let i = 0; i < runs; i++) {
      const p = await browser.newPage();
      await p.send('Network.enable');
      await p.send('Network.setCacheDisabled', {cacheDisabled: true});
      await p.navigate(url(floor));
      empty.push(await p.evaluate('window.firstFrame'));
      await p.navigate(url(server));
      await p.waitFor('typeof Page !== "undefined" && Page.log.frames > 0', 20000);
      game.push(await p.evaluate('Page.log.firstFrame'));
      await p.send('Page.close');
    }
    console.log(`load to first paint (median of ${runs}): game ${fmt(median(game))} ms, empty canvas page ${fmt(median(empty))} ms`);

    const page = await browser.newPage();
    await page.send('Emulation.setDeviceMetricsOverride', {width: 900, height: 760, deviceScaleFactor: 1, mobile: false});
    await page.send('Performance.enable');
    await page.navigate(url(server));
    await page.waitFor('typeof Page !== "undefined" && Page.log.frames > 0 && !Page.busy', 20000);
    const metric = async () => Object.fromEntries((await page.send('Performance.getMetrics')).metrics.map(m => [m.name, m.value]));
    await sleep(500);
    const a = await metric(), pumps0 = await page.evaluate('Page.log.pumps');
    await sleep(5000);
    const b = await metric(), pumps1 = await page.evaluate('Page.log.pumps');
    console.log(`at rest on the title for 5 s: ${fmt((b.TaskDuration - a.TaskDuration) * 1000)} ms of main-thread work ` +
      `(${fmt((b.ScriptDuration - a.ScriptDuration) * 1000)} ms script), ${pumps1 - pumps0} calls into the game`);

    const origin = await page.evaluate(`(r => [r.left, r.top])(document.querySelector('[data-window="1"] canvas').getBoundingClientRect())`);
    await page.click(origin[0] + 100, origin[1] + 288);
    await page.waitFor('Page.state.phase === 2', 15000);
    const f0 = await page.evaluate('Page.log.frames'), t0 = Date.now();
    await sleep(20000);
    const f1 = await page.evaluate('Page.log.frames');
    console.log(`repaints while playing: ${fmt((f1 - f0) / ((Date.now() - t0) / 1000))} a second (on changes only)`);

    // Half a stage without input (a strike pauses the clock): every tick against the page's clock.
    const times = (await page.evaluate('Page.log.times')).filter(([, t]) => t > 0 && t < 99);
    const gaps = times.slice(1).map(([at], i) => at - times[i][0]);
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

    // Main-thread work a second in play without input, then with TIME OVER's box up.
    const perSecond = async ms => {
      const a = await metric();
      await sleep(ms);
      return ((await metric()).TaskDuration - a.TaskDuration) * 1000 / (ms / 1000);
    };
    const again = await page.evaluate(`(r => [r.left, r.top])(document.querySelector('[data-window="1"] canvas').getBoundingClientRect())`);
    for (let i = 0; i < 200 && (await page.evaluate('Page.state.phase')) !== 2; i++) {
      await page.evaluate('document.querySelector("dialog[open] button")?.click()');
      await page.click(again[0] + 100, again[1] + 288);
      await sleep(100);
    }
    await sleep(4500);
    const inPlay = await perSecond(3000);
    for (let i = 0; i < 150 && !(await page.evaluate('!!document.querySelector("dialog[open]")')); i++)
      await page.key(40, {code: 'ArrowDown', key: 'ArrowDown'});
    await sleep(500);
    const inBox = await perSecond(3000);
    console.log(`main-thread work a second: ${fmt(inBox)} ms with a box up, ${fmt(inPlay)} ms in play`);
    await page.send('Page.close');

    // A phone's viewport: the window's columns cut off at either side.
    const phone = await browser.newPage();
    await phone.send('Emulation.setDeviceMetricsOverride', {width: 390, height: 844, deviceScaleFactor: 3, mobile: true});
    await phone.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
    await phone.navigate(url(server));
    await phone.waitFor('typeof Page !== "undefined" && Page.log.frames > 0', 20000);
    const cut = await phone.evaluate(`(r => [Math.max(0, -r.left) + Math.max(0, r.right - 390), r.width, r.height])(document.querySelector('[data-window="1"]').getBoundingClientRect())`);
    console.log(`at 390x844: ${fmt(cut[0])} CSS px of the window's width cut off (${Math.round(cut[0] * cut[2])} CSS px in all); ` +
      `the window ${fmt(cut[1])}x${fmt(cut[2])}`);
    await phone.send('Page.close');

    // Played once with the service worker, then started with the server stopped.
    const offline = await browser.newPage();
    const root = url(server).replace('?nosw', '');
    await offline.navigate(root);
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
  } finally {
    await browser.close();
    if (server.listening) server.close();
    floor.close();
    fs.rmSync(floorDir, {recursive: true, force: true});
  }
})().catch(e => { console.error(e); process.exit(1); });
