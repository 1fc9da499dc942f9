'use strict';
// The web page in a real browser: the system's chromium, headless, driven by
// playwright-core, the test build of the page opened from file:// with no
// network at all. One test per behaviour, each on a fresh page, so that one
// failure stops no other. Every wait is on a condition with a deadline.
//   VEVUVI_WEB_PAGE=vevuvi_test.html VEVUVI_HELP_TEXT=optica.txt \
//   VEVUVI_NODE_MODULES=node_modules node --test browser_test.cjs
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {pathToFileURL} = require('url');
const {launchChromium} = require('./chromium.cjs');
const {colourAt, busiestColumn, countColour} = require('./canvas_pixels.cjs');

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
let decoder;  // a blank page that decodes screenshots
before(async () => {
  browser = await launchChromium(process.env.VEVUVI_NODE_MODULES, ['--font-render-hinting=none']);
  decoder = await browser.newPage();
});
after(async () => { await browser.close(); });

// A PNG as {width, height, data: RGBA bytes}, decoded by the browser.
async function decodePng(png) {
  const image = await decoder.evaluate(async (source) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + source;
    await img.decode();
    const canvas = new OffscreenCanvas(img.naturalWidth, img.naturalHeight);
    const context = canvas.getContext('2d');
    context.drawImage(img, 0, 0);
    const bytes = context.getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return {width: canvas.width, height: canvas.height, data: btoa(text)};
  }, png.toString('base64'));
  return {width: image.width, height: image.height, data: Buffer.from(image.data, 'base64')};
}

// What the screen shows, in device pixels: playwright's screenshot at the
// context's ratio, or with `cdp`, the DevTools protocol's at a ratio it set.
async function screenshot(page, cdp) {
  if (!cdp) return decodePng(await page.screenshot());
  return decodePng(Buffer.from((await cdp.send('Page.captureScreenshot', {format: 'png'})).data, 'base64'));
}

// The canvas's memory and where the canvas lies on the screen, in device pixels.
const canvasMemory = (page) => page.evaluate(() => {
  const c = vevuviProbe.canvas;
  const bytes = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  const box = c.getBoundingClientRect();
  return {width: c.width, height: c.height, data: btoa(text), left: box.left * devicePixelRatio,
          top: box.top * devicePixelRatio};
}).then((m) => ({...m, data: Buffer.from(m.data, 'base64')}));

// The pixels of `picture` (width x height, RGBA) that differ from the screen
// `shot` at (left, top), leaving out the rectangles of `skip`: their count
// and the first few.
function differences(shot, left, top, picture, skip = []) {
  let count = 0;
  const first = [];
  for (let y = 0; y < picture.height; y++) {
    for (let x = 0; x < picture.width; x++) {
      if (skip.some(([l, t, r, b]) => x >= l && x < r && y >= t && y < b)) continue;
      const i = 4 * ((y + top) * shot.width + x + left), j = 4 * (y * picture.width + x);
      if (y + top >= shot.height || x + left >= shot.width || shot.data[i] !== picture.data[j] ||
          shot.data[i + 1] !== picture.data[j + 1] || shot.data[i + 2] !== picture.data[j + 2]) {
        if (++count <= 5) first.push(`(${x}, ${y})`);
      }
    }
  }
  return {count, first: first.join(' ')};
}

// The screen shows the canvas's memory pixel for pixel: placed on whole
// device pixels, not resampled.
async function assertShownAsDrawn(page, cdp) {
  const memory = await canvasMemory(page);
  const whole = (v) => Math.abs(v - Math.round(v)) < 1 / 1024;
  assert.ok(whole(memory.left) && whole(memory.top),
            `the canvas starts on a whole device pixel (${memory.left}, ${memory.top})`);
  const shown = differences(await screenshot(page, cdp), Math.round(memory.left), Math.round(memory.top), memory);
  assert.equal(shown.count, 0, `pixels on the screen unlike the canvas's: ${shown.first}`);
}

