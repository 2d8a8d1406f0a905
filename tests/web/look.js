'use strict';
// Screenshots of the page for a person to look at: node look.js <folder> <out dir> [scale...]
const {launch} = require('./cdp');
const {serve} = require('./serve');

(async () => {
  const [folder, outDir, ...scales] = process.argv.slice(2);
  const server = await serve(folder, 0);
  const url = `http://127.0.0.1:${server.address().port}/?nosw`;
  for (const scale of scales.length ? scales : ['1']) {
    const browser = await launch({scale: Number(scale)});
    try {
      const page = await browser.newPage();
      await page.send('Emulation.setDeviceMetricsOverride', {width: 900, height: 760, deviceScaleFactor: Number(scale), mobile: false});
      await page.navigate(url);
      await page.waitFor('typeof Page !== "undefined" && Page.log.frames > 0', 20000, 'the first frame');
      await new Promise(r => setTimeout(r, 300));
      await page.screenshot(`${outDir}/title@${scale}x.png`);
      console.log(page.events.join('\n'));
    } finally {
      await browser.close();
    }
  }
  server.close();
})().catch(e => { console.error(e); process.exit(1); });
