'use strict';
// The web page in a real browser: the system's chromium, headless, driven by
// playwright-core, the test build of the page opened from file:// with no
// network at all. One test per behaviour, each on a fresh page, so that one
// failure stops no other. Every wait is on a condition with a deadline.
//   VEVUVI_WEB_PAGE=vevuvi_test.html VEVUVI_HELP_TEXT=optica.txt \
//   VEVUVI_NODE_MODULES=node_modules node --test browser_test.cjs
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const {pathToFileURL} = require('url');
const {launchChromium} = require('./chromium.cjs');

const pageUrl = pathToFileURL(path.resolve(process.env.VEVUVI_WEB_PAGE)).href;
const helpText = fs.readFileSync(process.env.VEVUVI_HELP_TEXT, 'utf8');
const kWait = 10000;  // ms, for any one condition
const kViewport = {width: 1000, height: 600};

// The scene's colours, as the canvas holds them.
const Colours = {
  white: [255, 255, 255], black: [0, 0, 0], grey: [128, 128, 128], blue: [0, 0, 128],
  green: [0, 128, 0], red: [128, 0, 0], yellow: [128, 128, 0],
};

let browser;
before(async () => { browser = await launchChromium(process.env.VEVUVI_NODE_MODULES, ['--font-render-hinting=none']); });
after(async () => { await browser.close(); });

// Runs `body(page, context)` on a fresh page in a context of `options`; the
// page must log no console error, throw nothing uncaught and ask for nothing
// off the page.
async function withPage(options, body) {
  const context = await browser.newContext({viewport: kViewport, ...options});
  const problems = [];
  try {
    const page = await context.newPage();
    page.on('console', (m) => { if (m.type() === 'error') problems.push('console: ' + m.text()); });
    page.on('pageerror', (e) => problems.push('uncaught: ' + e.message));
    page.on('request', (r) => { if (r.url() !== pageUrl) problems.push('request: ' + r.url()); });
    await page.goto(pageUrl);
    await page.waitForFunction(() => document.getElementById('about').open, null, {timeout: kWait});
    await body(page, context);
  } finally {
    await context.close();
  }
  assert.deepEqual(problems, [], 'no console error, no uncaught exception, no request off the page');
}

// Closes the start-up dialog with Enter and waits for the first frame.
async function startUp(page) {
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => vevuviProbe.frames > 0, null, {timeout: kWait});
}
const started = (options, body) => withPage(options, async (page, context) => {
  await startUp(page);
  await body(page, context);
});

// In-page pixel readers of the canvas memory; coordinates are CSS pixels.
const colourAt = (page, x, y) => page.evaluate(([x, y]) => {
  const r = window.devicePixelRatio;
  const d = vevuviProbe.canvas.getContext('2d').getImageData(Math.floor(x * r), Math.floor(y * r), 1, 1).data;
  return [d[0], d[1], d[2]];
}, [x, y]);
// The CSS x of the canvas column holding the most pixels of `rgb` (the
// image arrow's shaft for the image colour), and how many it holds.
const busiestColumn = (page, rgb) => page.evaluate((rgb) => {
  const c = vevuviProbe.canvas;
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  const counts = new Array(c.width).fill(0);
  for (let i = 0; i < d.length; i += 4) {
    if (d[i] === rgb[0] && d[i + 1] === rgb[1] && d[i + 2] === rgb[2]) counts[(i / 4) % c.width]++;
  }
  let best = 0;
  for (let x = 1; x < c.width; x++) if (counts[x] > counts[best]) best = x;
  return {x: best / window.devicePixelRatio, count: counts[best]};
}, rgb);
const countColour = (page, rgb) => page.evaluate((rgb) => {
  const c = vevuviProbe.canvas;
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let n = 0;
  for (let i = 0; i < d.length; i += 4) n += d[i] === rgb[0] && d[i + 1] === rgb[1] && d[i + 2] === rgb[2];
  return n;
}, rgb);
const scene = (page) => page.evaluate(() => vevuviProbe.scene());
const canvasBox = (page) => page.evaluate(() => {
  const b = vevuviProbe.canvas.getBoundingClientRect();
  return {x: b.left, y: b.top};
});
const frames = (page) => page.evaluate(() => vevuviProbe.frames);
const nextFrame = (page, after) =>
  page.waitForFunction((f) => vevuviProbe.frames > f, after, {timeout: kWait});

