'use strict';
// The scene's link, its copy control, embedding by postMessage and the
// installable application, in the system's chromium (headless, through
// playwright-core): the test build of the page opened from file:// and from
// a web server on 127.0.0.1 that the test starts (Python's http.server),
// serving the wasm build's directory. Every wait is on a condition with a
// deadline.
//   VEVUVI_WEB_PAGE=vevuvi_test.html VEVUVI_NODE_MODULES=node_modules node --test share_test.cjs
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {pathToFileURL} = require('url');
const {launchChromium} = require('./chromium.cjs');
const {colourAt, busiestColumn, countColour} = require('./canvas_pixels.cjs');
const {kWait, kNoExercise, startServer, hostPage, openPage, startUp} = require('./page_session.cjs');

const pagePath = path.resolve(process.env.VEVUVI_WEB_PAGE);
const pageName = path.basename(pagePath);
const fileUrl = pathToFileURL(pagePath).href;
const kViewport = {width: 900, height: 500};
const Colours = {blue: [0, 0, 128], red: [128, 0, 0], grey: [128, 128, 128]};

let browser, server, served, host;
before(async () => {
  browser = await launchChromium(process.env.VEVUVI_NODE_MODULES);
  // The page's build directory and a host page, on one server; the host is
  // reached as 127.0.0.1 and the page as localhost: two origins.
  host = fs.mkdtempSync(path.join(os.tmpdir(), 'vevuvi-host-'));
  let port;
  ({server, port, url: served} = await startServer(path.dirname(pagePath)));
  fs.writeFileSync(path.join(path.dirname(pagePath), '.share-test-host.html'), hostPage(`http://localhost:${port}/${pageName}`));
});
after(async () => {
  await browser.close();
  server.kill();
  fs.rmSync(path.join(path.dirname(pagePath), '.share-test-host.html'), {force: true});
  fs.rmSync(host, {recursive: true, force: true});
});

const open = (url, options) => openPage(browser, url, kViewport, options);
const scene = (frame) => frame.evaluate(() => vevuviProbe.scene());
const checked = (frame, command) =>
  frame.evaluate((c) => document.querySelector(`[data-command="${c}"]`).getAttribute('aria-checked') === 'true', command);
// The image's x where the thin-lens equation puts it.
function imageX(s, convergent) {
  const u = s.LensX - s.ObjectX, f = s.FocalLength;
  return convergent ? s.LensX + (u * f) / (u - f) : s.LensX - (u * f) / (u + f);
}
// The image arrow's shaft: the canvas column holding most image pixels.
const imageShaft = async (frame) => (await busiestColumn(frame, Colours.red)).x;

// A mouse drag on the canvas of `frame`, in steps, each waiting for its frame.
async function drag(page, frame, from, to, steps = 6) {
  const box = await (await frame.$('#scene')).boundingBox();
  await page.mouse.move(box.x + from[0], box.y + from[1]);
  await page.mouse.down();
  for (let i = 1; i <= steps; i++) {
    const frames = await frame.evaluate(() => vevuviProbe.frames);
    await page.mouse.move(box.x + from[0] + ((to[0] - from[0]) * i) / steps, box.y + from[1] + ((to[1] - from[1]) * i) / steps);
    await frame.waitForFunction((f) => vevuviProbe.frames > f, frames, {timeout: kWait});
  }
  await page.mouse.up();
}
// Records, in the page, each address the page writes and each value it
// gives the object's control, with the time: `writes` and `values`.
const recordSlowFollowers = (frame) => frame.evaluate(() => {
  window.writes = [];
  window.values = [];
  const replace = history.replaceState.bind(history);
  history.replaceState = (state, title, url) => {
    writes.push({at: performance.now(), hash: new URL(url, location.href).hash});
    replace(state, title, url);
  };
  const control = document.querySelector('#scene-keys input');
  const value = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value');
  Object.defineProperty(control, 'value', {
    get() { return value.get.call(this); },
    set(v) {
      values.push({at: performance.now(), value: Number(v)});
      value.set.call(this, v);
    },
  });
});
// The address and the controls follow a drag a few times a second at most,
// not every frame.
const kFollowerPace = 250;  // ms
const kRestMs = 250;  // a pointer that has not moved for this long rests
// Each two successive times of `records` at least `pace` ms apart, less
// `slack`.
const spacedBy = (records, pace, slack = 1) =>
  records.every((r, i) => i === 0 || r.at - records[i - 1].at >= pace - slack);
