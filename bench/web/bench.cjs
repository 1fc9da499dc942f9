'use strict';
// The web page's costs in the system's chromium, headless, each as a ratio
// against a floor measured in the same run, on the same page, with the
// repetitions of the two interleaved, so that a figure means the same on a
// slow laptop as here:
// - a redraw of the scene (the module's drawing and the put of its picture)
//   against a clear of the canvas by the canvas itself, each up to painted
//   pixels (a one-pixel read makes the canvas finish its drawing), on the
//   desktop window's client area at 1x and 2x; and where a redraw's time
//   goes: the clear of the picture, the lines, the labels, the put;
// - a pointer move during a drag of the object, from the start of its
//   dispatch in the page to the next animation frame after it (chromium
//   draws that frame with the move's picture), against the same move taken
//   by a bare handler that only clears the canvas.
//   node bench.cjs TEST_PAGE.html NODE_MODULES_DIR
const fs = require('fs');
const http = require('http');
const {launchChromium} = require('../../tests/web/chromium.cjs');

const [pagePath, modulesDir] = process.argv.slice(2);
const kRounds = 7;   // interleaved rounds of each measurement
const kDraws = 300;  // redraws (or clears) per round
const kMoves = 300;  // pointer moves per round, the program's and the bare handler's taken in turns
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The steps the benchmark times, installed in the page before its scripts run.
function installSteps() {
  const ctx = () => vevuviProbe.canvas.getContext('2d');
  window.benchSteps = {
    redraw: () => Module._vv_draw(),
    redrawThenClear: () => { Module._vv_draw(); Module._vv_probe_clear(); },
    canvasClear: () => {
      const c = ctx();
      c.fillStyle = '#fff';
      c.fillRect(0, 0, vevuviProbe.canvas.width, vevuviProbe.canvas.height);
    },
    withoutTexts: () => Module._vv_probe_draw_without_texts(),
    withoutPut: () => Module._vv_probe_draw_without_put(),
  };
  // The mean time of `count` calls of each step of `names`, in us, each call
  // followed by a one-pixel read: with `interleaved`, the steps taken in
  // turns; else each step `count` times in a row, so that each starts from
  // the picture its own last call left.
  window.benchTime = (names, count, interleaved) => {
    const pixel = () => ctx().getImageData(0, 0, 1, 1);
    const steps = names.map((name) => window.benchSteps[name]);
    const totals = names.map(() => 0);
    const run = (step, k) => {
      const t0 = performance.now();
      step();
      pixel();
      totals[k] += performance.now() - t0;
    };
    if (interleaved) {
      for (let i = 0; i < 20; i++) for (const step of steps) { step(); pixel(); }  // warm
      for (let i = 0; i < count; i++) steps.forEach(run);
    } else {
      steps.forEach((step, k) => {
        for (let i = 0; i < 20; i++) { step(); pixel(); }
        totals[k] = 0;
        for (let i = 0; i < count; i++) run(step, k);
      });
    }
    return totals.map((t) => (t * 1000) / count);
  };
}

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
let client = null;  // the desktop window's client area

async function openAt(browser, ratio) {
  const context = await browser.newContext({viewport: {width: 800, height: 500}, deviceScaleFactor: ratio});
  await context.addInitScript(installSteps);
  const page = await context.newPage();
  await page.goto(pageUrl);
  await page.waitForFunction(() => document.getElementById('about').open);
  if (!(await page.evaluate(() => crossOriginIsolated))) throw new Error('the page is not cross-origin isolated');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => vevuviProbe.frames > 0);
  client = await page.evaluate(() => vevuviProbe.clientArea());
  const bar = await page.evaluate(() => document.getElementById('menubar').getBoundingClientRect().height);
  await page.setViewportSize({width: client.width, height: client.height + Math.ceil(bar)});
  await page.waitForFunction(([w, h]) => {
    const c = vevuviProbe.canvas;
    return Math.abs(c.width - w * devicePixelRatio) <= 1 && Math.abs(c.height - h * devicePixelRatio) <= 2;
  }, [client.width, client.height]);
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