// A mouse drag in canvas coordinates, in steps, waiting for each frame.
async function mouseDrag(page, from, to, steps = 8) {
  const box = await canvasBox(page);
  await page.mouse.move(box.x + from[0], box.y + from[1]);
  await page.mouse.down();
  for (let i = 1; i <= steps; i++) {
    const frame = await frames(page);
    await page.mouse.move(box.x + from[0] + ((to[0] - from[0]) * i) / steps,
                          box.y + from[1] + ((to[1] - from[1]) * i) / steps);
    await nextFrame(page, frame);
  }
  await page.mouse.up();
}

// Hovers where nothing lies, so that no hint is left on the picture.
async function hoverNothing(page) {
  const box = await canvasBox(page);
  await page.mouse.move(box.x + 700, box.y + 420);
  await page.waitForFunction(() => !vevuviProbe.scene().HintVisible, null, {timeout: kWait});
}

// Image x for the thin lens: 1/u + 1/v = 1/f, v on the far side for a
// converging lens; a diverging lens puts a virtual image at u f / (u + f)
// in front of it.
function expectedImageX(s, convergent) {
  const u = s.LensX - s.ObjectX, f = s.FocalLength;
  return convergent ? s.LensX + (u * f) / (u - f) : s.LensX - (u * f) / (u + f);
}
async function assertImageWhereTheLensPutsIt(page, convergent) {
  await hoverNothing(page);
  const expected = expectedImageX(await scene(page), convergent);
  const shaft = await busiestColumn(page, Colours.red);
  assert.ok(shaft.count > 10, `the image's shaft is drawn (${shaft.count} pixels in its column)`);
  assert.ok(Math.abs(shaft.x - expected) <= 1,
            `image at x ${shaft.x}, where the thin-lens equation puts it (${expected.toFixed(2)})`);
}

async function menu(page, title, item) {
  await page.click(`#menubar .menu-title:has-text("${title}")`);
  await page.click(`#menubar .menu-items button:has-text("${item}")`);
}
const itemState = (page, command) => page.evaluate((c) => {
  const b = document.querySelector(`[data-command="${c}"]`);
  return {checked: b.getAttribute('aria-checked') === 'true', enabled: !b.disabled};
}, command);
const menuOpen = (page, index) => page.waitForFunction(
    (i) => !document.querySelectorAll('.menu-items')[i].hidden, index, {timeout: kWait});

test('start-up shows the About dialog first, modal and alone, its button focused', () => withPage({}, async (page) => {
  const first = await page.evaluate(() => ({
    main: !document.getElementById('main').hidden, frames: vevuviProbe.frames,
    focus: document.activeElement.id, modal: document.getElementById('about').matches(':modal'),
  }));
  assert.deepEqual(first, {main: false, frames: 0, focus: 'about-ok', modal: true});
  const font = await page.evaluate(() => {
    const style = getComputedStyle(document.getElementById('about-ok'));
    return [style.fontSize, style.fontWeight, style.fontFamily.split(',')[0]];
  });
  assert.deepEqual(font, ['11px', '700', '"MS Sans Serif"'], "the dialog's button in the window font");
  await startUp(page);
  assert.ok(await page.evaluate(() => !document.getElementById('main').hidden &&
                                      !document.getElementById('about').open),
            'Enter closes the dialog and shows the main page');
}));

test('the start-up scene is drawn where the scene puts it', () => started({}, async (page) => {
  const pixels = [
    [250, 175, 'black', 'optical axis'], [250, 174, 'white', 'above the axis'], [250, 176, 'white', 'below the axis'],
    [300, 100, 'yellow', 'lens'], [100, 150, 'blue', 'object'], [500, 200, 'red', 'real image at 2f'],
    [200, 125, 'green', 'parallel ray'], [400, 172, 'black', 'image-side focal mark'],
  ];
  for (const [x, y, colour, what] of pixels) {
    assert.deepEqual(await colourAt(page, x, y), Colours[colour], `${what} at (${x}, ${y}) is ${colour}`);
  }
}));