// Runs `body(page, context)` on a fresh page in a context of `options` (and,
// with `history: true`, a page before it in the tab's history); the page
// must log no console error, throw nothing uncaught and ask for nothing off
// the page.
async function withPage(options, body) {
  const {history, ...contextOptions} = options;
  const context = await browser.newContext({viewport: kViewport, ...contextOptions});
  const problems = [];
  try {
    const page = await context.newPage();
    page.on('console', (m) => { if (m.type() === 'error') problems.push('console: ' + m.text()); });
    page.on('pageerror', (e) => problems.push('uncaught: ' + e.message));
    page.on('request', (r) => { if (r.url() !== pageUrl) problems.push('request: ' + r.url()); });
    if (history) await page.goto('about:blank');  // a page to go back to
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
  // The scene takes the keyboard in a frame after the dialog has gone.
  await page.waitForFunction(() => document.getElementById('scene-keys').contains(document.activeElement), null,
                             {timeout: kWait});
}
const started = (options, body) => withPage(options, async (page, context) => {
  await startUp(page);
  await body(page, context);
});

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

// The dialog itself holds the focus, its button the default (the reasons are
// a screen reader's: see about.js).
test('start-up shows the About dialog first, modal and alone, holding the focus', () => withPage({}, async (page) => {
  const first = await page.evaluate(() => ({
    main: !document.getElementById('main').hidden, frames: vevuviProbe.frames,
    focus: document.activeElement.id, modal: document.getElementById('about').matches(':modal'),
  }));
  assert.deepEqual(first, {main: false, frames: 0, focus: 'about', modal: true});
  const font = await page.evaluate(() => {
    const style = getComputedStyle(document.getElementById('about-ok'));
    return [style.fontSize, style.fontWeight, style.fontFamily.split(',')[0]];
  });
  assert.deepEqual(font, ['11px', '700', '"MS Sans Serif"'], "the dialog's button in the window font");
  await startUp(page);
  assert.ok(await page.evaluate(() => !document.getElementById('main').hidden &&
                                      !document.getElementById('about').matches(':modal')),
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
      assert.equal(await page.evaluate(() => document.activeElement.id), 'about');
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

// The closed dialog stays in the page for a screen reader a moment longer;
// nobody else may notice it.
test('after the About dialog the scene takes the next key and click at once', async (t) => {
  const fromMenu = async (page, close) => {
    await page.keyboard.press('Alt+a');
    await menuOpen(page, 2);
    await page.keyboard.press('p');
    await page.waitForFunction(() => document.getElementById('about').matches(':modal'), null, {timeout: kWait});
    await close(page);
  };
  const cases = [
    ['Enter on the dialog', (page) => page.keyboard.press('Enter')],
    ['Tab to the button, then Space', async (page) => {
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'about-ok', 'Tab reaches the button');
      await page.keyboard.press('Space');
    }],
    ['Escape', (page) => page.keyboard.press('Escape')],
  ];
  for (const [name, close] of cases) {
    await t.test(name, () => started({}, async (page) => {
      const x = (await scene(page)).ObjectX;
      await fromMenu(page, close);
      await page.keyboard.press('ArrowLeft');  // at once: no wait for the focus to settle
      await page.waitForFunction((was) => vevuviProbe.scene().ObjectX === was - 1, x, {timeout: kWait});
      const box = await canvasBox(page);
      const closed = await page.evaluate(([cx, cy]) => {
        const about = document.getElementById('about');
        return {modal: about.matches(':modal'), seen: about.open && getComputedStyle(about).opacity !== '0',
                under: document.elementFromPoint(cx, cy).id};
      }, [box.x + 300, box.y + 80]);
      assert.deepEqual(closed, {modal: false, seen: false, under: 'scene'}, 'the closed dialog is out of sight and reach');
      await page.mouse.move(box.x + 300, box.y + 80);  // the lens, where the dialog stood
      await page.mouse.down();
      await page.mouse.move(box.x + 330, box.y + 80);
      await page.mouse.up();
      assert.equal((await scene(page)).LensX, 330, 'a drag right after the dialog moves the lens');
    }));
  }
});

test('an arrow pressed before the scene has taken the lost focus back is the scene\'s', () => started({},
                                                                                               async (page) => {
  const x = (await scene(page)).ObjectX;
  await menu(page, 'Ajuda', 'Ajuda');
  // The help has the focus, and the menu has gone (a frame after the help came).
  await page.waitForFunction(() => document.getElementById('help-text') === document.activeElement &&
                                   [...document.querySelectorAll('.menu-items')].every((m) => m.hidden), null,
                             {timeout: kWait});
  await page.keyboard.press('Escape');  // the help goes with the focus in it
  await page.keyboard.press('ArrowLeft');
  await page.waitForFunction((was) => vevuviProbe.scene().ObjectX === was - 1, x, {timeout: kWait});
  assert.ok(await page.evaluate(() => document.getElementById('scene-keys').contains(document.activeElement)));
}));

test('the help panel scrolls within the page to its last line, by keyboard and by wheel', async (t) => {
  const openHelp = async (page) => {
    await menu(page, 'Ajuda', 'Ajuda');
    await page.waitForFunction(() => document.getElementById('help').open, null, {timeout: kWait});
  };
  const state = (page) => page.evaluate(() => {
    const panel = document.getElementById('help').getBoundingClientRect();
    const text = document.getElementById('help-text');
    // The last character that shows.
    const node = text.firstChild;
    const lastInk = node.data.trimEnd().length - 1;
    const end = document.createRange();
    end.setStart(node, lastInk);
    end.setEnd(node, lastInk + 1);
    const last = end.getBoundingClientRect();
    const view = text.getBoundingClientRect();
    return {panelBottom: panel.bottom, pageHeight: innerHeight, scrollable: text.scrollHeight > text.clientHeight,
            top: text.scrollTop, atEnd: text.scrollTop + text.clientHeight >= text.scrollHeight - 1,
            lastShown: last.bottom <= view.bottom + 1 && last.top >= view.top - 1,
            focused: document.activeElement === text};
  });
  for (const [how, scroll] of [
    ['End', (page) => page.keyboard.press('End')],
    ['PageDown', async (page) => { for (let i = 0; i < 400; i++) await page.keyboard.press('PageDown'); }],
    ['the wheel', async (page) => {
      const box = await page.evaluate(() => {
        const b = document.getElementById('help-text').getBoundingClientRect();
        return {x: b.left + b.width / 2, y: b.top + b.height / 2};
      });
      await page.mouse.move(box.x, box.y);
      for (let i = 0; i < 100; i++) await page.mouse.wheel(0, 2000);
    }],
  ]) {
    await t.test(how, () => started({}, async (page) => {
      await openHelp(page);
      const before = await state(page);
      assert.ok(before.panelBottom <= before.pageHeight, `the panel ends inside the page (${before.panelBottom})`);
      assert.ok(before.scrollable && before.focused && !before.lastShown,
                'the text is longer than the panel, has the focus, and its last line is out of sight');
      await scroll(page);
      await page.waitForFunction(() => {
        const text = document.getElementById('help-text');
        return text.scrollTop + text.clientHeight >= text.scrollHeight - 1;
      }, null, {timeout: kWait});
      const after = await state(page);
      assert.ok(after.atEnd && after.lastShown, `the last line shows (scrolled to ${after.top})`);
    }));
  }
});

test("the About dialog's button shows its focus alike at start-up and from the menu", () => withPage({},
                                                                                                 async (page) => {
  const dialog = async () => decodePng(await page.locator('#about').screenshot());
  const atStartUp = await dialog();
  await startUp(page);
  await menu(page, 'Ajuda', 'Parlant de...');  // by mouse: no focus ring of the browser's own
  await page.waitForFunction(() => document.getElementById('about').open, null, {timeout: kWait});
  const fromMenu = await dialog();
  assert.deepEqual([fromMenu.width, fromMenu.height], [atStartUp.width, atStartUp.height]);
  // The outermost pixels blend the dialog's edge with the page behind it.
  const {width: w, height: h} = atStartUp;
  const edge = [[0, 0, w, 1], [0, h - 1, w, h], [0, 0, 1, h], [w - 1, 0, w, h]];
  assert.equal(differences(fromMenu, 0, 0, atStartUp, edge).count, 0, 'the same dialog, focus ring and all');
  // The control: without the focus, the button looks otherwise.
  await page.evaluate(() => document.activeElement.blur());
  assert.ok(differences(await dialog(), 0, 0, atStartUp, edge).count > 0,
            'the focus shows on the button');
}));

test('after a click on the greyed lens type, Escape still closes the menu', () => started({}, async (page) => {
  await page.click('#menubar .menu-title:has-text("Tipus de lent")');
  await menuOpen(page, 1);
  const greyed = await page.evaluate(() => {
    const b = document.querySelector('[data-command="convergent"]').getBoundingClientRect();
    return {x: b.left + b.width / 2, y: b.top + b.height / 2};
  });
  await page.mouse.click(greyed.x, greyed.y);
  assert.ok(await page.evaluate(() => !document.querySelectorAll('.menu-items')[1].hidden &&
                                      document.activeElement.closest('#menubar') !== null),
            'the menu stays open, the focus in it');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => document.querySelectorAll('.menu-items')[1].hidden, null, {timeout: kWait});
}));

// A finger swiped sideways must not take the tab back in its history. Its
// going back shows within milliseconds; the control, the page without its
// touch rules, goes back.
test('no sideways swipe outside the canvas goes back in the history', async (t) => {
  const swipe = async (page, context, y) => {
    const cdp = await context.newCDPSession(page);
    const touch = (type, x) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: x === undefined ? [] : [{x, y}]});
    await touch('touchStart', 150);
    for (let i = 1; i <= 20; i++) await touch('touchMove', 150 + 25 * i);
    await touch('touchEnd');
    return page.waitForURL('about:blank', {timeout: 2000}).then(() => 'went back', () => 'stayed');
  };
  const places = [
    ['the menu bar', true, () => 10],
    ["the About dialog's backdrop at start-up", false, () => 450],
    ['the help panel', true, async (page) => {
      await menu(page, 'Ajuda', 'Ajuda');
      return page.evaluate(() => document.getElementById('help-text').getBoundingClientRect().top + 40);
    }],
  ];
  for (const [where, start, at] of places) {
    await t.test(where, () => withPage({hasTouch: true, history: true}, async (page, context) => {
      if (start) await startUp(page);
      assert.equal(await swipe(page, context, await at(page)), 'stayed');
    }));
  }
  // The test's own style goes in past the page's Content-Security-Policy.
  await t.test('control: without the touch rules the swipe goes back', () => withPage(
      {hasTouch: true, history: true, bypassCSP: true}, async (page, context) => {
    await page.addStyleTag({content: 'html, body { touch-action: auto !important; overscroll-behavior: auto !important; }'});
    await startUp(page);
    assert.equal(await swipe(page, context, 10), 'went back');
  }));
});

test('the canvas is no bigger than the screen can show', () => started(
    {viewport: {width: 3000, height: 2000}, screen: {width: 800, height: 500}}, async (page) => {
  const size = await page.evaluate(() => [vevuviProbe.canvas.width, vevuviProbe.canvas.height, screen.width]);
  assert.ok(size[0] <= 800 && size[1] <= 500, `canvas ${size[0]} x ${size[1]} on a screen ${size[2]} wide`);
  assert.deepEqual(await colourAt(page, 250, 175), Colours.black, 'the axis still drawn');
}));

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

test('the screen shows the canvas pixel for pixel at every ratio', async (t) => {
  for (const ratio of [1, 1.1, 1.25, 1.5, 1.75, 2, 2.5, 3]) {
    await t.test(`ratio ${ratio}`, () => started({viewport: {width: 640, height: 400}, deviceScaleFactor: ratio},
                                                 async (page, context) => {
      await assertShownAsDrawn(page);
    }));
  }
});

test('after a move to a screen of another ratio the canvas is crisp again', () => started(
    {viewport: {width: 640, height: 400}}, async (page, context) => {
  const cdp = await context.newCDPSession(page);
  // (An override back to 1 reaches the page as no change at all.)
  for (const ratio of [1.25, 1.5, 2, 1.25]) {
    await cdp.send('Emulation.setDeviceMetricsOverride', {width: 640, height: 400, deviceScaleFactor: ratio, mobile: false});
    // Headless chromium updates the page's rendering only for a frame it
    // makes, here for a screenshot: one a round until the page has caught up.
    const deadline = Date.now() + kWait;
    const caughtUp = () => page.evaluate((r) => devicePixelRatio === r && vevuviProbe.canvas.width ===
                                         Math.round(640 * r), ratio);
    while (!(await caughtUp())) {
      assert.ok(Date.now() < deadline, `the page took up ratio ${ratio}`);
      await cdp.send('Page.captureScreenshot', {format: 'png'});
    }
    await assertShownAsDrawn(page, cdp);
  }
}));

// The desktop window's pictures of the tests' table of scenes for a canvas
// of the page's device size at `ratio`, each row with its PNG decoded.
async function windowPictures(width, height, ratio) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vevuvi-window-'));
  try {
    const rows = execFileSync(process.env.VEVUVI_WINDOW_PICTURES, [dir, width, height, ratio].map(String),
                              {stdio: ['ignore', 'pipe', 'ignore']})
        .toString().trim().split('\n').map((line) => JSON.parse(line));
    for (const row of rows) row.picture = await decodePng(fs.readFileSync(path.join(dir, `scene-${row.index}.png`)));
    return rows;
  } finally {
    fs.rmSync(dir, {recursive: true, force: true});
  }
}

