'use strict';
// The web page's costs in Debian's chromium, headless, each as a ratio
// against a floor measured in the same run and the same page, so that a
// figure means the same on a slow laptop as here:
// - a redraw of the scene against a clear of the canvas (the whole client
//   area of 563 x 316 filled with the background), each up to painted
//   pixels (a one-pixel read makes the canvas finish its drawing);
// - a pointer move during a drag of the object, from its dispatch in the
//   page to the painted pixels of its frame, against the same move handled
//   by a bare handler that only clears the canvas (each up to painted
//   pixels).
//   node bench.cjs PAGE.html NODE_MODULES_DIR
const fs = require('fs');
const http = require('http');
const path = require('path');

const [pagePath, modulesDir] = process.argv.slice(2);
const {launchChromium} = require('../../tests/web/chromium.cjs');
const kRepetitions = 5;
const kDraws = 400;  // per repetition
const kMoves = 400;  // per repetition
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const mean = (values) => values.reduce((a, b) => a + b, 0) / values.length;

// The steps the benchmark times, installed in the page before its scripts run.
function installSteps() {
  const ctx = () => vevuviProbe.canvas.getContext('2d');
  window.benchSteps = {
    draw: () => Module._vv_draw(),
    clear: () => {
      const c = ctx();
      c.fillStyle = '#fff';
      c.fillRect(0, 0, vevuviProbe.canvas.width, vevuviProbe.canvas.height);
    },
  };
  // The mean time of `count` calls of the step `name`, in us.
  window.benchTime = (name, count) => {
    const step = window.benchSteps[name];
    const pixel = () => ctx().getImageData(0, 0, 1, 1);
    for (let i = 0; i < 20; i++) { step(); pixel(); }  // warm
    const t0 = performance.now();
    for (let i = 0; i < count; i++) { step(); pixel(); }
    return ((performance.now() - t0) * 1000) / count;
  };
}
const timeInPage = (page, name, count) => page.evaluate(([n, c]) => benchTime(n, c), [name, count]);