const mousePress = async (page, frame, at) => {
  const box = await (await frame.$('#scene')).boundingBox();
  await page.mouse.move(box.x + at[0], box.y + at[1]);
  await page.mouse.down();
};
// Pointer moves of a held button to `to` in steps, each waiting for its frame.
async function mouseSteps(page, frame, from, to, steps) {
  const box = await (await frame.$('#scene')).boundingBox();
  for (let i = 1; i <= steps; i++) {
    const frames = await frame.evaluate(() => vevuviProbe.frames);
    await page.mouse.move(box.x + from[0] + ((to[0] - from[0]) * i) / steps, box.y + from[1] + ((to[1] - from[1]) * i) / steps);
    await frame.waitForFunction((f) => vevuviProbe.frames > f, frames, {timeout: kWait});
  }
}

test('a link opens its scene after the About dialog; the address follows a drag with no history entries', async () => {
  const {context, page, problems} = await open(fileUrl + '#objecte-x=250&trama&focal=80');
  try {
    await startUp(page);
    const s = await scene(page);
    assert.deepEqual([s.ObjectX, s.FocalLength, s.LensX], [250, 80, 300]);
    assert.equal(await checked(page, 'grid'), true, 'the grid is checked in its menu');
    assert.deepEqual(await colourAt(page, 250, 150), Colours.blue, 'the object at x 250');
    assert.ok(await countColour(page, Colours.grey) > 1000, 'the grid is drawn');
    assert.equal(new URL(page.url()).hash, '#focal=80&objecte-x=250&trama', 'the address in the written order');

    const entries = await page.evaluate(() => history.length);
    await recordSlowFollowers(page);
    const framesBefore = await page.evaluate(() => vevuviProbe.frames);
    await mousePress(page, page, [250, 150]);
    await mouseSteps(page, page, [250, 150], [200, 150], 12);
    // Resting, the pointer finds the address caught up.
    await page.waitForFunction(() => location.hash === '#focal=80&objecte-x=200&trama', null, {timeout: kWait});
    await mouseSteps(page, page, [200, 150], [190, 150], 4);
    await page.mouse.up();
    assert.equal(await page.evaluate(() => location.hash), '#focal=80&objecte-x=190&trama', 'the final address at the release');
    const writes = await page.evaluate(() => writes);
    const drawn = (await page.evaluate(() => vevuviProbe.frames)) - framesBefore;
    assert.ok(writes.length >= 2, `${writes.length} addresses written for ${drawn} frames`);
    assert.ok(spacedBy(writes.slice(0, -1), kFollowerPace),
              `during the drag, addresses at least ${kFollowerPace} ms apart (${writes.map((w) => w.at.toFixed(0))})`);
    assert.ok(writes.slice(0, -1).some((w) => w.hash === '#focal=80&objecte-x=200&trama'), 'one written during the drag');
    assert.equal(await page.evaluate(() => history.length), entries, 'no history entry for the drag');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// A drag whose pointer keeps moving writes no address (each would make the
// browser draw its location bar and hold the move's frame for it): only when
// the pointer rests, and at the release. The controls still follow the
// moving drag. Served over http, where the tab has an icon: no address
// change fetches it again.
test('a moving drag writes the address only at rest and at its end, and never fetches the icon again', async () => {
  const {context, page, problems} = await open(served + pageName);
  try {
    await startUp(page);
    await page.waitForFunction(() => document.querySelector('link[rel=icon]')?.href.startsWith('data:image/svg+xml,'),
                               null, {timeout: kWait});
    const icons = [];
    page.on('request', (r) => { if (/vevuvi\.svg/.test(r.url()) || /favicon/.test(r.url())) icons.push(r.url()); });
    await recordSlowFollowers(page);
    await page.evaluate(() => {
      window.moves = [];
      window.addEventListener('pointermove', () => moves.push(performance.now()), true);
    });
    await mousePress(page, page, [100, 150]);
    // Moves a pointer makes, each after its frame and a short pause, for
    // well over the controls' pace: the pause paces the input, it waits
    // for nothing.
    const box = await (await page.$('#scene')).boundingBox();
    const started = Date.now();
    for (let i = 1; Date.now() - started < 1500; i++) {
      const frames = await page.evaluate(() => vevuviProbe.frames);
      await page.mouse.move(box.x + 100 + (i % 40) + 1, box.y + 150);
      await page.waitForFunction((f) => vevuviProbe.frames > f, frames, {timeout: kWait});
      await page.evaluate(() => new Promise((done) => setTimeout(done, 40)));
    }
    const [moves, writes, values] = await page.evaluate(() => [moves, writes, values]);
    // The longest stretch of moves each within a rest of the one before.
    let from = 0, longest = [0, 0];
    moves.forEach((at, i) => {
      if (i > 0 && at - moves[i - 1] >= kRestMs - 50) from = i;
      if (at - moves[from] > longest[1] - longest[0]) longest = [moves[from], at];
    });
    assert.ok(longest[1] - longest[0] > 1000, `a moving drag of over a second (${(longest[1] - longest[0]).toFixed(0)} ms)`);
    for (const w of writes) {
      const last = moves.filter((at) => at < w.at).pop();
      assert.ok(w.at - last >= kRestMs - 5, `an address written ${(w.at - last).toFixed(0)} ms after a move, before it rested`);
    }
    assert.ok(values.some((v) => v.at > longest[0] && v.at < longest[1]), 'the controls follow the moving drag');
    // Resting, then released after one more move.
    const s = await scene(page);
    await page.waitForFunction((x) => location.hash === '#objecte-x=' + x, s.ObjectX, {timeout: kWait});
    await mouseSteps(page, page, [s.ObjectX, 150], [s.ObjectX + 5, 150], 1);
    await page.mouse.up();
    assert.equal(await page.evaluate(() => location.hash), `#objecte-x=${s.ObjectX + 5}`, 'the final address at the release');
    const written = await page.evaluate(() => writes.length);
    assert.ok(written >= 2, `${written} addresses written`);
    // A fetch would come soon after its address: the next frames.
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    assert.deepEqual(icons, [], 'no icon asked for again');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// However a drag ends, it writes its last scene into the address and the
// controls at once, even when the last move came too soon after the last
// write for the drag's pace.
test("a drag's end writes the address and the controls, however it ends", async (t) => {
  // How, and whether the button is still held after it.
  const rows = [
    ['the button released', (page) => page.mouse.up(), false],
    ['the pointer capture taken away', (page) => page.evaluate(() => {
      const canvas = document.getElementById('scene');
      canvas.releasePointerCapture(Number(canvas.dataset.pointer));
    }), true],
  ];
  for (const [how, end, held] of rows) {
    await t.test(how, async () => {
      const {context, page, problems} = await open(fileUrl);
      try {
        await startUp(page);
        await page.evaluate(() => {
          const canvas = document.getElementById('scene');
          canvas.addEventListener('pointerdown', (e) => { canvas.dataset.pointer = e.pointerId; });
        });
        await recordSlowFollowers(page);
        await mousePress(page, page, [100, 150]);
        await mouseSteps(page, page, [100, 150], [140, 150], 4);
        await page.waitForFunction(() => location.hash === '#objecte-x=140', null, {timeout: kWait});
        await page.waitForFunction(() => document.querySelector('#scene-keys input').valueAsNumber === 140, null,
                                   {timeout: kWait});
        // Within the pace of the last writes: held back until the drag ends.
        await mouseSteps(page, page, [140, 150], [150, 150], 1);
        const early = await page.evaluate(() => [location.hash, document.querySelector('#scene-keys input').valueAsNumber]);
        await end(page);
        await page.waitForFunction(() => !vevuviProbe.scene().Dragging, null, {timeout: kWait});
        assert.equal(await page.evaluate(() => location.hash), '#objecte-x=150', `the final address at once (was ${early[0]})`);
        await page.waitForFunction(() => document.querySelector('#scene-keys input').valueAsNumber === 150, null,
                                   {timeout: kWait});
        await page.waitForFunction(() => document.getElementById('scene-summary').textContent
            .includes('Objecte a 150 píxels de la lent'), null, {timeout: kWait});
        const values = await page.evaluate(() => values);
        const during = values.filter((v, i) => i > 0 && v.value !== values[i - 1].value);
        // Each a frame after the scene channel's word.
        assert.ok(spacedBy(during.slice(0, -1), kFollowerPace, 20),
                  `the control's changes during the drag about ${kFollowerPace} ms apart (${during.map((v) => v.at.toFixed(0))})`);
        if (held) await page.mouse.up();
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    });
  }
});

test('a fragment changed later loads its scene; one that cannot be read names its field and gives the start-up scene',
     async (t) => {
  const {context, page, problems} = await open(fileUrl);
  try {
    await startUp(page);
    const rows = [
      ['lent=divergent&objecte-x=120.5&sense-raigs', {ObjectX: 120.5, LensX: 300}, {divergent: true, rays: false}, null],
      ['lent-x=280,5', {ObjectX: 100, LensX: 280.5}, {divergent: false, rays: true}, null],
      ['focal=0&objecte-x=150', {ObjectX: 100, LensX: 300}, {divergent: false, rays: true}, /focal: la distància focal ha de ser positiva/],
      ['lupa=2', {ObjectX: 100, LensX: 300}, {divergent: false, rays: true}, /«lupa»: no és cap camp de l'escena/],
    ];
    for (const [fragment, geometry, switches, message] of rows) {
      await t.test(fragment, async () => {
        const frames = await page.evaluate(() => vevuviProbe.frames);
        await page.evaluate((f) => { location.hash = f; }, fragment);
        await page.waitForFunction((f) => vevuviProbe.frames > f, frames, {timeout: kWait});
        const s = await scene(page);
        assert.deepEqual({ObjectX: s.ObjectX, LensX: s.LensX}, geometry);
        assert.deepEqual({divergent: await checked(page, 'divergent'), rays: await checked(page, 'rays')}, switches);
        assert.ok(Math.abs(await imageShaft(page) - imageX(s, !switches.divergent)) <= 1, 'the image where the lens puts it');
        const status = await page.textContent('#share-status');
        if (message) {
          assert.match(status, message);
          assert.match(status, /es mostra l'escena inicial/);
        }
      });
    }
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test("Copia l'enllaç copies the whole link and says so, from a file and from a web server", async (t) => {
  for (const [where, base] of [['file://', fileUrl], ['http://', null]]) {
    await t.test(where, async () => {
      const url = (base || served + pageName) + '#alcada=-40';
      const origin = base ? undefined : new URL(served).origin;
      const {context, page, problems} = await open(url);
      try {
        if (origin) await context.grantPermissions(['clipboard-read', 'clipboard-write'], {origin});
        await startUp(page);
        await drag(page, page, [100, 215], [100, 205], 2);  // the tip: alcada -40 to -30
        await page.click('#copy-link');
        await page.waitForFunction(() => document.getElementById('share-status').textContent !== '', null, {timeout: kWait});
        const status = await page.textContent('#share-status');
        assert.match(status, /^Enllaç copiat/);
        const expected = url.replace(/#.*/, '') + '#alcada=-30';
        // Pasted into a field of the page, as a user pastes it.
        await page.evaluate(() => {
          const field = document.createElement('textarea');
          field.id = 'pasted';
          document.body.appendChild(field);
          field.focus();
        });
        await page.keyboard.press('Control+V');
        assert.equal(await page.inputValue('#pasted'), expected);
        if (origin) assert.match(status, new RegExp(expected.replace(/[.?*+^$()[\]\\/|{}-]/g, '\\$&')));
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    });
  }
});

test('an embedding page sets a scene, sees it drawn, hears of a drag and has bad requests refused', async () => {
  const {context, page, problems} = await open(served + '.share-test-host.html');
  try {
    const frame = await (await page.waitForSelector('#lesson')).contentFrame();
    const heard = (type, id) => page.waitForFunction(([type, id]) =>
      heard.find((m) => m.type === type && (id === undefined || m.id === id)), [type, id], {timeout: kWait})
      .then((h) => h.jsonValue());
    await heard('vevuvi-ready');
    // Set before the About dialog closes: drawn once it does.
    await page.evaluate(() => ask({type: 'vevuvi-set', id: 1, text: 'lent=divergent&objecte-x=150&alcada=60'}));
    const {measures: setMeasures, ...setAnswer} = await heard('vevuvi-scene', 1);
    assert.deepEqual(setAnswer, {id: 1, type: 'vevuvi-scene', text: 'lent=divergent&objecte-x=150&alcada=60',
                                 ...kNoExercise});
    assert.equal(setMeasures.u, 150);
    await startUp(frame);
    const s = await scene(frame);
    assert.deepEqual([s.ObjectX, s.ObjectHeight], [150, 60]);
    assert.equal(await checked(frame, 'divergent'), true);
    assert.deepEqual(await colourAt(frame, 150, 150), Colours.blue, 'the object at x 150');
    assert.ok(Math.abs(await imageShaft(frame) - imageX(s, false)) <= 1, 'the virtual image where the diverging lens puts it');

    // A drag of the object: changes at most once a frame, the last at its end.
    await page.evaluate(() => { heard.length = 0; });
    const framesBefore = await frame.evaluate(() => vevuviProbe.frames);
    await drag(page, frame, [150, 150], [180, 150], 6);
    const end = await heard('vevuvi-change').then(() => page.waitForFunction(() => heard.find((m) => m.dragEnded), null,
                                                                               {timeout: kWait})).then((h) => h.jsonValue());
    const {measures: endMeasures, ...endChange} = end;
    assert.deepEqual(endChange, {type: 'vevuvi-change', text: 'lent=divergent&objecte-x=180&alcada=60', dragging: false,
                                 dragEnded: true, ...kNoExercise});
    assert.equal(endMeasures.u, 120, 'the change carries the measures of its scene');
    const changes = await page.evaluate(() => heard.filter((m) => m.type === 'vevuvi-change'));
    const drawn = (await frame.evaluate(() => vevuviProbe.frames)) - framesBefore;
    assert.ok(changes.length >= 3 && changes.length <= drawn + 1, `${changes.length} changes for ${drawn} frames`);
    assert.ok(changes.slice(0, -1).some((m) => m.dragging), 'changes heard during the drag');
    await page.evaluate(() => ask({type: 'vevuvi-get', id: 'g'}));
    assert.equal((await heard('vevuvi-scene', 'g')).text, end.text);

    // Refused as a link would be, and nothing changes; other messages are not ours.
    const refusals = [
      [{type: 'vevuvi-set', id: 2, text: 'objecte-x=320'}, 'objecte-x', /ha de quedar més d'un píxel a l'esquerra de la lent/],
      [{type: 'vevuvi-set', id: 3, text: 'focal=1e999'}, 'focal', /no és un nombre finit/],
      [{type: 'vevuvi-set', id: 4, text: 42}, 'text', /no porta cap text d'escena/],
      [{type: 'vevuvi-mou', id: 5}, 'type', /missatge desconegut/],
    ];
    for (const [request, field, message] of refusals) {
      // Messages of no protocol, and this page's own echoed back, come first and get no answer.
      await page.evaluate((r) => {
        ask('vevuvi-set');
        ask({text: 'trama'});
        ask({type: 'vevuvi-error', field: 'type', message: 'eco'});
        ask({type: 'vevuvi-scene', text: 'trama'});
        ask(r);
      }, request);
      const error = await heard('vevuvi-error', request.id);
      assert.equal(error.field, field);
      assert.match(error.message, message);
    }
    await page.evaluate(() => ask({type: 'vevuvi-get', id: 'again'}));
    assert.equal((await heard('vevuvi-scene', 'again')).text, end.text, 'refused requests changed nothing');
    const answers = await page.evaluate(() => heard.filter((m) => m.type !== 'vevuvi-change').map((m) => m.id));
    assert.deepEqual(answers, ['g', 2, 3, 4, 5, 'again'], 'one answer a request, none to messages of no protocol');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// A host checks a student's answer against the numbers: the thin-lens
// values, unrounded, with the help text's signs (u, v, f, A) and the
// Cartesian ones (s, sPrime, fPrime, beta, y, yPrime), whichever the menu
// shows; where there is no image, its reason in place of the image's.
test('the scene messages carry the measures as numbers in both conventions', async (t) => {
  const {context, page, problems} = await open(served + '.share-test-host.html');
  try {
    await page.waitForFunction(() => heard.some((m) => m.type === 'vevuvi-ready'), null, {timeout: kWait});
    let id = 0;
    const measuresOf = async (text) => {
      const n = ++id;
      await page.evaluate(([n, text]) => ask({type: 'vevuvi-set', id: n, text}), [n, text]);
      const answer = await (await page.waitForFunction((n) => heard.find((m) => m.id === n), n, {timeout: kWait}))
          .jsonValue();
      assert.equal(answer.type, 'vevuvi-scene', answer.message);
      return answer.measures;
    };
    const none = {v: null, A: null, sPrime: null, beta: null, yPrime: null};
    const rows = [
      ['', {convention: 'ajuda', u: 200, v: 200, f: 100, A: -1, s: -200, sPrime: 200, fPrime: 100, beta: -1, y: 50,
            yPrime: -50, noImage: null, noImageText: null}],
      ['objecte-x=150&cartesia', {convention: 'cartesia', u: 150, v: 300, f: 100, A: -2, s: -150, sPrime: 300, fPrime: 100,
                                  beta: -2, y: 50, yPrime: -100, noImage: null}],
      ['objecte-x=250&mesures', {u: 50, v: -100, A: 2, sPrime: -100, beta: 2, yPrime: 100}],
      ['lent=divergent&alcada=-30', {u: 200, f: 100, fPrime: -100, v: -200 / 3, A: 1 / 3, y: -30, yPrime: -10}],
      ['objecte-x=200', {u: 100, f: 100, ...none, noImage: 'object-at-focus',
                         noImageText: "l'objecte és al focus i els raigs surten paral·lels"}],
      ['alcada=0', {u: 200, v: 200, A: -1, y: 0, yPrime: -0, noImage: null}],
      ['lent=divergent&alcada=0&cartesia', {u: 200, s: -200, ...none, noImage: 'rays-coincide',
                                            noImageText: "l'objecte no té alçada i els dos raigs coincideixen"}],
    ];
    for (const [text, expected] of rows) {
      await t.test(text || 'start-up', async () => {
        const got = await measuresOf(text);
        for (const [name, value] of Object.entries(expected)) {
          if (typeof value === 'number') {
            assert.ok(Math.abs(got[name] - value) < 1e-9, `${name}: ${got[name]}, not ${value}`);
          } else {
            assert.equal(got[name], value, name);
          }
        }
      });
    }
    await page.evaluate(() => ask({type: 'vevuvi-get', id: 'get'}));
    const got = await (await page.waitForFunction(() => heard.find((m) => m.id === 'get'), null, {timeout: kWait}))
        .jsonValue();
    assert.equal(got.measures.noImage, 'rays-coincide', 'a request for the scene gets its measures too');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// The page reads and writes numbers with the module's own code, built for
// wasm on another standard library: the same texts as the window's.
test('the page writes a scene text as the window does, and reads back what it writes', async (t) => {
  const {context, page, problems} = await open(served + '.share-test-host.html');
  try {
    await page.waitForFunction(() => heard.some((m) => m.type === 'vevuvi-ready'), null, {timeout: kWait});
    let id = 0;
    const set = async (text) => {
      const n = ++id;
      await page.evaluate(([n, text]) => ask({type: 'vevuvi-set', id: n, text}), [n, text]);
      return (await page.waitForFunction((n) => heard.find((m) => m.id === n), n, {timeout: kWait})).jsonValue();
    };
    const rows = [
      ['alcada=+20&focal=1e2&eix-y=-0', 'alcada=20&eix-y=-0'],
      ['objecte-x=120,25&lent-x=300.000', 'objecte-x=120.25'],
      ['focal=0.0001', 'focal=0.0001'],
      ['focal=1e20', 'focal=1e20'],
      ['alcada=0.30000000000000004', 'alcada=0.30000000000000004'],
      ['alcada=123456789', 'alcada=123456789'],
      ['alcada=4.9e-324', 'alcada=5e-324'],
      ['alcada=1e-310', 'alcada=1e-310'],
      ['objecte-x=33.333333333333336', 'objecte-x=33.333333333333336'],
    ];
    for (const [text, written] of rows) {
      await t.test(text, async () => {
        const answer = await set(text);
        assert.deepEqual([answer.type, answer.text], ['vevuvi-scene', written]);
        assert.equal((await set(written)).text, written, 'read back as itself');
      });
    }
    for (const [text, message] of [['alcada=1e-400', /no és un nombre finit/], ['eix-y=0x10', /no és un nombre finit/],
                                   ['eix-y=inf', /no és un nombre finit/], ['eix-y=1e', /no és un nombre finit/]]) {
      await t.test(text, async () => assert.match((await set(text)).message, message));
    }
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('served over http the page is an installable application that reloads offline with its scene', async () => {
  const {context, page, problems} = await open(served + pageName + '#objecte-x=250&trama');
  try {
    const cdp = await context.newCDPSession(page);
    await page.waitForFunction(() => document.querySelector('link[rel=manifest]'), null, {timeout: kWait});
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, [], 'the manifest parses without errors');
    const data = JSON.parse(manifest.data);
    assert.equal(data.lang, 'ca');
    assert.match(data.description, /lent prima/);
    for (const icon of data.icons) {
      const response = await page.request.get(new URL(icon.src, manifest.url).href);
      assert.equal(response.status(), 200, icon.src);
      assert.equal(response.headers()['content-type'], icon.type, icon.src);
    }
    await page.waitForFunction(() => navigator.serviceWorker.ready.then((r) => r.active !== null), null, {timeout: kWait});
    const installability = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installability.installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito'), []);
    await startUp(page);

    await context.setOffline(true);
    await page.reload();
    await startUp(page);
    assert.deepEqual(await colourAt(page, 250, 150), Colours.blue, 'offline, the object at x 250');
    assert.ok(await countColour(page, Colours.grey) > 1000, 'and the grid');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('opened from a file the page offers no manifest and no worker', async () => {
  const {context, page, problems} = await open(fileUrl);
  try {
    await startUp(page);
    assert.equal(await page.evaluate(() => document.querySelector('link[rel=manifest]')), null);
    assert.equal(await page.evaluate(() => navigator.serviceWorker ? navigator.serviceWorker.controller : null), null);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
