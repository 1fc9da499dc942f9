'use strict';
// The web page's costs in the system's chromium, headless, each as a ratio
// against a floor measured in the same run, on the same page, with the
// repetitions of the two interleaved, so that a figure means the same on a
// slow laptop as here:
// - a redraw of the scene (the module's drawing and the put of its picture)
//   against a clear of the canvas by the canvas itself, each up to painted
//   pixels (a one-pixel read makes the canvas finish its drawing), on the
//   desktop window's client area at 1x and 2x; and where a redraw's time
//   goes: a redraw timed in its parts from inside (the probe records the
//   scene's calls, then draws the picture's clear, its lines and its labels
//   from the record, each as one timed run, and puts it), so that every
//   part is a time of its own, never a difference of two, and the parts add
//   up to the whole redraw but for the calls between page and module;
// - a pointer move during a drag of the object, from the start of its
//   dispatch in the page to the next animation frame after it (chromium
//   draws that frame with the move's picture), with the canvas's pixels
//   finished then, against the same move taken by a bare handler. The
//   program's put writes the canvas's pixels at once, but a canvas's own
//   drawing (a fill) is only recorded, to be drawn when the frame is
//   painted: so every clock stops in that animation frame's callback only
//   after a one-pixel read, which makes the canvas draw what it recorded.
//   Two bare handlers, taking the moves in turns with the program: one
//   clears the canvas (a recorded fill, the redraws' floor), one puts a
//   single pixel (the program's own way to the canvas, with next to no
//   work: a floor surely cheaper than any of the program's moves).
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
    canvasClear: () => {
      const c = ctx();
      c.fillStyle = '#fff';
      c.fillRect(0, 0, vevuviProbe.canvas.width, vevuviProbe.canvas.height);
    },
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
  // The mean parts of `count` redraws timed by the module in its parts, each
  // followed by the one-pixel read, in us: the module's parts in its order,
  // then the read, then the rest of the whole (the calls between the page
  // and the module), then the whole.
  window.benchParts = (count) => {
    const pixel = () => ctx().getImageData(0, 0, 1, 1);
    for (let i = 0; i < 20; i++) { Module._vv_probe_timed_draw(); pixel(); }
    const sums = new Array(10).fill(0);
    for (let i = 0; i < count; i++) {
      const t0 = performance.now();
      const at = Module._vv_probe_timed_draw() >> 3;
      const t1 = performance.now();
      pixel();
      const t2 = performance.now();
      let module = 0;
      for (let k = 0; k < 7; k++) {
        const us = Module.HEAPF64[at + k];
        sums[k] += us;
        module += us;
      }
      sums[7] += (t2 - t1) * 1000;
      sums[8] += (t1 - t0) * 1000 - module;
      sums[9] += (t2 - t0) * 1000;
    }
    return sums.map((s) => s / count);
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
  // The ratio: a redraw and a clear of the canvas in turns. The parts: a
  // redraw the module times in its parts, in a row of its own, as redraws
  // follow each other in a drag.
  const ratioNames = ['redraw', 'canvasClear'];
  const ratioRounds = [], partRounds = [];
  for (let r = 0; r < kRounds; r++) {
    ratioRounds.push(await page.evaluate(([n, c]) => benchTime(n, c, true), [ratioNames, kDraws]));
    partRounds.push(await page.evaluate((c) => benchParts(c), kDraws));
  }
  const size = await page.evaluate(() => [vevuviProbe.canvas.width, vevuviProbe.canvas.height]);
  await context.close();
  const m = {};
  ratioNames.forEach((name, k) => { m[name] = median(ratioRounds.map((round) => round[k])); });
  const p = partRounds[0].map((_, k) => median(partRounds.map((round) => round[k])));
  return {
    ratio: m.redraw / m.canvasClear, draw: m.redraw, floor: m.canvasClear, size,
    parts: [['scene logic (and its recording)', p[0]], ['clear of the picture', p[1]],
            ['lines straight across or down', p[2]], ['sloped lines', p[3]], ['dotted lines', p[4]],
            ['labels', p[5]], ['put on the canvas', p[6]], ['one-pixel read', p[7]],
            ['calls between page and module', p[8]]],
    whole: p[9],
  };
}

