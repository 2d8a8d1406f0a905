'use strict';
// A static server for the page's folder, on 127.0.0.1 only.
//   node serve.js <folder> [port]     port 0 or none: a free one; prints the address
const http = require('http');
const fs = require('fs');
const path = require('path');

const Types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.woff2': 'font/woff2', '.png': 'image/png', '.wav': 'audio/wav',
  '.webmanifest': 'application/manifest+json', '.txt': 'text/plain; charset=utf-8',
};

// mounts: {'/prefix/': folder} serves other folders under a prefix (the tests' own pages).
function serve(folder, port = 0, mounts = {}) {
  const roots = Object.entries(mounts).map(([prefix, dir]) => [prefix, path.resolve(dir)]);
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    let root = path.resolve(folder);
    for (const [prefix, dir] of roots)
      if (name.startsWith(prefix)) {
        root = dir;
        name = name.slice(prefix.length - 1);
      }
    const file = path.join(root, path.normalize(name));
    // Nothing outside the folder, whatever the path says.
    if (!file.startsWith(root + path.sep)) return res.writeHead(403).end();
    fs.readFile(file, (err, data) => {
      if (err) return res.writeHead(404).end();
      res.writeHead(200, {'Content-Type': Types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache'});
      res.end(data);
    });
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = {serve};

if (require.main === module) {
  serve(process.argv[2] || '.', Number(process.argv[3] || 0)).then(server => {
    console.log(`GORVANTE KELDRO is at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`);
  }, err => {
    console.error(`cannot serve: ${err.message}`);
    process.exit(1);
  });
}