test("the page draws the table of scenes with the window's pixels, but for the texts' anti-aliasing", async (t) => {
  for (const ratio of [1, 1.25, 1.5, 2]) {
    await t.test(`ratio ${ratio}`, () => started({deviceScaleFactor: ratio}, async (page) => {
      // The desktop window's client area, under the menu bar.
      const client = await page.evaluate(() => vevuviProbe.clientArea());
      await page.setViewportSize({width: client.width, height: client.height + 40});
      await page.waitForFunction((w) => {  // the canvas laid out anew, as wide as whole device pixels let it be
        const c = vevuviProbe.canvas, box = c.getBoundingClientRect();
        return box.width <= w && box.width > w - 8 && Math.abs(box.width * devicePixelRatio - c.width) < 0.5;
      }, client.width, {timeout: kWait});
      const canvasSize = () => page.evaluate(() => [vevuviProbe.canvas.width, vevuviProbe.canvas.height]);
      const size = await canvasSize();
      const rows = await windowPictures(size[0], size[1], ratio);
      assert.ok(rows.length >= 15, `${rows.length} scenes`);
      // The strip of measures takes its room below the canvas: the scenes
      // that show it are compared at the size it leaves.
      const sizeOf = {false: size};
      await page.evaluate((scene) => vevuviProbe.show(scene, {convergent: true, rays: true, measures: true}),
                          rows[0].scene);
      await page.waitForFunction((h) => vevuviProbe.canvas.height < h, size[1], {timeout: kWait});
      sizeOf[true] = await canvasSize();
      const stripRows = await windowPictures(sizeOf[true][0], sizeOf[true][1], ratio);
      for (const row of rows) {
        if (row.switches.measures) Object.assign(row, {picture: stripRows[row.index].picture, texts: stripRows[row.index].texts});
      }
      assert.ok(rows.some((row) => row.switches.measures), 'scenes with the measures shown');
      const shownScene = async (row) => {
        await page.evaluate(([scene, switches]) => vevuviProbe.show(scene, switches), [row.scene, row.switches]);
        const [w, h] = sizeOf[row.switches.measures];
        await page.waitForFunction(([w, h]) => vevuviProbe.canvas.width === w && vevuviProbe.canvas.height === h,
                                   [w, h], {timeout: kWait});
        // Laid out anew, the canvas is drawn again, the same scene, and put
        // on the screen in a frame of its new size.
        await page.evaluate(([scene, switches]) => vevuviProbe.show(scene, switches), [row.scene, row.switches]);
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
        const box = await page.evaluate(() => {
          const b = vevuviProbe.canvas.getBoundingClientRect();
          return [Math.round(b.left * devicePixelRatio), Math.round(b.top * devicePixelRatio)];
        });
        return {shot: await screenshot(page), left: box[0], top: box[1]};
      };
      // Each text's cell, with room for glyphs reaching out of it and for the
      // two programs' fonts measuring a pixel apart.
      const texts = (row) => row.texts.map(([l, t, r, b]) => [Math.floor(l) - 3, Math.floor(t) - 3,
                                                             Math.ceil(r) + 3, Math.ceil(b) + 3]);
      for (const row of rows) {
        const {shot, left, top} = await shownScene(row);
        const off = differences(shot, left, top, row.picture, texts(row));
        assert.equal(off.count, 0, `${row.name}: pixels unlike the window's, at ${off.first}`);
      }
      // The control: the comparison sees a scene that is not the window's.
      const {shot, left, top} = await shownScene(rows[0]);
      assert.ok(differences(shot, left, top, rows[1].picture, texts(rows[1])).count > 100,
                'the start-up scene is unlike the window\'s grid and rays');
    }));
  }
});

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

