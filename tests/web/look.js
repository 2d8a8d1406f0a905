'use strict';
// Screenshots of the page for a person to look at, at each display density:
//   node look.js <page folder> <out dir> [scale...]
// title, about, highscore, play (a monster struck) and box (time over), each @<s>x.png.
const {launch} = require('./cdp');
const {serve} = require('./serve');

const sleep = ms => new Promise(r => setTimeout(r, ms));

(async () => {
  const [folder, outDir, ...scales] = process.argv.slice(2);
  const server = await serve(folder, 0);
  const url = `http://127.0.0.1:${server.address().port}/?nosw`;
  for (const scale of scales.length ? scales.map(Number) : [1]) {
    const browser = await launch({scale});
    try {
      const page = await browser.newPage();
      await page.send('Emulation.setDeviceMetricsOverride', {width: 520, height: 480, deviceScaleFactor: scale, mobile: false});
      await page.navigate(url);
      await page.waitFor('typeof Page !== "undefined" && Page.log.frames > 0 && !Page.busy', 20000, 'the first frame');
      await page.screenshot(`${outDir}/title@${scale}x.png`);
      const origin = await page.evaluate(`(r => [r.left, r.top])(document.querySelector('[data-window="1"] canvas').getBoundingClientRect())`);
      await page.evaluate(`document.querySelector('[data-menu="5"]').click()`);
      await page.waitFor('Page.state.form3', 5000, 'the About window');
      await sleep(100);
      await page.screenshot(`${outDir}/about@${scale}x.png`);
      await page.key(13, {code: 'Enter', key: 'Enter'});
      await page.waitFor('!Page.state.form3', 5000, 'the About window to close');
      await page.click(origin[0] + 324, origin[1] + 288);
      await page.waitFor('Page.state.form2', 5000, 'the high-score window');
      await sleep(100);
      await page.screenshot(`${outDir}/highscore@${scale}x.png`);
      await page.key(13, {code: 'Enter', key: 'Enter'});
      await page.waitFor('!Page.state.form2', 5000, 'the high-score window to close');
      await page.click(origin[0] + 100, origin[1] + 288);
      await page.waitFor('Page.state.phase === 2 && Page.state.monsters.length > 0', 15000, 'play');
      for (let i = 0; i < 100 && Page_score(await page.evaluate('Page.state')) === 0; i++) {
        const s = await page.evaluate('Page.state');
        if (s.monsters.length) await page.click(origin[0] + s.monsters[0][0], origin[1] + s.monsters[0][1]);
        await sleep(30);
      }
      await page.key(38, {code: 'ArrowUp', key: 'ArrowUp'});
      await sleep(150);
      await page.screenshot(`${outDir}/play@${scale}x.png`);
      for (let i = 0; i < 120 && !(await page.evaluate('!!document.querySelector("dialog[open]")')); i++)
        await page.key(40, {code: 'ArrowDown', key: 'ArrowDown'});
      await sleep(200);
      await page.screenshot(`${outDir}/box@${scale}x.png`);
      if (page.events.length) console.log(page.events.join('\n'));
    } finally {
      await browser.close();
    }
  }
  server.close();
})().catch(e => { console.error(e); process.exit(1); });

function Page_score(s) { return s.score; }
