'use strict';
// Headless Chromium driven through the DevTools protocol on
// --remote-debugging-pipe: JSON messages ended by NUL on fds 3 and 4.
const {spawn} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

function findChromium() {
  for (const dir of (process.env.PATH || '').split(':'))
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  throw new Error('chromium is not on PATH (scripts/deps.sh test installs it)');
}

async function launch({scale = 1, extra = []} = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gk-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile, '--remote-debugging-pipe',
    '--force-device-scale-factor=' + scale, '--autoplay-policy=user-gesture-required', '--mute-audio',
    ...extra];
  // The sandbox cannot start as root (CI containers); everyone else keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  // Its own process group, so its helper processes end with it.
  const child = spawn(findChromium(), args, {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true});
  let stderr = '';
  child.stderr.on('data', d => { stderr = (stderr + d).slice(-4000); });
  const out = child.stdio[3], input = child.stdio[4];
  let nextId = 1, buffer = '';
  const waiting = new Map(), listeners = [];
  input.on('data', chunk => {
    buffer += chunk.toString('utf8');
    let end;
    while ((end = buffer.indexOf('\0')) >= 0) {
      const message = JSON.parse(buffer.slice(0, end));
      buffer = buffer.slice(end + 1);
      if (message.id && waiting.has(message.id)) {
        const {resolve, reject, method} = waiting.get(message.id);
        waiting.delete(message.id);
        if (message.error) reject(new Error(method + ': ' + message.error.message));
        else resolve(message.result);
      } else if (message.method) {
        for (const l of listeners) l(message);
      }
    }
  });
  const exited = new Promise(resolve => child.on('exit', resolve));
  child.on('exit', () => {
    for (const {reject, method} of waiting.values()) reject(new Error(method + ': chromium exited\n' + stderr));
    waiting.clear();
  });
  function send(method, params = {}, sessionId) {
    const id = nextId++;
    out.write(JSON.stringify({id, method, params, ...(sessionId ? {sessionId} : {})}) + '\0');
    return new Promise((resolve, reject) => waiting.set(id, {resolve, reject, method}));
  }

  // context: a browser context of its own (Target.createBrowserContext), with no cache or storage of another's.
  async function newPage({context} = {}) {
    const {targetId} = await send('Target.createTarget', {url: 'about:blank', ...(context ? {browserContextId: context} : {})});
    const {sessionId} = await send('Target.attachToTarget', {targetId, flatten: true});
    const page = {
      send: (method, params) => send(method, params, sessionId),
      events: [],
      on(method, f) { listeners.push(m => m.sessionId === sessionId && m.method === method && f(m.params)); },
      async evaluate(expression) {
        const r = await page.send('Runtime.evaluate', {expression, awaitPromise: true, returnByValue: true});
        if (r.exceptionDetails) throw new Error('page: ' + (r.exceptionDetails.exception?.description || r.exceptionDetails.text));
        return r.result.value;
      },
      async waitFor(expression, timeoutMs = 15000, what = expression) {
        const until = Date.now() + timeoutMs;
        for (;;) {
          if (await page.evaluate(expression)) return;
          if (Date.now() > until) throw new Error('timed out waiting for ' + what);
          await new Promise(r => setTimeout(r, 20));
        }
      },
      async navigate(url) {
        const loaded = new Promise(resolve => page.on('Page.loadEventFired', resolve));
        await page.send('Page.navigate', {url});
        await loaded;
      },
      async reload() {
        const loaded = new Promise(resolve => page.on('Page.loadEventFired', resolve));
        await page.send('Page.reload', {});
        await loaded;
      },
      async mouse(type, x, y) {
        await page.send('Input.dispatchMouseEvent', {type, x, y, button: 'left', buttons: type === 'mouseReleased' ? 0 : 1, clickCount: 1});
      },
      async click(x, y) {
        await page.mouse('mousePressed', x, y);
        await page.mouse('mouseReleased', x, y);
      },
      // With text, the key also types it (Enter on a page's own control acts on the character).
      async key(keyCode, {code = '', key = '', text} = {}) {
        const base = {windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode, code, key};
        await page.send('Input.dispatchKeyEvent', text ? {type: 'keyDown', text, ...base} : {type: 'rawKeyDown', ...base});
        await page.send('Input.dispatchKeyEvent', {type: 'keyUp', ...base});
      },
      async screenshot(file) {
        const {data} = await page.send('Page.captureScreenshot', {format: 'png'});
        fs.writeFileSync(file, Buffer.from(data, 'base64'));
      },
    };
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    page.on('Runtime.exceptionThrown', p => page.events.push('exception: ' + p.exceptionDetails.exception?.description));
    page.on('Runtime.consoleAPICalled', p => page.events.push(p.type + ': ' + p.args.map(a => a.value).join(' ')));
    return page;
  }

  async function close() {
    try {
      await Promise.race([send('Browser.close'), new Promise(r => setTimeout(r, 3000))]);
    } catch (e) { /* already gone */ }
    if (child.exitCode === null) child.kill();
    await exited;
    try {
      process.kill(-child.pid, 'SIGKILL');
    } catch (e) { /* the group has gone already */ }
    fs.rmSync(profile, {recursive: true, force: true, maxRetries: 20, retryDelay: 100});
  }

  await send('Browser.getVersion');
  return {send, newPage, close, child};
}

module.exports = {launch, findChromium};
