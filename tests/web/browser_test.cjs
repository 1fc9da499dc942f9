'use strict';
// The web page in a real browser: Debian's chromium, headless, driven by
// playwright-core, the page opened from file:// with no network at all.
//   node browser_test.cjs PAGE.html optica.txt NODE_MODULES_DIR [SCREENSHOT.png]
// Every wait is on a condition with a deadline; the whole run has one too.
const fs = require('fs');
const path = require('path');
const {pathToFileURL} = require('url');

const [pagePath, helpPath, modulesDir, screenshotPath] = process.argv.slice(2);
const {chromium} = require(path.join(path.resolve(modulesDir), 'playwright-core'));
const pageUrl = pathToFileURL(path.resolve(pagePath)).href;
const helpText = fs.readFileSync(helpPath, 'utf8');

const kRunDeadline = 100000;  // ms, for everything
const kWait = 10000;          // ms, for any one condition
const kViewport = {width: 1000, height: 600};

// The scene's colours, as the canvas holds them.
const Colours = {
  white: [255, 255, 255], black: [0, 0, 0], grey: [128, 128, 128], blue: [0, 0, 128],
  green: [0, 128, 0], red: [128, 0, 0], yellow: [128, 128, 0],
};

let failures = 0;
const problems = [];  // console errors, uncaught exceptions, requests off the page
function check(condition, what) {
  if (condition) {
    console.log('ok   ' + what);
  } else {
    failures++;
    console.log('FAIL ' + what);
  }
}
const near = (a, b, epsilon) => Math.abs(a - b) <= epsilon;

// Image x for the thin lens: 1/u + 1/v = 1/f, v on the far side for a
// converging lens; a diverging lens puts a virtual image at u f / (u + f)
// in front of it.
function expectedImageX(s, convergent) {
  const u = s.LensX - s.ObjectX, f = s.FocalLength;
  return convergent ? s.LensX + (u * f) / (u - f) : s.LensX - (u * f) / (u + f);
}

async function openPage(context) {
  const page = await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error') problems.push('console: ' + m.text()); });
  page.on('pageerror', (e) => problems.push('uncaught: ' + e.message));
  page.on('request', (r) => { if (r.url() !== pageUrl) problems.push('request: ' + r.url()); });
  await page.goto(pageUrl);
  await page.waitForFunction(() => document.getElementById('about').open, null, {timeout: kWait});
  return page;
}

// Closes the start-up dialog with Enter and waits for the first frame.
async function startUp(page) {
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => vevuviPage.frames > 0, null, {timeout: kWait});
}

// In-page pixel readers; coordinates are CSS pixels of the canvas.
const colourAt = (page, x, y) => page.evaluate(([x, y]) => {
  const r = window.devicePixelRatio;
  const d = vevuviPage.ctx.getImageData(Math.floor(x * r), Math.floor(y * r), 1, 1).data;
  return [d[0], d[1], d[2]];
}, [x, y]);
const is = (got, name) => got.join() === Colours[name].join();
// The CSS x of the canvas column holding the most pixels of `rgb`: the image
// arrow's shaft for the image colour.
const busiestColumn = (page, rgb) => page.evaluate((rgb) => {
  const c = vevuviPage.canvas;
  const d = vevuviPage.ctx.getImageData(0, 0, c.width, c.height).data;
  const counts = new Array(c.width).fill(0);
  for (let i = 0; i < d.length; i += 4) {
    if (d[i] === rgb[0] && d[i + 1] === rgb[1] && d[i + 2] === rgb[2]) counts[(i / 4) % c.width]++;
  }
  let best = 0;
  for (let x = 1; x < c.width; x++) if (counts[x] > counts[best]) best = x;
  return {x: best / window.devicePixelRatio, count: counts[best]};
}, rgb);
const countColour = (page, rgb) => page.evaluate((rgb) => {
  const c = vevuviPage.canvas;
  const d = vevuviPage.ctx.getImageData(0, 0, c.width, c.height).data;
  let n = 0;
  for (let i = 0; i < d.length; i += 4) n += d[i] === rgb[0] && d[i + 1] === rgb[1] && d[i + 2] === rgb[2];
  return n;
}, rgb);
const scene = (page) => page.evaluate(() => vevuviPage.scene());
const canvasBox = (page) => page.evaluate(() => {
  const b = vevuviPage.canvas.getBoundingClientRect();
  return {x: b.left, y: b.top};
});