test('the menus start with the grid off, the rays on, the converging lens checked and greyed',
     () => started({}, async (page) => {
  const states = {};
  for (const command of ['grid', 'rays', 'convergent', 'divergent']) states[command] = await itemState(page, command);
  assert.deepEqual(states, {
    grid: {checked: false, enabled: true}, rays: {checked: true, enabled: true},
    convergent: {checked: true, enabled: false}, divergent: {checked: false, enabled: true},
  });
}));

test('hovering shows the cursor shape and the hint of what lies under the pointer', () => started({}, async (page) => {
  const box = await canvasBox(page);
  const hovers = [[300, 80, 'ew-resize', true, 'lens'], [700, 175, 'ns-resize', true, 'axis'],
                  [100, 126, 'ns-resize', true, 'object tip'], [700, 420, 'default', false, 'nothing']];
  for (const [x, y, cursor, hint, what] of hovers) {
    await page.mouse.move(box.x + x, box.y + y);
    const got = await page.evaluate(() => [vevuviProbe.canvas.style.cursor || 'default', vevuviProbe.scene().HintVisible]);
    assert.deepEqual(got, [cursor, hint], `hover over ${what}`);
  }
}));

test('mouse drags move the object, the lens and the focus, and the image follows the thin-lens equation',
     async (t) => {
  const drags = [
    ['object', [100, 150], [120, 150], (s) => s.ObjectX, 120],
    ['lens', [300, 80], [330, 80], (s) => s.LensX, 330],
    ['focus mark', [400, 250], [380, 250], (s) => s.FocalLength, 80],
  ];
  for (const [what, from, to, value, expected] of drags) {
    await t.test(what, () => started({}, async (page) => {
      await mouseDrag(page, from, to);
      assert.equal(value(await scene(page)), expected);
      await assertImageWhereTheLensPutsIt(page, true);
    }));
  }
});

test('a drag goes on outside the canvas, over the menu bar, until the release', () => started({}, async (page) => {
  await mouseDrag(page, [100, 125], [100, -10], 4);
  const s = await scene(page);
  assert.equal(s.ObjectHeight, s.AxisY + 10);
  assert.equal(s.Dragging, false);
}));

test('Trama draws the grid and Feixos de llum takes the rays away and back', () => started({}, async (page) => {
  await menu(page, 'Opcions', 'Trama');
  assert.equal((await itemState(page, 'grid')).checked, true);
  assert.deepEqual(await colourAt(page, 25, 460), Colours.grey, 'a grid line at x 25');
  await menu(page, 'Opcions', 'Feixos de llum');
  assert.equal((await itemState(page, 'rays')).checked, false);
  assert.equal(await countColour(page, Colours.green), 0, 'no ray pixel left');
  await menu(page, 'Opcions', 'Feixos de llum');
  assert.equal((await itemState(page, 'rays')).checked, true);
  assert.ok(await countColour(page, Colours.green) > 100, 'rays drawn again');
}));

test('the lens type switches from the mouse and back from the keyboard', () => started({}, async (page) => {
  await menu(page, 'Tipus de lent', 'Divergent');
  assert.deepEqual([await itemState(page, 'convergent'), await itemState(page, 'divergent')],
                   [{checked: false, enabled: true}, {checked: true, enabled: false}]);
  await assertImageWhereTheLensPutsIt(page, false);
  // The browser's access key opens the menu, the letter alone chooses.
  await page.keyboard.press('Alt+t');
  await menuOpen(page, 1);
  await page.keyboard.press('c');
  await page.waitForFunction(() => document.querySelector('[data-command="convergent"]').disabled, null,
                             {timeout: kWait});
  await assertImageWhereTheLensPutsIt(page, true);
}));

test('Ajuda shows the whole help text beside the scene, and Escape closes it', () => started({}, async (page) => {
  await page.keyboard.press('Alt+a');
  await menuOpen(page, 2);
  await page.keyboard.press('a');
  await page.waitForFunction(() => document.getElementById('help').open, null, {timeout: kWait});
  assert.equal(await page.evaluate(() => document.getElementById('help-text').textContent), helpText);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.getElementById('help').open, null, {timeout: kWait});
}));