// The measures: the strip below the canvas shows the window's own line for
// the same scene, in either convention, and gives the canvas back its room
// when it goes.
const stripState = (page) => page.evaluate(() => {
  const strip = document.getElementById('measures');
  const canvas = vevuviProbe.canvas.getBoundingClientRect();
  const box = strip.getBoundingClientRect();
  return {shown: !strip.hidden, text: strip.textContent, canvasBottom: canvas.bottom, stripTop: box.top,
          stripBottom: box.bottom, pageBottom: document.getElementById('main').getBoundingClientRect().bottom};
});
const waitForStrip = (page, text) => page.waitForFunction(
    (t) => !document.getElementById('measures').hidden && document.getElementById('measures').textContent === t,
    text, {timeout: kWait});

test('Mesures shows the strip below the canvas with the measures, Conveni cartesià their other signs',
     () => started({}, async (page, context) => {
  assert.deepEqual([await itemState(page, 'measures'), await itemState(page, 'cartesian')],
                   [{checked: false, enabled: true}, {checked: false, enabled: true}]);
  const before = await stripState(page);
  assert.equal(before.shown, false, 'no strip at start');
  await menu(page, 'Opcions', 'Mesures');
  assert.equal((await itemState(page, 'measures')).checked, true);
  await waitForStrip(page, 'u = 200 px   v = 200 px   f = 100 px   A = −1,00   real, invertida, de la mateixa mida');
  await page.waitForFunction(() => {
    const strip = document.getElementById('measures').getBoundingClientRect();
    return vevuviProbe.canvas.getBoundingClientRect().bottom <= strip.top + 0.01;
  }, null, {timeout: kWait});
  const shown = await stripState(page);
  assert.ok(Math.abs(shown.stripBottom - shown.pageBottom) < 0.01, 'the strip at the bottom of the page');
  assert.ok(shown.canvasBottom > shown.stripTop - 2, 'the canvas reaches down to the strip');

  // Every drag move brings the new line.
  await mouseDrag(page, [100, 150], [150, 150]);
  await waitForStrip(page, 'u = 150 px   v = 300 px   f = 100 px   A = −2,00   real, invertida, més gran que l\'objecte');
  // The access key and the letter alone, as in the window.
  await page.keyboard.press('Alt+o');
  await menuOpen(page, 0);
  await page.keyboard.press('a');
  await waitForStrip(page, 's = −150 px   s′ = 300 px   f′ = 100 px   β = −2,00   y′ = −100 px');
  // Back on the scene after the menu, the keys move the object: eight
  // coarse steps, from 150 to 230, inside the focal length.
  await page.waitForFunction(() => document.activeElement.getAttribute('aria-label') === 'Objecte', null,
                             {timeout: kWait});
  for (let i = 0; i < 8; i++) await page.keyboard.press('Shift+ArrowRight');
  await waitForStrip(page, 's = −70 px   s′ = −233,3 px   f′ = 100 px   β = 3,33   y′ = 166,7 px');
  // A screen reader finds the line as the strip's text.
  const cdp = await context.newCDPSession(page);
  const {nodes} = await cdp.send('Accessibility.getFullAXTree');
  assert.ok(nodes.some((n) => !n.ignored && n.name?.value === 's = −70 px   s′ = −233,3 px   f′ = 100 px   β = 3,33   y′ = 166,7 px'),
            'the line is in the accessibility tree');

  await menu(page, 'Opcions', 'Mesures');
  await page.waitForFunction(() => document.getElementById('measures').hidden, null, {timeout: kWait});
  await page.waitForFunction((b) => Math.abs(vevuviProbe.canvas.getBoundingClientRect().bottom - b) < 1,
                             before.canvasBottom, {timeout: kWait});
}));

