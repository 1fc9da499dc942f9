'use strict';
// The page as schools host it, in the system's chromium (headless, through
// playwright-core): served by a web server on the loopback interface that
// this test runs itself (so that it can set headers, rename the page and
// replace it with a newer build), in a sandboxed frame and under a sandbox
// policy, and sent hostile messages by the page that embeds it. Every wait
// is on a condition with a deadline.
//   VEVUVI_WEB_PAGE=vevuvi_test.html VEVUVI_NODE_MODULES=node_modules node --test host_test.cjs
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const http = require('http');
const path = require('path');
const {launchChromium} = require('./chromium.cjs');
const {colourAt, countColour} = require('./canvas_pixels.cjs');

const pagePath = path.resolve(process.env.VEVUVI_WEB_PAGE);
const pageDir = path.dirname(pagePath);
const pageName = path.basename(pagePath);
const kWait = 10000;  // ms, for any one condition
const kViewport = {width: 900, height: 500};
const Colours = {blue: [0, 0, 128], grey: [128, 128, 128]};
const kTypes = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.webmanifest': 'application/manifest+json',
                '.svg': 'image/svg+xml', '.png': 'image/png'};

// The server: the page's build directory, with what a test puts in
// `routes` (a path to {body, headers}) in front of it.
const routes = new Map();
let server, origin, otherOrigin, browser;
before(async () => {
  server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://x');
    const route = routes.get(url.pathname);
    if (url.pathname === '/favicon.ico') {  // asked for by the browser itself: not the page's concern
      response.writeHead(204);
      response.end();
      return;
    }
    if (route) {
      response.writeHead(200, {'Content-Type': kTypes[path.extname(url.pathname)] || 'text/html; charset=utf-8',
                               ...route.headers});
      response.end(route.body);
      return;
    }
    const file = path.join(pageDir, path.normalize(decodeURIComponent(url.pathname)));
    if (!file.startsWith(pageDir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream'});
    response.end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
  otherOrigin = `http://localhost:${server.address().port}`;
  browser = await launchChromium(process.env.VEVUVI_NODE_MODULES);
});
after(async () => {
  await browser.close();
  server.close();
});

// A page on the server at `at` that embeds `src` and keeps every message it hears.
function hostAt(at, src, frameAttributes = '') {
  routes.set(at, {body: `<!doctype html><meta charset="utf-8"><title>host</title><link rel="icon" href="data:,">
<iframe id="lesson" src="${src}" width="800" height="420" style="border:0" ${frameAttributes}></iframe>
<script>
window.heard = [];
addEventListener('message', (e) => { if (e.data && e.data.type) heard.push(e.data); });
window.ask = (message) => document.getElementById('lesson').contentWindow.postMessage(message, '*');
</script>`});
}

async function open(url, options = {}) {
  const context = await browser.newContext({viewport: kViewport, ...options});
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push('uncaught: ' + e.message));
  page.on('console', (m) => {
    if (m.type() === 'error' && !/^Blocked autofocusing .* cross-origin subframe/.test(m.text())) {
      problems.push('console: ' + m.text());
    }
  });
  await page.goto(url);
  return {context, page, problems};
}
async function startUp(frame) {
  await frame.waitForFunction(() => document.getElementById('about').open, null, {timeout: kWait});
  await frame.click('#about-ok');
  await frame.waitForFunction(() => vevuviProbe.frames > 0, null, {timeout: kWait});
}
const scene = (frame) => frame.evaluate(() => vevuviProbe.scene());
const embedded = async (page) => (await page.waitForSelector('#lesson')).contentFrame();
// The first message the host heard of `type` (and `id`, where given).
const heard = (page, type, id) => page.waitForFunction(([type, id]) =>
  heard.find((m) => m.type === type && (id === undefined || m.id === id)), [type, id], {timeout: kWait})
  .then((h) => h.jsonValue());

test('in a sandboxed frame and under a sandbox policy the page works without its worker, storage or clipboard',
     async (t) => {
  hostAt('/sandboxed-host.html', `${otherOrigin}/${pageName}`, 'sandbox="allow-scripts"');
  routes.set('/sandboxed.html', {body: fs.readFileSync(pagePath), headers: {'Content-Security-Policy': 'sandbox allow-scripts'}});

  await t.test('iframe sandbox="allow-scripts"', async () => {
    const {context, page, problems} = await open(origin + '/sandboxed-host.html');
    try {
      const frame = await embedded(page);
      await heard(page, 'vevuvi-ready');
      await page.evaluate(() => ask({type: 'vevuvi-set', id: 1, text: 'objecte-x=250&trama'}));
      assert.equal((await heard(page, 'vevuvi-scene', 1)).text, 'objecte-x=250&trama');
      await startUp(frame);
      assert.deepEqual(await colourAt(frame, 250, 150), Colours.blue, 'the object at x 250');
      assert.ok(await countColour(frame, Colours.grey) > 1000, 'the grid');
      assert.equal(await frame.evaluate(() => document.querySelector('link[rel=manifest]')), null, 'no install offered');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  await t.test('Content-Security-Policy: sandbox allow-scripts', async () => {
    const {context, page, problems} = await open(origin + '/sandboxed.html#objecte-x=250');
    try {
      await startUp(page);
      assert.deepEqual(await colourAt(page, 250, 150), Colours.blue, 'the link\'s scene');
      // Copied where the browser lets this origin copy, and then pasted back;
      // else shown to be copied by hand.
      await page.click('#copy-link');
      await page.waitForFunction(() => document.getElementById('share-status').textContent !== '', null, {timeout: kWait});
      const link = origin + '/sandboxed.html#objecte-x=250';
      if (/^Enllaç copiat/.test(await page.textContent('#share-status'))) {
        await page.evaluate(() => {
          const field = document.createElement('textarea');
          field.id = 'pasted';
          document.body.appendChild(field);
          field.focus();
        });
        await page.keyboard.press('Control+V');
        assert.equal(await page.inputValue('#pasted'), link);
      } else {
        assert.equal(await page.inputValue('#share-link'), link);
      }
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});