// A mouse drag in canvas coordinates, in steps, waiting for each frame.
async function mouseDrag(page, from, to, steps = 8) {
  const box = await canvasBox(page);
  await page.mouse.move(box.x + from[0], box.y + from[1]);
  await page.mouse.down();
  for (let i = 1; i <= steps; i++) {
    const frame = await page.evaluate(() => vevuviPage.frames);
    await page.mouse.move(box.x + from[0] + ((to[0] - from[0]) * i) / steps,
                          box.y + from[1] + ((to[1] - from[1]) * i) / steps);
    await page.waitForFunction((f) => vevuviPage.frames > f, frame, {timeout: kWait});
  }
  await page.mouse.up();
}

// Hovers where nothing lies, so that no hint is left on the picture.
async function hoverNothing(page) {
  const box = await canvasBox(page);
  await page.mouse.move(box.x + 700, box.y + 420);
  await page.waitForFunction(() => !vevuviPage.scene().HintVisible, null, {timeout: kWait});
}

async function checkImageAt(page, convergent, what) {
  const s = await scene(page);
  const expected = expectedImageX(s, convergent);
  const shaft = await busiestColumn(page, Colours.red);
  check(near(shaft.x, expected, 1) && shaft.count > 10,
        `${what}: image at x ${shaft.x} where the thin-lens equation puts it (${expected.toFixed(2)})`);
}

async function menu(page, title, item) {
  await page.click(`#menubar .menu-title:has-text("${title}")`);
  await page.click(`#menubar .menu-items button:has-text("${item}")`);
}
const itemState = (page, command) => page.evaluate((c) => {
  const b = document.querySelector(`[data-command="${c}"]`);
  return {checked: b.getAttribute('aria-checked') === 'true', enabled: !b.disabled};
}, command);