// The page from a static server of our own that makes it cross-origin
// isolated: only then does the page's clock tick in microseconds (100 us
// steps otherwise, too coarse for one pointer move).
function serve() {
  const html = fs.readFileSync(pagePath);
  const server = http.createServer((request, response) => {
    response.writeHead(200, {'Content-Type': 'text/html; charset=utf-8',
                             'Cross-Origin-Opener-Policy': 'same-origin',
                             'Cross-Origin-Embedder-Policy': 'require-corp'});
    response.end(html);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}
let pageUrl = '';

async function openAt(browser, ratio) {
  const context = await browser.newContext({viewport: {width: 563, height: 400}, deviceScaleFactor: ratio});
  await context.addInitScript(installSteps);
  const page = await context.newPage();
  await page.goto(pageUrl);
  await page.waitForFunction(() => document.getElementById('about').open);
  if (!(await page.evaluate(() => crossOriginIsolated))) throw new Error('the page is not cross-origin isolated');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => vevuviProbe.frames > 0);
  // The client area of the desktop window: 563 x 316 below the menu bar.
  const bar = await page.evaluate(() => document.getElementById('menubar').getBoundingClientRect().height);
  const client = await page.evaluate(() => vevuviProbe.clientArea());
  await page.setViewportSize({width: client.width, height: client.height + Math.round(bar)});
  await page.waitForFunction((h) => vevuviProbe.canvas.height === Math.round(h * devicePixelRatio), client.height);
  return {context, page};
}

// Grid, rays, a virtual image with its construction lines, and the hint.
const kHeaviest = () => {
  Module._vv_set_switches(1, 1, 1);
  Module._vv_press(100, 150);
  Module._vv_move(250, 150, 1);
  Module._vv_release();
  Module._vv_move(303, 80, 1);
};
const kDivergentStartUp = () => {
  Module._vv_start();
  Module._vv_move(700, 300, 1);
  Module._vv_set_switches(0, 0, 1);
};

async function redrawRatio(browser, ratio, setUp) {
  const {context, page} = await openAt(browser, ratio);
  await page.evaluate(setUp);
  const draws = [], clears = [];
  for (let r = 0; r < kRepetitions; r++) {
    draws.push(await timeInPage(page, 'draw', kDraws));
    clears.push(await timeInPage(page, 'clear', kDraws));
  }
  await context.close();
  return {ratio: median(draws) / median(clears), draw: median(draws), clear: median(clears)};
}

// Times pointer moves of a drag of the object, from the start of each
// move's dispatch in the page to its painted pixels; with `bare`, a handler
// in front of the page's takes each move and only clears the canvas, with a
// fill ('fill') or by putting a blank picture on it ('put'): at a frame
// boundary chromium's fill first copies the canvas's last frame, which the
// put does not, so the cheaper of the two is the floor. (From
// the input's own time stamp the figure is some 10 ms either way: chromium
// hands pointer moves to a page once per display frame.)
async function moveTimes(page, bare) {
  await page.evaluate((bare) => {
    const canvas = vevuviProbe.canvas;
    const painted = () => {
      vevuviProbe.canvas.getContext('2d').getImageData(0, 0, 1, 1);
      window.benchTimes.push(performance.now() - window.benchStart);
    };
    window.benchTimes = [];
    const blank = new ImageData(canvas.width, canvas.height);
    blank.data.fill(255);
    window.benchListeners = [
      [window, (e) => { window.benchStart = performance.now(); }, true],
      bare ? [canvas, (e) => {
        e.stopImmediatePropagation();
        const c = vevuviProbe.canvas.getContext('2d');
        if (bare === 'fill') {
          c.fillStyle = '#fff';
          c.fillRect(0, 0, canvas.width, canvas.height);
        } else {
          c.putImageData(blank, 0, 0);
        }
        painted();
      }, true] : [window, painted, false],
    ];
    for (const [target, f, capture] of window.benchListeners) target.addEventListener('pointermove', f, capture);
  }, bare);
  const box = await page.evaluate(() => {
    const b = vevuviProbe.canvas.getBoundingClientRect();
    return {x: b.left, y: b.top};
  });
  await page.mouse.move(box.x + 100, box.y + 150);
  await page.mouse.down();
  for (let i = 0; i < kMoves; i++) await page.mouse.move(box.x + 100 + (i % 40), box.y + 150);
  await page.mouse.up();
  return page.evaluate(() => {
    for (const [target, f, capture] of window.benchListeners) target.removeEventListener('pointermove', f, capture);
    return window.benchTimes.slice(10);
  });
}

async function moveRatio(browser) {
  const {context, page} = await openAt(browser, 1);
  const scene = [], fill = [], put = [];
  for (let r = 0; r < kRepetitions; r++) {
    scene.push(mean(await moveTimes(page, false)));
    fill.push(mean(await moveTimes(page, 'fill')));
    put.push(mean(await moveTimes(page, 'put')));
  }
  await context.close();
  const bare = Math.min(median(fill), median(put));
  return {ratio: median(scene) / bare, draw: median(scene) * 1000, clear: bare * 1000,
          note: `bare fill ${(median(fill) * 1000).toFixed(1)} us, bare put ${(median(put) * 1000).toFixed(1)} us`};
}

(async () => {
  const server = await serve();
  pageUrl = `http://127.0.0.1:${server.address().port}/vevuvi.html`;
  const browser = await launchChromium(modulesDir);
  const rows = [
    ['redraw / clear, heaviest scene, 563 x 316', await redrawRatio(browser, 1, kHeaviest)],
    ['redraw / clear, divergent start-up scene, 563 x 316', await redrawRatio(browser, 1, kDivergentStartUp)],
    ['redraw / clear, heaviest scene, 563 x 316 at 2x', await redrawRatio(browser, 2, kHeaviest)],
    ['pointer move to painted frame, drag / bare handler', await moveRatio(browser)],
  ];
  await browser.close();
  server.close();
  for (const [name, r] of rows) {
    console.log(`${name.padEnd(56)} ${r.ratio.toFixed(2).padStart(6)}   (${r.draw.toFixed(1)} us / ${r.clear.toFixed(1)} us` +
                (r.note ? `; ${r.note})` : ')'));
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