async function redrawCosts(browser, ratio, setUp) {
  const {context, page} = await openAt(browser, ratio);
  await page.evaluate(setUp);
  // The ratio: a redraw and a clear of the canvas in turns. The parts: each
  // step in a row of its own, so that each clears what it drew itself.
  const ratioNames = ['redraw', 'canvasClear'];
  const partNames = ['redraw', 'redrawThenClear', 'withoutTexts', 'withoutPut'];
  const ratioRounds = [], partRounds = [];
  for (let r = 0; r < kRounds; r++) {
    ratioRounds.push(await page.evaluate(([n, c]) => benchTime(n, c, true), [ratioNames, kDraws]));
    partRounds.push(await page.evaluate(([n, c]) => benchTime(n, c, false), [partNames, kDraws]));
  }
  const size = await page.evaluate(() => [vevuviProbe.canvas.width, vevuviProbe.canvas.height]);
  await context.close();
  const m = {}, p = {};
  ratioNames.forEach((name, k) => { m[name] = median(ratioRounds.map((round) => round[k])); });
  partNames.forEach((name, k) => { p[name] = median(partRounds.map((round) => round[k])); });
  // Each part is what one step adds to another; the one-pixel read, which
  // both sides of the ratio pay, is in the lines.
  const clear = p.redrawThenClear - p.redraw;
  return {
    ratio: m.redraw / m.canvasClear, draw: m.redraw, floor: m.canvasClear, size,
    parts: [['clear of the picture', clear], ['lines, the scene logic, the read', p.withoutTexts - clear],
            ['labels', p.withoutPut - p.withoutTexts], ['put on the canvas', p.redraw - p.withoutPut]],
  };
}

// Pointer moves of a drag of the object, sent to the page one at a time,
// each timed from the start of its dispatch to the next animation frame.
// The moves go in turns to the program and to a bare handler in front of
// it that only clears the canvas, so that both see the same conditions.
async function moveCosts(browser) {
  const {context, page} = await openAt(browser, 1);
  await page.evaluate(() => {
    const canvas = vevuviProbe.canvas;
    window.benchMoves = {bare: false, times: {program: [], bare: []}};
    window.addEventListener('pointermove', () => {
      const start = performance.now();
      const which = window.benchMoves.bare ? 'bare' : 'program';
      requestAnimationFrame(() => window.benchMoves.times[which].push(performance.now() - start));
    }, true);
    canvas.addEventListener('pointermove', (e) => {
      if (!window.benchMoves.bare) return;
      e.stopImmediatePropagation();
      const c = canvas.getContext('2d');
      c.fillStyle = '#fff';
      c.fillRect(0, 0, canvas.width, canvas.height);
    }, true);
  });
  const box = await page.evaluate(() => {
    const b = vevuviProbe.canvas.getBoundingClientRect();
    return {x: b.left, y: b.top};
  });
  const program = [], bare = [];
  for (let r = 0; r < kRounds; r++) {
    await page.mouse.move(box.x + 100, box.y + 150);
    await page.mouse.down();
    for (let i = 0; i < kMoves; i++) {
      await page.evaluate((b) => { window.benchMoves.bare = b; }, i % 2 === 1);
      await page.mouse.move(box.x + 100 + (i % 40), box.y + 150);
      // The frame after the move, before the next move.
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
    }
    await page.mouse.up();
    const times = await page.evaluate(() => {
      const t = window.benchMoves.times;
      window.benchMoves.times = {program: [], bare: []};
      return t;
    });
    program.push(median(times.program.slice(5)));
    bare.push(median(times.bare.slice(5)));
  }
  await context.close();
  return {ratio: median(program) / median(bare), draw: median(program) * 1000, floor: median(bare) * 1000};
}

(async () => {
  const server = await serve();
  pageUrl = `http://127.0.0.1:${server.address().port}/vevuvi_test.html`;
  // Frames as soon as they are due, not at a display's rate, so that the
  // frame after a move shows the move's own cost.
  const browser = await launchChromium(modulesDir, ['--disable-frame-rate-limit', '--disable-gpu-vsync']);
  const heaviest1 = await redrawCosts(browser, 1, kHeaviest);
  const divergent = await redrawCosts(browser, 1, kDivergentStartUp);
  const heaviest2 = await redrawCosts(browser, 2, kHeaviest);
  const move = await moveCosts(browser);
  await browser.close();
  server.close();
  const area = `${client.width} x ${client.height}`;
  const rows = [
    [`redraw / clear, heaviest scene, ${area}`, heaviest1],
    [`redraw / clear, divergent start-up scene, ${area}`, divergent],
    [`redraw / clear, heaviest scene, ${area} at 2x`, heaviest2],
    ['pointer move to the next frame, drag / bare handler', move],
  ];
  for (const [name, r] of rows) {
    console.log(`${name.padEnd(56)} ${r.ratio.toFixed(2).padStart(6)}   (${r.draw.toFixed(1)} us / ${r.floor.toFixed(1)} us)`);
  }
  for (const [name, r] of [['heaviest scene at 1x', heaviest1], ['heaviest scene at 2x', heaviest2]]) {
    console.log(`where a redraw's ${r.draw.toFixed(1)} us go, ${name} (${r.size.join(' x ')} device pixels):`);
    for (const [part, us] of r.parts) {
      console.log(`  ${part.padEnd(40)} ${us.toFixed(1).padStart(7)} us  ${((100 * us) / r.draw).toFixed(0).padStart(3)} %`);
    }
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