async function mainRun(browser) {
  const context = await browser.newContext({viewport: kViewport});
  const page = await openPage(context);

  // Start-up: the About dialog first and alone, its button focused, nothing drawn.
  const first = await page.evaluate(() => ({
    main: !document.getElementById('main').hidden, frames: vevuviPage.frames,
    focus: document.activeElement.id, modal: document.getElementById('about').matches(':modal'),
  }));
  check(first.modal && !first.main && first.frames === 0 && first.focus === 'about-ok',
        'start-up: the About dialog is modal and alone, its button focused, nothing drawn yet');
  await startUp(page);
  check(await page.evaluate(() => !document.getElementById('main').hidden && !document.getElementById('about').open),
        'start-up: Enter closes the dialog and shows the main page');

  // The start-up scene where the scene puts it.
  const startUpPixels = [
    [250, 175, 'black', 'optical axis'], [250, 174, 'white', 'above the axis'], [250, 176, 'white', 'below the axis'],
    [300, 100, 'yellow', 'lens'], [100, 150, 'blue', 'object'], [500, 200, 'red', 'real image at 2f'],
    [200, 125, 'green', 'parallel ray'], [400, 172, 'black', 'image-side focal mark'],
  ];
  for (const [x, y, colour, what] of startUpPixels) {
    const got = await colourAt(page, x, y);
    check(is(got, colour), `start-up pixels: ${what} at (${x}, ${y}) is ${colour} (got ${got})`);
  }
  const m = await itemState(page, 'grid'), r = await itemState(page, 'rays');
  const c = await itemState(page, 'convergent'), d = await itemState(page, 'divergent');
  check(!m.checked && r.checked && c.checked && !c.enabled && !d.checked && d.enabled,
        'start-up menus: grid off, rays on, convergent checked and greyed, divergent open');

  // Hover: cursor shapes and the hint.
  const box = await canvasBox(page);
  const cursorAt = async (x, y) => {
    await page.mouse.move(box.x + x, box.y + y);
    return page.evaluate(() => [vevuviPage.canvas.style.cursor || 'default', vevuviPage.scene().HintVisible]);
  };
  const hovers = [[300, 80, 'ew-resize', true, 'lens'], [700, 175, 'ns-resize', true, 'axis'],
                  [100, 126, 'ns-resize', true, 'object tip'], [700, 420, 'default', false, 'nothing']];
  for (const [x, y, cursor, hint, what] of hovers) {
    const [got, shown] = await cursorAt(x, y);
    check(got === cursor && shown === hint, `hover over ${what}: cursor ${got}, hint ${shown ? 'shown' : 'hidden'}`);
  }

  if (screenshotPath) {  // the start-up scene with the Opcions menu open
    await page.click('#menubar .menu-title:has-text("Opcions")');
    await page.screenshot({path: screenshotPath});
    await page.keyboard.press('Escape');
  }

  // Mouse drags, each moving the image where the thin-lens equation puts it.
  await mouseDrag(page, [100, 150], [120, 150]);
  check((await scene(page)).ObjectX === 120, 'mouse drag of the object moves it to x 120');
  await hoverNothing(page);
  await checkImageAt(page, true, 'object dragged');
  await mouseDrag(page, [300, 80], [330, 80]);
  check((await scene(page)).LensX === 330, 'mouse drag of the lens moves it to x 330');
  await hoverNothing(page);
  await checkImageAt(page, true, 'lens dragged');
  await mouseDrag(page, [430, 250], [410, 250]);
  check((await scene(page)).FocalLength === 80, 'mouse drag of the focus mark makes f 80');
  await hoverNothing(page);
  await checkImageAt(page, true, 'focus dragged');

  // The pointer is captured: the tip follows it above the canvas, over the menu bar.
  await mouseDrag(page, [120, 125], [120, -10], 4);
  const tall = await scene(page);
  check(tall.ObjectHeight === tall.AxisY + 10 && !tall.Dragging,
        `a drag goes on outside the canvas: object height ${tall.ObjectHeight}, drag over after release`);
  await hoverNothing(page);

  // The menus.
  await menu(page, 'Opcions', 'Trama');
  check((await itemState(page, 'grid')).checked && is(await colourAt(page, 25, 460), 'grey'),
        'Trama: checked, grid line drawn at x 25');
  await menu(page, 'Opcions', 'Feixos de llum');
  check(!(await itemState(page, 'rays')).checked && (await countColour(page, Colours.green)) === 0,
        'Feixos de llum off: no ray pixel left');
  await menu(page, 'Opcions', 'Feixos de llum');
  check((await itemState(page, 'rays')).checked && (await countColour(page, Colours.green)) > 100,
        'Feixos de llum on again: rays drawn');
  await menu(page, 'Tipus de lent', 'Divergent');
  const c2 = await itemState(page, 'convergent'), d2 = await itemState(page, 'divergent');
  check(!c2.checked && c2.enabled && d2.checked && !d2.enabled, 'Divergent: checked and greyed, convergent open');
  await checkImageAt(page, false, 'diverging lens');
  // Back with the keyboard: the browser's access key opens the menu, the
  // letter alone chooses.
  await page.keyboard.press('Alt+t');
  await page.waitForFunction(() => !document.querySelectorAll('.menu-items')[1].hidden, null, {timeout: kWait});
  await page.keyboard.press('c');
  await page.waitForFunction(() => document.querySelector('[data-command="convergent"]').disabled, null, {timeout: kWait});
  await checkImageAt(page, true, 'converging lens again, from the keyboard');

  // Help: the embedded optica.txt, beside the scene.
  await page.keyboard.press('Alt+a');
  await page.waitForFunction(() => !document.querySelectorAll('.menu-items')[2].hidden, null, {timeout: kWait});
  await page.keyboard.press('a');
  await page.waitForFunction(() => document.getElementById('help').open, null, {timeout: kWait});
  const shown = await page.evaluate(() => document.getElementById('help-text').textContent);
  check(shown === helpText, `Ajuda shows optica.txt, all ${helpText.length} characters of it`);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.getElementById('help').open, null, {timeout: kWait});

  // The About dialog again, closed with Space and then with its access key;
  // the scene stays as it was.
  const before = await scene(page);
  for (const key of ['Space', 'Alt+a']) {
    await menu(page, 'Ajuda', 'Parlant de...');
    await page.waitForFunction(() => document.getElementById('about').open, null, {timeout: kWait});
    const focus = await page.evaluate(() => document.activeElement.id);
    await page.mouse.move(box.x + 330, box.y + 80);  // a drag of the lens behind the dialog
    await page.mouse.down();
    await page.mouse.move(box.x + 360, box.y + 80);
    await page.mouse.up();
    check(JSON.stringify(await scene(page)) === JSON.stringify(before) &&
          await page.evaluate(() => document.getElementById('about').open),
          'while the dialog is open the scene takes no input');
    await page.keyboard.press(key);
    await page.waitForFunction(() => !document.getElementById('about').open, null, {timeout: kWait});
    check(focus === 'about-ok', `Parlant de... shows the dialog again with its button focused; ${key} closes it`);
  }
  check(JSON.stringify(await scene(page)) === JSON.stringify(before), 'the dialog changes nothing in the scene');

  // Sortir: the page closes, or where the browser refuses, says it is over.
  const closed = page.waitForEvent('close', {timeout: kWait}).then(() => 'closed', () => 'open');
  await menu(page, 'Opcions', 'Sortir');
  const outcome = await Promise.race([
    closed,
    page.waitForFunction(() => !document.getElementById('closed').hidden &&
                               document.getElementById('main').hidden, null, {timeout: kWait})
        .then(() => 'notice', () => 'none'),
  ]);
  check(outcome === 'closed' || outcome === 'notice', `Sortir: the page ${outcome === 'notice' ? 'shows its closing notice' : outcome}`);
  await context.close();
}

