'use strict';
// Runs the front-end cases (test_frontend_web) in headless Chromium:
//   node run_frontend.js <page folder> <test folder>
const {launch} = require('./cdp');
const {serve} = require('./serve');

(async () => {
  const [folder, tests] = process.argv.slice(2);
  const server = await serve(folder, 0, {'/test/': tests});
  const browser = await launch();
  let status = 1;
  try {
    const page = await browser.newPage();
    await page.navigate(`http://127.0.0.1:${server.address().port}/test/frontend.html`);
    try {
      await page.waitFor('window.results && results.done', Number(process.env.GK_CASES_TIMEOUT || 120000), 'the cases to finish');
    } finally {
      const r = await page.evaluate('window.results || {lines: []}');
      if (!r.done) console.log(r.lines.join('\n') + '\n' + page.events.join('\n'));
    }
    const r = await page.evaluate('results');
    console.log(r.lines.join('\n'));
    status = r.status;
    if (page.events.length) console.log(page.events.filter(e => e.startsWith('exception')).join('\n'));
  } finally {
    await browser.close();
    server.close();
  }
  process.exit(status);
})().catch(e => { console.error(e); process.exit(1); });