// Pointer moves of a drag of the object, sent to the page one at a time,
// each timed from the start of its dispatch to the next animation frame,
// with the canvas's pixels finished (see the top). The moves go in turns to
// the program and to two bare handlers in front of it, so that all see the
// same conditions: one clears the canvas, one puts a single pixel.
async function moveCosts(browser) {
  const {context, page} = await openAt(browser, 1);
  const kinds = ['program', 'clear', 'pixel'];
  await page.evaluate((names) => {
    const canvas = vevuviProbe.canvas;
    const empty = () => Object.fromEntries(names.map((name) => [name, []]));
    window.benchMoves = {which: 'program', times: empty(), empty};
    window.addEventListener('pointermove', () => {
      const start = performance.now();
      const which = window.benchMoves.which;
      requestAnimationFrame(() => {
        canvas.getContext('2d').getImageData(0, 0, 1, 1);
        window.benchMoves.times[which].push(performance.now() - start);
      });
    }, true);
    const white = new ImageData(new Uint8ClampedArray([255, 255, 255, 255]), 1, 1);
    canvas.addEventListener('pointermove', (e) => {
      const which = window.benchMoves.which;
      if (which === 'program') return;
      e.stopImmediatePropagation();
      const c = canvas.getContext('2d');
      if (which === 'pixel') {
        c.putImageData(white, 0, 0);
        return;
      }
      c.fillStyle = '#fff';
      c.fillRect(0, 0, canvas.width, canvas.height);
    }, true);
  }, kinds);
  const box = await page.evaluate(() => {
    const b = vevuviProbe.canvas.getBoundingClientRect();
    return {x: b.left, y: b.top};
  });
  const medians = Object.fromEntries(kinds.map((kind) => [kind, []]));
  for (let r = 0; r < kRounds; r++) {
    await page.mouse.move(box.x + 100, box.y + 150);
    await page.mouse.down();
    for (let i = 0; i < kMoves; i++) {
      await page.evaluate((w) => { window.benchMoves.which = w; }, kinds[i % kinds.length]);
      await page.mouse.move(box.x + 100 + (i % 40), box.y + 150);
      // The frame after the move, before the next move.
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
    }
    await page.mouse.up();
    const times = await page.evaluate(() => {
      const t = window.benchMoves.times;
      window.benchMoves.times = window.benchMoves.empty();
      return t;
    });
    for (const kind of kinds) medians[kind].push(median(times[kind].slice(5)));
  }
  await context.close();
  const us = (kind) => median(medians[kind]) * 1000;
  return {
    clear: {ratio: us('program') / us('clear'), draw: us('program'), floor: us('clear')},
    pixel: {ratio: us('program') / us('pixel'), draw: us('program'), floor: us('pixel')},
  };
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
    ['pointer move to finished pixels, drag / bare clear', move.clear],
    ['pointer move to finished pixels, drag / bare pixel put', move.pixel],
  ];
  for (const [name, r] of rows) {
    console.log(`${name.padEnd(56)} ${r.ratio.toFixed(2).padStart(6)}   (${r.draw.toFixed(1)} us / ${r.floor.toFixed(1)} us)`);
  }
  for (const [name, r] of [['heaviest scene at 1x', heaviest1], ['heaviest scene at 2x', heaviest2]]) {
    const pixels = r.size.join(' x ');
    console.log(`where a timed redraw's ${r.whole.toFixed(1)} us go, ${name} (${pixels} device pixels):`);
    for (const [part, us] of r.parts) {
      const share = ((100 * us) / r.whole).toFixed(0);
      console.log(`  ${part.padEnd(40)} ${us.toFixed(1).padStart(7)} us  ${share.padStart(3)} %`);
    }
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