// A finger drags the object as the mouse does, with no hint.
async function touchRun(browser) {
  const context = await browser.newContext({viewport: kViewport, hasTouch: true});
  const page = await openPage(context);
  await startUp(page);
  const box = await canvasBox(page);
  const cdp = await context.newCDPSession(page);
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{x: box.x + x, y: box.y + y}]});
  await touch('touchStart', 100, 150);
  let hint = false;
  for (let i = 1; i <= 10; i++) {
    const frame = await page.evaluate(() => vevuviPage.frames);
    await touch('touchMove', 100 + 5 * i, 150);
    await page.waitForFunction((f) => vevuviPage.frames > f, frame, {timeout: kWait});
    hint = hint || (await scene(page)).HintVisible;
  }
  await touch('touchEnd');
  await page.waitForFunction(() => !vevuviPage.scene().Dragging, null, {timeout: kWait});
  check((await scene(page)).ObjectX === 150 && !hint, 'touch drag of the object to x 150, with no hint');
  await checkImageAt(page, true, 'object dragged with a finger');

  // A bigger page shows more of the same drawing: the axis ends at x 1300.
  await page.setViewportSize({width: 1400, height: 700});
  await page.waitForFunction(() => vevuviPage.canvas.width === 1400, null, {timeout: kWait});
  const end = [await colourAt(page, 1300, 175), await colourAt(page, 1301, 175), await colourAt(page, 600, 210)];
  check(is(end[0], 'black') && is(end[1], 'white') && is(end[2], 'red'),
        `a bigger page shows more of the same picture: the axis ends at x 1300, the image stays (${end.join(' | ')})`);
  await context.close();
}

// One-pixel lines on whole device pixels at every ratio: round(ratio) pixels
// of pure colour, with the background on either side.
async function ratioRun(browser, ratio) {
  const context = await browser.newContext({viewport: {width: 700, height: 450}, deviceScaleFactor: ratio});
  const page = await openPage(context);
  await startUp(page);
  const width = Math.max(1, Math.round(ratio));
  const offset = (width - 1) / 2;
  const band = (centre) => {
    const first = Math.floor(centre * ratio - offset);
    return [first - 1, first, first + width - 1, first + width];
  };
  const rows = await page.evaluate(([x, ys]) => ys.map((y) => {
    const d = vevuviPage.ctx.getImageData(x, y, 1, 1).data;
    return [d[0], d[1], d[2]].join();
  }), [Math.floor(250 * ratio), band(175)]);
  const cols = await page.evaluate(([xs, y]) => xs.map((x) => {
    const d = vevuviPage.ctx.getImageData(x, y, 1, 1).data;
    return [d[0], d[1], d[2]].join();
  }), [band(300), Math.floor(100 * ratio)]);
  const W = Colours.white.join(), K = Colours.black.join(), Y = Colours.yellow.join();
  check(rows.join('|') === [W, K, K, W].join('|') && cols.join('|') === [W, Y, Y, W].join('|'),
        `ratio ${ratio}: axis and lens ${width} device pixel(s) wide, crisp (rows ${rows.join(' | ')}; columns ${cols.join(' | ')})`);
  await context.close();
}

(async () => {
  const deadline = setTimeout(() => {
    console.log('FAIL the run did not finish within ' + kRunDeadline / 1000 + ' s');
    process.exit(1);
  }, kRunDeadline);
  const browser = await chromium.launch({
    executablePath: process.env.VEVUVI_CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--font-render-hinting=none'],
  });
  try {
    await mainRun(browser);
    await touchRun(browser);
    for (const ratio of [1, 1.5, 2, 3]) await ratioRun(browser, ratio);
  } catch (e) {
    failures++;
    console.log('FAIL ' + (e && e.stack || e));
  } finally {
    await browser.close();
    clearTimeout(deadline);
  }
  check(problems.length === 0, 'no console error, no uncaught exception, no request off the page' +
        (problems.length ? ': ' + problems.join('; ') : ''));
  console.log(failures ? `${failures} check(s) failed` : 'all checks passed');
  process.exit(failures ? 1 : 0);
})();