test('a link with mesures and cartesia opens with both checked and the strip shown', async (t) => {
  const cases = [
    ['mesures', 'u = 200 px   v = 200 px   f = 100 px   A = −1,00   real, invertida, de la mateixa mida', true, false],
    ['lent=divergent&mesures&cartesia', 's = −200 px   s′ = −66,7 px   f′ = −100 px   β = 0,33   y′ = 16,7 px', true, true],
    ['objecte-x=200&mesures', 'u = 100 px   f = 100 px   sense imatge: l\'objecte és al focus i els raigs surten paral·lels',
     true, false],
    ['cartesia', null, false, true],
  ];
  for (const [fragment, line, measures, cartesian] of cases) {
    await t.test(fragment, () => withPage({}, async (page) => {
      await page.goto(pageUrl + '#' + fragment);
      await page.waitForFunction(() => document.getElementById('about').open, null, {timeout: kWait});
      await startUp(page);
      assert.deepEqual([(await itemState(page, 'measures')).checked, (await itemState(page, 'cartesian')).checked],
                       [measures, cartesian]);
      if (line) await waitForStrip(page, line);
      else assert.equal((await stripState(page)).shown, false);
    }));
  }
});

test('a link whose switches cannot be read opens the start-up scene and says why', async (t) => {
  const cases = [
    ['objecte-x=150&mesures=1', 'mesures: aquest camp no porta cap valor'],
    ['cartesia&mesures&cartesia', 'cartesia: surt dues vegades'],
  ];
  for (const [fragment, message] of cases) {
    await t.test(fragment, () => withPage({}, async (page) => {
      await page.goto(pageUrl + '#' + fragment);
      await page.waitForFunction(() => document.getElementById('about').open, null, {timeout: kWait});
      await startUp(page);
      const status = await page.evaluate(() => document.getElementById('share-status').textContent);
      assert.ok(status.includes(message), status);
      assert.deepEqual([(await itemState(page, 'measures')).checked, (await itemState(page, 'cartesian')).checked],
                       [false, false]);
      assert.equal((await stripState(page)).shown, false);
      assert.equal((await scene(page)).ObjectX, 100, 'the start-up scene, not half of the link\'s');
    }));
  }
});

