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
const {openPage} = require('./page_session.cjs');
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
const pageBody = (build) => fs.readFileSync(pagePath, 'utf8').replace('<head>', `<head>\n<meta name="build" content="${build}">`);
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
    // A folder of a course (/curs/) holds the build directory's files too.
    const within = url.pathname.replace(/^\/[a-z0-9-]+\/(?=.)/, '/');
    const file = path.join(pageDir, path.normalize(decodeURIComponent(within)));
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

const open = (url, options) => openPage(browser, url, kViewport, options);
async function startUp(frame) {
  await frame.waitForFunction(() => document.getElementById('about').open, null, {timeout: kWait});
  await frame.click('#about-ok');
  await frame.waitForFunction(() => vevuviProbe.frames > 0, null, {timeout: kWait});
}
const scene = (frame) => frame.evaluate(() => vevuviProbe.scene());
const embedded = async (page) => (await page.waitForSelector('#lesson')).contentFrame();
// The host page at /host.html with the page in its frame, from another
// origin, started up.
async function openEmbedded() {
  hostAt('/host.html', `${otherOrigin}/${pageName}`);
  const opened = await open(origin + '/host.html');
  const frame = await embedded(opened.page);
  await heard(opened.page, 'vevuvi-ready');
  await startUp(frame);
  return {...opened, frame};
}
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

// The wasm memory's size: it grows but never shrinks, so any growth stays.
const heapBytes = (frame) => frame.evaluate(() => Module.HEAPU8.buffer.byteLength);
const noControls = (text) => !/[\u0000-\u001f\u007f-\u009f\u061c\u200e\u200f\u2028\u2029\u202a-\u202e\u2066-\u2069]/.test(text);