test('Parlant de... shows the dialog again, modal, closed by Space or its access key', async (t) => {
  for (const key of ['Space', 'Alt+a']) {
    await t.test(key, () => started({}, async (page) => {
      const box = await canvasBox(page);
      const before = await scene(page);
      await menu(page, 'Ajuda', 'Parlant de...');
      await page.waitForFunction(() => document.getElementById('about').open, null, {timeout: kWait});
      assert.equal(await page.evaluate(() => document.activeElement.id), 'about-ok');
      await page.mouse.move(box.x + 300, box.y + 80);  // a drag of the lens behind the dialog
      await page.mouse.down();
      await page.mouse.move(box.x + 330, box.y + 80);
      await page.mouse.up();
      assert.deepEqual(await scene(page), before, 'while the dialog is open the scene takes no input');
      await page.keyboard.press(key);
      await page.waitForFunction(() => !document.getElementById('about').open, null, {timeout: kWait});
      assert.deepEqual(await scene(page), before, 'the dialog changes nothing in the scene');
    }));
  }
});

test('Sortir closes the page, or where the browser refuses, says it is over', () => started({}, async (page) => {
  const closed = page.waitForEvent('close', {timeout: kWait}).then(() => 'closed', () => 'open');
  await menu(page, 'Opcions', 'Sortir');
  const outcome = await Promise.race([
    closed,
    page.waitForFunction(() => !document.getElementById('closed').hidden && document.getElementById('main').hidden,
                         null, {timeout: kWait}).then(() => 'notice', () => 'none'),
  ]);
  assert.ok(outcome === 'closed' || outcome === 'notice', `the page ${outcome}`);
}));

test('a finger drags the object as the mouse does, with no hint', () => started({hasTouch: true}, async (page, context) => {
  const box = await canvasBox(page);
  const cdp = await context.newCDPSession(page);
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{x: box.x + x, y: box.y + y}]});
  await touch('touchStart', 100, 150);
  let hint = false;
  for (let i = 1; i <= 10; i++) {
    const frame = await frames(page);
    await touch('touchMove', 100 + 5 * i, 150);
    await nextFrame(page, frame);
    hint = hint || (await scene(page)).HintVisible;
  }
  await touch('touchEnd');
  await page.waitForFunction(() => !vevuviProbe.scene().Dragging, null, {timeout: kWait});
  assert.equal((await scene(page)).ObjectX, 150);
  assert.equal(hint, false, 'no hint during the drag');
  await assertImageWhereTheLensPutsIt(page, true);
}));

test('a bigger page shows more of the same picture', () => started({}, async (page) => {
  await page.setViewportSize({width: 1400, height: 700});
  await page.waitForFunction(() => vevuviProbe.canvas.width === 1400, null, {timeout: kWait});
  assert.deepEqual(await colourAt(page, 1300, 175), Colours.black, 'the axis reaches x 1300');
  assert.deepEqual(await colourAt(page, 1301, 175), Colours.white, 'and ends there');
  assert.deepEqual(await colourAt(page, 500, 200), Colours.red, 'the image stays at 2f');
}));

test('one-pixel lines are whole device pixels at every ratio', async (t) => {
  for (const ratio of [1, 1.5, 2, 3]) {
    await t.test(`ratio ${ratio}`, () => started({viewport: {width: 700, height: 450}, deviceScaleFactor: ratio},
                                                 async (page) => {
      const width = Math.max(1, Math.round(ratio));
      const offset = (width - 1) / 2;
      const band = (centre) => {
        const first = Math.floor(centre * ratio - offset);
        return [first - 1, first, first + width - 1, first + width];
      };
      const read = (points) => page.evaluate((points) => points.map(([x, y]) => {
        const d = vevuviProbe.canvas.getContext('2d').getImageData(x, y, 1, 1).data;
        return [d[0], d[1], d[2]];
      }), points);
      const W = Colours.white;
      assert.deepEqual(await read(band(175).map((y) => [Math.floor(250 * ratio), y])),
                       [W, Colours.black, Colours.black, W], 'the axis across its rows');
      assert.deepEqual(await read(band(300).map((x) => [x, Math.floor(100 * ratio)])),
                       [W, Colours.yellow, Colours.yellow, W], 'the lens across its columns');
    }));
  }
});