// The scene from the keyboard and for screen readers.

// The five things in the order the keys choose them, with their values.
const kMovables = [
  ['Objecte', (s) => s.ObjectX], ["Alçada de l'objecte", (s) => s.ObjectHeight], ['Lent', (s) => s.LensX],
  ['Focus', (s) => s.FocalLength], ['Eix òptic', (s) => s.AxisY],
];
const focusedName = (page) => page.evaluate(() => document.activeElement.getAttribute('aria-label'));
const summaryText = (page) => page.evaluate(() => document.getElementById('scene-summary').textContent);
// Whether the keyboard mark's key line shows: its dark red text at the top
// left, where the start-up scene draws nothing. Runs in the page.
function keyLineShown(rgb) {
  const r = window.devicePixelRatio;
  const d = vevuviProbe.canvas.getContext('2d').getImageData(0, 0, Math.round(300 * r), Math.round(19 * r)).data;
  for (let i = 0; i < d.length; i += 4) if (d[i] === rgb[0] && d[i + 1] === rgb[1] && d[i + 2] === rgb[2]) return true;
  return false;
}
const markShown = (page) => page.evaluate(keyLineShown, Colours.red);
const waitForMark = (page, shown) =>
  page.waitForFunction(`(${keyLineShown})(${JSON.stringify(Colours.red)}) === ${shown}`, null, {timeout: kWait});
// The chromium accessibility tree's sliders: name, value, minimum, maximum.
async function sliders(page, context) {
  const cdp = await context.newCDPSession(page);
  const {nodes} = await cdp.send('Accessibility.getFullAXTree');
  const property = (n, name) => (n.properties || []).find((p) => p.name === name)?.value.value;
  return nodes.filter((n) => !n.ignored && n.role?.value === 'slider').map((n) => ({
    name: n.name.value, value: n.value.value, min: property(n, 'valuemin'), max: property(n, 'valuemax'),
    focused: property(n, 'focused') === true,
  }));
}