test('a host that sends a huge text or type has it refused in a short answer, and the memory stays as it was',
     async (t) => {
  const {context, page, problems, frame} = await openEmbedded();
  try {
    const before = await heapBytes(frame);
    // Each request is built in the host page, so that no megabytes cross to the test.
    const rows = [
      ['ten million digits', "({type: 'vevuvi-set', text: 'objecte-x=' + '1'.repeat(1e7)})", 'text', /^text: té més de 4096 bytes/],
      ['ten million escape characters', "({type: 'vevuvi-set', text: '\\x1b'.repeat(1e7)})", 'text', /^text: té més de 4096 bytes/],
      ['fifty million astral characters', "({type: 'vevuvi-set', text: '\\u{1F4A5}'.repeat(25e6)})", 'text', /^text: té més de 4096 bytes/],
      ['a long value under the bound', "({type: 'vevuvi-set', text: 'alcada=' + '\\u202e'.repeat(1000)})", 'alcada',
       /^alcada: «(\\u\{202E\}){40}…» no és un nombre finit$/],
      ['a type of a million letters', "({type: 'vevuvi-' + 'z'.repeat(1e6)})", 'type', /^missatge desconegut: «vevuvi-z{33}…»$/],
    ];
    let id = 0;
    for (const [name, request, field, message] of rows) {
      await t.test(name, async () => {
        const n = ++id;
        await page.evaluate(([n, request]) => ask(Object.assign(eval(request), {id: n})), [n, request]);
        const error = await heard(page, 'vevuvi-error', n);
        assert.equal(error.field, field);
        assert.match(error.message, message);
        // At most 40 characters quoted, each at most 8 when shown visibly (\u{202E}).
        assert.ok(error.message.length < 400 && noControls(error.message), error.message.slice(0, 500));
      });
    }
    assert.equal(await heapBytes(frame), before, 'the module\'s memory did not grow');
    await page.evaluate(() => ask({type: 'vevuvi-get', id: 'after'}));
    assert.equal((await heard(page, 'vevuvi-scene', 'after')).text, '', 'the scene is as it was');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('a fragment longer than any scene is refused unread, in a short status line', async () => {
  const {context, page, problems} = await open(`${origin}/${pageName}#trama`);
  try {
    await startUp(page);
    const before = await heapBytes(page);
    const frames = await page.evaluate(() => vevuviProbe.frames);
    await page.evaluate(() => { location.hash = 'objecte-x=' + '9'.repeat(15e5); });
    await page.waitForFunction((f) => vevuviProbe.frames > f, frames, {timeout: kWait});
    const status = await page.textContent('#share-status');
    assert.match(status, /text: té més de 4096 bytes.*es mostra l'escena inicial/);
    assert.ok(status.length < 200, status.slice(0, 300));
    assert.equal(await heapBytes(page), before, 'the module\'s memory did not grow');
    assert.equal((await scene(page)).ObjectX, 100, 'the start-up scene');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('a scene set by the host during a drag ends the drag, and the host hears dragEnded', async () => {
  const {context, page, problems, frame} = await openEmbedded();
  try {
    const box = await (await frame.$('#scene')).boundingBox();
    await page.mouse.move(box.x + 100, box.y + 150);  // the object, at x 100
    await page.mouse.down();
    await page.mouse.move(box.x + 130, box.y + 150);
    await page.waitForFunction(() => heard.some((m) => m.type === 'vevuvi-change' && m.dragging), null, {timeout: kWait});
    await page.evaluate(() => { heard.length = 0; ask({type: 'vevuvi-set', id: 7, text: 'objecte-x=200&trama'}); });
    assert.equal((await heard(page, 'vevuvi-scene', 7)).text, 'objecte-x=200&trama');
    const ended = await page.waitForFunction(() => heard.find((m) => m.dragEnded), null, {timeout: kWait}).then((h) => h.jsonValue());
    const {measures, ...change} = ended;
    assert.deepEqual(change, {type: 'vevuvi-change', text: 'objecte-x=200&trama', dragging: false, dragEnded: true});
    assert.equal(measures.noImage, 'object-at-focus', "the end's measures are the set scene's");
    // The pointer moves on with its button held: the new scene stays.
    const frames = await frame.evaluate(() => vevuviProbe.frames);
    await page.mouse.move(box.x + 160, box.y + 150);
    await page.mouse.up();
    await frame.waitForFunction((f) => vevuviProbe.frames >= f, frames, {timeout: kWait});
    assert.equal((await scene(frame)).ObjectX, 200);
    await page.evaluate(() => ask({type: 'vevuvi-get', id: 'g'}));
    assert.equal((await heard(page, 'vevuvi-scene', 'g')).text, 'objecte-x=200&trama');
    assert.equal(await page.evaluate(() => heard.filter((m) => m.dragEnded).length), 1, 'one end for the one drag');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('the page reads a scene from its query as the window does; the fragment wins, and the status line says so',
     async (t) => {
  const rows = [
    ['?focal=80&trama', {FocalLength: 80, ObjectX: 100}, true, `/${pageName}#focal=80&trama`, /^$/],
    ['?focal=80#objecte-x=250', {FocalLength: 100, ObjectX: 250}, false, `/${pageName}?focal=80#objecte-x=250`,
     /es mostra la de després de #/],
    ['?lupa=2', {FocalLength: 100, ObjectX: 100}, false, `/${pageName}?lupa=2`, /«lupa»: no és cap camp.*escena inicial/],
  ];
  for (const [address, geometry, grid, shown, status] of rows) {
    await t.test(address, async () => {
      const {context, page, problems} = await open(`${origin}/${pageName}${address}`);
      try {
        await startUp(page);
        const s = await scene(page);
        assert.deepEqual({FocalLength: s.FocalLength, ObjectX: s.ObjectX}, geometry);
        assert.equal(await page.evaluate(() => document.querySelector('[data-command="grid"]').getAttribute('aria-checked')),
                     String(grid));
        const url = new URL(page.url());
        assert.equal(url.pathname + url.search + url.hash, shown);
        assert.match(await page.textContent('#share-status'), status);
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    });
  }
});

test('the status line says what is true now: a mended link and a changed scene clear it', async () => {
  const {context, page, problems} = await open(`${origin}/${pageName}#focal=abc`);
  try {
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], {origin});
    await startUp(page);
    const status = () => page.textContent('#share-status');
    assert.match(await status(), /no porta una escena vàlida/);
    await page.evaluate(() => { location.hash = 'lent=divergent&trama'; });
    await page.waitForFunction(() => document.getElementById('share-status').textContent === '', null, {timeout: kWait});
    await page.click('#copy-link');
    await page.waitForFunction(() => /^Enllaç copiat/.test(document.getElementById('share-status').textContent), null,
                               {timeout: kWait});
    // A drag of the object: the copied link is not this scene's any more.
    const box = await (await page.$('#scene')).boundingBox();
    await page.mouse.move(box.x + 100, box.y + 150);
    await page.mouse.down();
    await page.mouse.move(box.x + 140, box.y + 150, {steps: 4});
    await page.mouse.up();
    await page.waitForFunction(() => document.getElementById('share-status').textContent === '', null, {timeout: kWait});
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// The page as a school's server holds it, under the policy it carries.
const policy = () => fs.readFileSync(pagePath.replace(/\.html$/, '.csp'), 'utf8').trim();
const build = (page) => page.evaluate(() => document.querySelector('meta[name=build]').content);
const keptPages = (page) => page.evaluate(async () => {
  const urls = [];
  for (const name of await caches.keys()) for (const r of await (await caches.open(name)).keys()) urls.push(r.url);
  return urls.filter((u) => !/\.(svg|png)$/.test(u));
});
async function controlled(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: kWait});
}

test('the page lives under its own strict policy, set as a header too: no violation, no data: fetch', async () => {
  routes.set('/strict.html', {body: fs.readFileSync(pagePath), headers: {'Content-Security-Policy': policy()}});
  const context = await browser.newContext({viewport: kViewport});
  try {
    const page = await context.newPage();
    const problems = [];
    page.on('console', (m) => { if (m.type() === 'error') problems.push('console: ' + m.text()); });
    page.on('pageerror', (e) => problems.push('uncaught: ' + e.message));
    await page.addInitScript(() => {
      window.violations = [];
      document.addEventListener('securitypolicyviolation', (e) => violations.push(e.violatedDirective + ' ' + e.blockedURI));
    });
    const requests = [];
    page.on('request', (r) => requests.push(r.url().slice(0, 40)));
    await page.goto(origin + '/strict.html#objecte-x=250&trama');
    assert.match(await page.getAttribute('meta[http-equiv=Content-Security-Policy]', 'content'),
                 /^default-src 'none'; script-src 'sha256-/);
    await startUp(page);
    assert.deepEqual(await colourAt(page, 250, 150), Colours.blue, 'the link\'s scene');
    await controlled(page);
    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const installability = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installability.installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito'), []);
    assert.deepEqual(await page.evaluate(() => violations), []);
    assert.deepEqual(requests.filter((u) => u.startsWith('data:')), [], 'the embedded module is not fetched');
    assert.equal(await page.textContent('#share-status'), '', 'no install note where the page can install');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('offline, the newest page answers whatever the query, and one copy of it is kept', async () => {
  routes.set('/curs/vevuvi.html', {body: pageBody(1)});
  const {context, page, problems} = await open(origin + '/curs/vevuvi.html?a');
  try {
    await startUp(page);
    await controlled(page);
    routes.set('/curs/vevuvi.html', {body: pageBody(2)});  // a newer build on the server
    for (const query of ['', '?b', '?focal=80', '?c=1&d']) {
      await page.goto(origin + '/curs/vevuvi.html' + query);
      assert.equal(await build(page), '2');
    }
    assert.deepEqual(await keptPages(page), [origin + '/curs/vevuvi.html']);
    await context.setOffline(true);
    await page.goto(origin + '/curs/vevuvi.html?a#objecte-x=250');
    assert.equal(await build(page), '2', 'the newest copy');
    await startUp(page);
    assert.deepEqual(await colourAt(page, 250, 150), Colours.blue, 'offline, the link\'s scene');
    assert.deepEqual(problems.filter((p) => !/ERR_INTERNET_DISCONNECTED/.test(p)), []);
  } finally {
    await context.close();
  }
});

test('a renamed page and a folder address install as themselves and open offline', async (t) => {
  for (const [address, start] of [['/kurs/optica.html', '/kurs/optica.html'], ['/aula/', '/aula/']]) {
    await t.test(address, async () => {
      routes.set(address, {body: pageBody(address)});
      const {context, page, problems} = await open(origin + address + '#trama');
      try {
        await startUp(page);
        await controlled(page);
        const cdp = await context.newCDPSession(page);
        const manifest = JSON.parse((await cdp.send('Page.getAppManifest')).data);
        assert.equal(manifest.start_url, origin + start, 'the installed application starts this page');
        const installability = await cdp.send('Page.getInstallabilityErrors');
        assert.deepEqual(installability.installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito'), []);
        assert.deepEqual(await keptPages(page), [origin + start]);
        await context.setOffline(true);
        await page.reload();
        assert.equal(await build(page), address);
        await startUp(page);
        assert.ok(await countColour(page, Colours.grey) > 1000, 'offline, the grid');
        assert.deepEqual(problems.filter((p) => !/ERR_INTERNET_DISCONNECTED/.test(p)), []);
      } finally {
        await context.close();
      }
    });
  }
});

test('served over plain http from another computer, the page says that installing needs https', async () => {
  // A school server's name, resolved to this computer: an origin the browser
  // does not hold secure, as it holds 127.0.0.1.
  const schoolBrowser = await launchChromium(process.env.VEVUVI_NODE_MODULES,
                                             ['--host-resolver-rules=MAP escola.test 127.0.0.1']);
  try {
    const {context, page, problems} = await openPage(schoolBrowser, `http://escola.test:${server.address().port}/${pageName}`,
                                                     kViewport);
    await startUp(page);
    assert.match(await page.textContent('#share-status'), /Per instal·lar aquesta pàgina .* https/);
    assert.equal(await page.evaluate(() => document.querySelector('link[rel=manifest]')), null);
    assert.deepEqual(problems, []);
    await context.close();
  } finally {
    await schoolBrowser.close();
  }
});

// The canvas's device pixels in the rectangle [0, width) x [top, height),
// as base64 RGBA.
const canvasRegion = (frame, width, height, top = 0) => frame.evaluate(([w, h, top]) => {
  const c = vevuviProbe.canvas;
  const bytes = c.getContext('2d').getImageData(0, top, w, h - top).data;
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(text);
}, [width, height, top]);
const sameRegion = (a, b) => a.length === b.length && a === b;

test('the projector view draws the scene at the largest whole scale that fits, as crisp as at that ratio', async (t) => {
  // 1280 x 720 holds the client area (563 x 316) twice, not three times.
  for (const ratio of [1, 2]) {
    await t.test(`ratio ${ratio}, from the address`, async () => {
      const {context, page, problems} = await open(`${origin}/${pageName}?vista=projector#trama`,
                                                   {viewport: {width: 1280, height: 720}, deviceScaleFactor: ratio});
      try {
        await startUp(page);
        assert.equal(await page.getAttribute('[data-command=projector]', 'aria-checked'), 'true');
        assert.equal(new URL(page.url()).search, '?vista=projector', 'a viewing choice, kept out of the scene');
        // The same scene in the ordinary view at twice the ratio, below the
        // label row, whose texts the browser smooths by the page's own ratio.
        const region = [563 * 2 * ratio, 316 * 2 * ratio, 40 * 2 * ratio];
        const projected = await canvasRegion(page, ...region);
        const plain = await open(`${origin}/${pageName}#trama`, {viewport: {width: 600, height: 360}, deviceScaleFactor: 2 * ratio});
        try {
          await startUp(plain.page);
          assert.ok(sameRegion(projected, await canvasRegion(plain.page, ...region)),
                    'the pixels of the ordinary view at twice the ratio');
        } finally {
          await plain.context.close();
        }
        // The pointer in the scene's pixels: the object from 100 to 130.
        const box = await (await page.$('#scene')).boundingBox();
        await page.mouse.move(box.x + 200, box.y + 300);
        await page.mouse.down();
        await page.mouse.move(box.x + 260, box.y + 300, {steps: 3});
        await page.mouse.up();
        assert.equal((await scene(page)).ObjectX, 130);
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    });
  }
  await t.test('on and off from the Opcions menu', async () => {
    const {context, page, problems} = await open(`${origin}/${pageName}`, {viewport: {width: 1280, height: 720}});
    try {
      await startUp(page);
      // The object's shaft, from y 125 to 175 of the scene.
      const objectAt = async (x, y) => (await colourAt(page, x, y)).join() === Colours.blue.join();
      assert.ok(await objectAt(100, 150) && !(await objectAt(200, 300)), 'the object at x 100');
      for (const [on, x, y] of [[true, 200, 300], [false, 100, 150]]) {
        await page.keyboard.press('Alt+o');
        await page.keyboard.press('p');
        await page.waitForFunction(([x, y]) => {
          const d = vevuviProbe.canvas.getContext('2d').getImageData(x, y, 1, 1).data;
          return d[0] === 0 && d[1] === 0 && d[2] === 128;
        }, [x, y], {timeout: kWait});
        assert.equal(await page.getAttribute('[data-command=projector]', 'aria-checked'), String(on));
      }
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});

test('Ctrl+C on the scene puts its picture, without the hint, and its text on the clipboard; the picture saves as PNG',
     async () => {
  const {context, page, problems} = await open(`${origin}/${pageName}#objecte-x=250&trama`, {acceptDownloads: true});
  try {
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], {origin});
    await startUp(page);
    const box = await (await page.$('#scene')).boundingBox();
    await page.mouse.move(box.x + 300, box.y + 60);  // over the lens: its hint
    await page.waitForFunction(() => vevuviProbe.scene().HintVisible, null, {timeout: kWait});
    const drawn = await canvasRegion(page, kViewport.width, 300);
    await page.focus('#scene-keys input');
    await page.keyboard.press('Control+c');
    await page.waitForFunction(() => /^Imatge i text/.test(document.getElementById('share-status').textContent), null,
                               {timeout: kWait});
    const pasted = await page.evaluate(async () => {
      const [item] = await navigator.clipboard.read();
      const png = await createImageBitmap(await item.getType('image/png'));
      const c = new OffscreenCanvas(png.width, png.height);
      c.getContext('2d').drawImage(png, 0, 0);
      const bytes = c.getContext('2d').getImageData(0, 0, png.width, 300).data;
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return {types: item.types, width: png.width, height: png.height, pixels: btoa(text),
              text: await (await item.getType('text/plain')).text(),
              canvas: [vevuviProbe.canvas.width, vevuviProbe.canvas.height]};
    });
    assert.deepEqual(pasted.types.sort(), ['image/png', 'text/plain']);
    assert.equal(pasted.text, 'objecte-x=250&trama');
    assert.deepEqual([pasted.width, pasted.height], pasted.canvas, 'the canvas\'s device pixels');
    assert.ok(!sameRegion(pasted.pixels, drawn), 'the hint is not in the picture');
    assert.ok(await page.evaluate(() => vevuviProbe.scene().HintVisible), 'and stays on the screen');
    // Without the hint the canvas and the picture are the same.
    await page.mouse.move(box.x + 450, box.y + 280);
    await page.waitForFunction(() => !vevuviProbe.scene().HintVisible, null, {timeout: kWait});
    assert.ok(sameRegion(pasted.pixels, await canvasRegion(page, kViewport.width, 300)), 'the scene\'s pixels');

    await page.keyboard.press('Alt+o');
    const [download] = await Promise.all([page.waitForEvent('download', {timeout: kWait}), page.keyboard.press('d')]);
    assert.equal(download.suggestedFilename(), 'vevuvi-objecte-x_250_trama.png');
    const file = fs.readFileSync(await download.path());
    assert.equal(file.subarray(1, 4).toString(), 'PNG');
    assert.deepEqual([file.readUInt32BE(16), file.readUInt32BE(20)], pasted.canvas);
    assert.match(await page.textContent('#share-status'), /per desar-la com a vevuvi-objecte-x_250_trama\.png/);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('in a frame without the clipboard the copy says so; a long status wraps in sight in an 800-pixel frame', async () => {
  const {context, page, problems, frame} = await openEmbedded();
  try {
    await frame.focus('#scene-keys input');
    await page.keyboard.press('Control+c');
    await frame.waitForFunction(() => /no deixa copiar la imatge/.test(document.getElementById('share-status').textContent),
                                null, {timeout: kWait});
    await frame.click('#copy-link');
    await frame.waitForFunction(() => !document.getElementById('share-link').hidden ||
                                      /^Enllaç copiat/.test(document.getElementById('share-status').textContent), null,
                                {timeout: kWait});
    await assertStatusInSight(frame);
    // The browser reports the refusal itself.
    assert.deepEqual(problems.filter((p) => !/Permissions policy violation: The Clipboard API has been blocked/.test(p)), []);
  } finally {
    await context.close();
  }
});

// The status line whole: no text cut off, inside the page, above the canvas.
async function assertStatusInSight(frame) {
  // The canvas is placed again at the next frame after the status grows.
  await frame.waitForFunction(() => document.getElementById('scene').getBoundingClientRect().top >=
                                    document.getElementById('share-status').getBoundingClientRect().bottom, null,
                              {timeout: kWait}).catch(() => {});
  const at = await frame.evaluate(() => {
    const status = document.getElementById('share-status');
    const box = status.getBoundingClientRect();
    return {text: status.textContent, scroll: status.scrollWidth, width: status.clientWidth, left: box.left, right: box.right,
            bottom: box.bottom, page: document.documentElement.clientWidth,
            canvasTop: document.getElementById('scene').getBoundingClientRect().top};
  });
  assert.ok(at.text.length > 40, at.text);
  assert.ok(at.scroll <= at.width && at.left >= 0 && at.right <= at.page, JSON.stringify(at));
  assert.ok(at.bottom <= at.canvasTop, `the canvas below the status line: ${JSON.stringify(at)}`);
}

test('a 700 x 420 page: the status line wraps, the help leaves part of the scene in sight, Escape closes it', async () => {
  const {context, page, problems} = await open(`${origin}/${pageName}`, {viewport: {width: 700, height: 420}});
  try {
    await startUp(page);
    await page.evaluate(() => { location.hash = 'focal=abc'; });  // a long status
    await page.waitForFunction(() => /no porta una escena/.test(document.getElementById('share-status').textContent), null,
                               {timeout: kWait});
    await assertStatusInSight(page);
    await page.keyboard.press('Alt+a');
    await page.keyboard.press('a');
    await page.waitForFunction(() => document.getElementById('help').open, null, {timeout: kWait});
    const left = await page.evaluate(() => document.getElementById('help').getBoundingClientRect().left);
    assert.ok(left >= 350, `the help panel starts at x ${left}: the lens and the object stay in sight`);
    // The keyboard back on the scene; Escape closes the help.
    await page.mouse.click(50, 300);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.getElementById('help').open, null, {timeout: kWait});
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
  // Wide enough, the whole client area beside the help.
  const wide = await open(`${origin}/${pageName}`, {viewport: {width: 1100, height: 600}});
  try {
    await startUp(wide.page);
    await wide.page.keyboard.press('Alt+a');
    await wide.page.keyboard.press('a');
    await wide.page.waitForFunction(() => document.getElementById('help').open, null, {timeout: kWait});
    assert.ok(await wide.page.evaluate(() => document.getElementById('help').getBoundingClientRect().left) >= 563);
  } finally {
    await wide.context.close();
  }
});

test('Sortir tells a host page and offers to start again; alone in a tab it says the tab may be closed', async (t) => {
  await t.test('in a frame', async () => {
    const {context, page, problems, frame} = await openEmbedded();
    try {
      await page.evaluate(() => ask({type: 'vevuvi-set', id: 1, text: 'trama'}));
      await heard(page, 'vevuvi-scene', 1);
      await frame.click('text=Opcions');
      await frame.click('text=Sortir');
      assert.deepEqual(await heard(page, 'vevuvi-closed'), {type: 'vevuvi-closed', text: 'trama'});
      assert.equal(await frame.isVisible('text=Podeu tancar aquesta pestanya'), false, 'closing the tab would close the course');
      await page.evaluate(() => { heard.length = 0; });
      await frame.click('#start-again');
      assert.equal((await heard(page, 'vevuvi-ready')).text, 'trama', 'started again, with its scene');
      await startUp(frame);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
  await t.test('alone in a tab', async () => {
    const {context, page, problems} = await open(`${origin}/${pageName}`);
    try {
      await startUp(page);
      await page.click('text=Opcions');
      await page.click('text=Sortir');
      await page.waitForSelector('text=Podeu tancar aquesta pestanya', {timeout: kWait});
      await page.click('#start-again');
      await startUp(page);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});