test('by keys alone: the About dialog closed, the lens chosen and moved, the image where the lens puts it',
     () => withPage({}, async (page, context) => {
  await startUp(page);
  assert.equal(await focusedName(page), 'Objecte', 'the scene has the keyboard after the dialog');
  assert.equal(await markShown(page), false, 'no mark before a key is pressed');
  await page.keyboard.press('Tab');  // the first Tab shows the mark on the object
  await waitForMark(page, true);
  assert.equal(await focusedName(page), 'Objecte');
  await page.keyboard.press('Tab');
  await page.keyboard.press('Tab');
  assert.equal(await focusedName(page), 'Lent');
  for (const key of ['ArrowRight', 'ArrowRight', 'ArrowRight', 'Shift+ArrowRight', 'Shift+ArrowRight',
                     'ArrowUp']) {
    await page.keyboard.press(key);
  }
  const s = await scene(page);
  assert.equal(s.LensX, 323, 'three steps of 1 and two of 10 to the right; up does not move the lens');
  assert.equal(s.HintVisible, false);

  // Summary and controls follow (once a frame).
  await page.waitForFunction((u) => document.getElementById('scene-summary').textContent
      .includes(`Objecte a ${u} píxels de la lent`), s.LensX - s.ObjectX, {timeout: kWait});
  assert.match(await summaryText(page), /^Lent convergent, distància focal 100 píxels\. .*Imatge real, invertida/);
  const tree = await sliders(page, context);
  assert.deepEqual(tree.map((n) => [n.name, n.value]), kMovables.map(([name, value]) => [name, value(s)]),
                   "the accessibility tree's five sliders, named, with the scene's values");
  const lens = tree[2];
  assert.deepEqual([lens.min, lens.max, lens.focused], [s.ObjectX + 1, 1000, true],
                   'the lens: from right of the object to the canvas edge, and focused');
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-valuetext')),
               `a ${s.LensX - s.ObjectX} píxels de l'objecte`, 'the value in words');

  // Out of the scene by Shift+Tab: the mark goes, and the picture is the
  // scene's alone.
  for (let i = 0; i < 3; i++) await page.keyboard.press('Shift+Tab');
  await waitForMark(page, false);
  assert.equal(await page.evaluate(() => document.getElementById('scene-keys').contains(document.activeElement)),
               false, 'the focus left the scene');
  const expected = expectedImageX(s, true);
  const shaft = await busiestColumn(page, Colours.red);
  assert.ok(shaft.count > 10, `the image's shaft is drawn (${shaft.count} pixels in its column)`);
  assert.ok(Math.abs(shaft.x - expected) <= 1,
            `image at x ${shaft.x}, where the thin-lens equation puts it (${expected.toFixed(2)})`);
}));

test('each thing takes its own arrows, up to the bounds a drag keeps', async (t) => {
  // Tabs after the first from the object, the keys, the value expected.
  const rows = [
    ['object sideways', 0, ['Shift+ArrowRight', 'ArrowLeft'], (s) => s.ObjectX, 109],
    ['object height', 1, ['ArrowUp', 'Shift+ArrowDown'], (s) => s.ObjectHeight, 41],
    ['focus', 3, ['Shift+ArrowLeft', 'ArrowRight', 'ArrowUp'], (s) => s.FocalLength, 91],
    ['axis', 4, ['ArrowUp', 'ArrowUp', 'ArrowLeft'], (s) => s.AxisY, 173],
    ['object stops short of the lens', 0, Array(25).fill('Shift+ArrowRight'), (s) => s.ObjectX, 290],
    ['focal length stays positive', 3, Array(12).fill('Shift+ArrowLeft'), (s) => s.FocalLength, 10],
  ];
  for (const [what, tabs, keys, value, expected] of rows) {
    await t.test(what, () => started({}, async (page) => {
      for (let i = 0; i <= tabs; i++) await page.keyboard.press('Tab');
      for (const key of keys) await page.keyboard.press(key);
      assert.equal(value(await scene(page)), expected);
    }));
  }
});

test('the mouse takes the mark away, the next key brings it back; a drag updates the words',
     () => started({}, async (page, context) => {
  await page.keyboard.press('Tab');
  await waitForMark(page, true);
  const box = await canvasBox(page);
  await page.mouse.move(box.x + 700, box.y + 420);
  await waitForMark(page, false);
  await page.keyboard.press('ArrowLeft');
  await waitForMark(page, true);
  assert.equal((await scene(page)).ObjectX, 99);
  await mouseDrag(page, [99, 150], [119, 150]);
  await waitForMark(page, false);
  await page.waitForFunction(() => document.getElementById('scene-summary').textContent
      .includes('Objecte a 181 píxels de la lent'), null, {timeout: kWait});
  assert.equal((await sliders(page, context))[0].value, 119, "the object's slider follows the drag");
  assert.equal(await focusedName(page), 'Objecte', 'a press on the canvas leaves the scene the keyboard');
  await page.keyboard.press('ArrowRight');
  assert.equal((await scene(page)).ObjectX, 120);
}));

test('Tab past the last thing goes on to the next control; Shift+Tab comes back to the last',
     () => started({}, async (page) => {
  const focusedId = () => page.evaluate(() => document.activeElement.id);
  await menu(page, 'Ajuda', 'Ajuda');  // the help panel's button follows the scene
  await page.waitForFunction(() => document.getElementById('help').open, null, {timeout: kWait});
  await page.keyboard.press('Shift+Tab');
  assert.equal(await focusedId(), 'help-close');
  await page.keyboard.press('Shift+Tab');  // into the scene at its last thing
  assert.equal(await focusedName(page), 'Eix òptic');
  await waitForMark(page, true);
  await page.keyboard.press('Tab');
  assert.equal(await focusedId(), 'help-close', 'past the last thing, the next control');
  await waitForMark(page, false);
  await page.keyboard.press('Shift+Tab');
  assert.equal(await focusedName(page), 'Eix òptic');
  for (let i = 0; i < 4; i++) await page.keyboard.press('Shift+Tab');
  assert.equal(await focusedName(page), 'Objecte');
  await page.keyboard.press('Shift+Tab');
  assert.equal(await page.evaluate(() => document.activeElement.textContent), "Copia l'enllaç",
               'before the first, the control before the scene: the copy control in the menu row');
  await page.keyboard.press('Tab');  // into the scene at its first thing
  assert.equal(await focusedName(page), 'Objecte');
  await waitForMark(page, true);
  await page.keyboard.press('ArrowLeft');
  assert.equal((await scene(page)).ObjectX, 99);
}));

test('the scene takes the keyboard back when the help panel closes', () => started({}, async (page) => {
  await menu(page, 'Ajuda', 'Ajuda');
  await page.waitForFunction(() => document.getElementById('help').open, null, {timeout: kWait});
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.getElementById('help').open &&
                             document.getElementById('scene-keys').contains(document.activeElement),
                             null, {timeout: kWait});
  await page.keyboard.press('ArrowLeft');
  assert.equal((await scene(page)).ObjectX, 99);
}));

test('the switches and the lens type reach the summary', () => started({}, async (page) => {
  await menu(page, 'Opcions', 'Trama');
  await page.waitForFunction(() => document.getElementById('scene-summary').textContent.includes('Es veu la trama'),
                             null, {timeout: kWait});
  await page.keyboard.press('Alt+t');
  await menuOpen(page, 1);
  await page.keyboard.press('d');
  await page.waitForFunction(() => document.getElementById('scene-summary').textContent.startsWith('Lent divergent'),
                             null, {timeout: kWait});
  assert.match(await summaryText(page), /Imatge virtual, dreta i més petita/);
  assert.equal(await focusedName(page), 'Objecte', 'after the menu the scene has the keyboard again');
}));

// axe-core, the standard checker, on every state of the page, for the WCAG
// 2.1 A and AA rules.
const axePath = path.join(path.resolve(process.env.VEVUVI_NODE_MODULES), 'axe-core', 'axe.min.js');
async function axeViolations(page) {
  if (!(await page.evaluate(() => typeof axe !== 'undefined'))) await page.addScriptTag({path: axePath});
  const result = await page.evaluate(() => axe.run(document, {
    runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']}}));
  return result.violations.flatMap((v) => v.nodes.map((n) => ({rule: v.id, target: n.target.join(' '),
                                                               summary: n.failureSummary})));
}
// The About dialog's title is the program's name in its own colours, yellow
// on light grey: a logotype, which WCAG 1.4.3 exempts from the contrast
// minimum. That one finding on that one element is accepted.
const isLogotype = (v) => v.rule === 'color-contrast' && v.target === '#about-title';

test('axe-core finds no WCAG 2.1 A or AA violation', async (t) => {
  const states = [
    ['the About dialog at start-up', async () => {}],
    ['the main page', startUp],
    ['a menu open', async (page) => {
      await startUp(page);
      await page.keyboard.press('Alt+o');
      await menuOpen(page, 0);
    }],
    ['the help panel open', async (page) => {
      await startUp(page);
      await menu(page, 'Ajuda', 'Ajuda');
      await page.waitForFunction(() => document.getElementById('help').open, null, {timeout: kWait});
    }],
    ['the About dialog from the menu', async (page) => {
      await startUp(page);
      await menu(page, 'Ajuda', 'Parlant de...');
      await page.waitForFunction(() => document.getElementById('about').open, null, {timeout: kWait});
    }],
  ];
  for (const [state, reach] of states) {
    // The checker goes in past the page's Content-Security-Policy.
    await t.test(state, () => withPage({bypassCSP: true}, async (page) => {
      await reach(page);
      assert.deepEqual((await axeViolations(page)).filter((v) => !isLogotype(v)), []);
    }));
  }
  await t.test('control: a scene control without its name is found', () => started({bypassCSP: true}, async (page) => {
    // A control of its own, which no report of the page names again behind
    // the check's back, as it would a scene control's.
    await page.evaluate(() => {
      const nameless = document.createElement('input');
      nameless.type = 'range';
      document.getElementById('scene-keys').append(nameless);
    });
    assert.ok((await axeViolations(page)).some((v) => v.rule === 'label'), 'the nameless control is reported');
  }));
});

// A screen reader sets a slider's value outright: the thing moves as a
// drag to that place would, or the drag's bound refuses it and the control
// shows the scene's value again.
test("a control's value set outright moves the thing, or is refused at a drag's bound",
     () => started({}, async (page, context) => {
  const control = (name) => page.getByRole('slider', {name, exact: true});
  await control('Lent').fill('350');
  assert.equal((await scene(page)).LensX, 350);
  await page.waitForFunction(() => document.getElementById('scene-summary').textContent
      .includes('Objecte a 250 píxels de la lent'), null, {timeout: kWait});
  await control('Focus').fill('0');  // a focal length must stay positive
  assert.equal((await scene(page)).FocalLength, 100);
  await page.waitForFunction(() => document.querySelectorAll('#scene-keys input')[3].valueAsNumber === 100, null,
                             {timeout: kWait});
  assert.deepEqual((await sliders(page, context)).map((n) => n.value), [100, 50, 350, 100, 175]);
}));
