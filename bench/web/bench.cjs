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
//   work: a floor surely cheaper than any of the program's moves). Every
//   round is a real drag: the press grabs the object and the round brings
//   it back before the release, or the run fails;
// - a drag move from its input event to the presented frame that shows it,
//   read from chromium's trace, and the main thread's time per move,
//   against the same bare handlers, headless and with a window on the X
//   display named by VEVUVI_BENCH_DISPLAY (see traceCosts).
//   node bench.cjs TEST_PAGE.html NODE_MODULES_DIR [trace]   (trace: only the last)
//   (VEVUVI_BENCH_KEEP_TRACE=FILE keeps the last trace taken, to look into.)
const fs = require('fs');
const http = require('http');
const path = require('path');
const {findChromium, launchChromium} = require('../../tests/web/chromium.cjs');

const [pagePath, modulesDir] = process.argv.slice(2);
const kRounds = 7;   // interleaved rounds of each measurement
const kDraws = 300;  // redraws (or clears) per round
const kMoves = 300;  // pointer moves per round, the program's and the bare handler's taken in turns
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The steps the benchmark times, installed in the page before its scripts run.
function installSteps() {
  const ctx = () => vevuviProbe.canvas.getContext('2d');
  const white = new ImageData(new Uint8ClampedArray([255, 255, 255, 255]), 1, 1);
  window.benchSteps = {
    redraw: () => Module._vv_draw(),
    canvasClear: () => {
      const c = ctx();
      c.fillStyle = '#fff';
      c.fillRect(0, 0, vevuviProbe.canvas.width, vevuviProbe.canvas.height);
    },
    pixelPut: () => ctx().putImageData(white, 0, 0),
  };
  // The bare handlers of a move, by name.
  window.benchBare = {clear: window.benchSteps.canvasClear, pixel: window.benchSteps.pixelPut};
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

// The page and the files beside it (its icon, its service worker, its
// manifest) from a static server of our own that makes it cross-origin
// isolated: only then does the page's clock tick in microseconds (100 us
// steps otherwise, too coarse for one pointer move). The page asks for its
// icon again whenever its address changes: it gets the real one.
const kTypes = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.svg': 'image/svg+xml',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png'};
function serve() {
  const dir = path.dirname(path.resolve(pagePath));
  const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(dir, name);
    if (!kTypes[path.extname(name)] || !fs.existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': kTypes[path.extname(name)],
                             'Cross-Origin-Opener-Policy': 'same-origin',
                             'Cross-Origin-Embedder-Policy': 'require-corp'});
    response.end(fs.readFileSync(file));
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

// A round of moves is a drag of the object: pressed where the object's
// shaft stands, at x 100, and brought back there before the release, so that
// the next round's press grabs it again. A press that grabs nothing, or a
// drag that leaves the object behind, fails the run: moves that only hover
// cost less than a drag's and would flatter the program.
const kPressAt = [100, 150];
async function pressOnObject(page, box) {
  await page.mouse.move(box.x + kPressAt[0], box.y + kPressAt[1]);
  await page.mouse.down();
  const s = await page.evaluate(() => vevuviProbe.scene());
  if (!s.Dragging || s.ObjectX !== kPressAt[0]) {
    throw new Error(`the press at x ${kPressAt[0]} grabbed nothing (object at x ${s.ObjectX})`);
  }
}
async function releaseAtStart(page, box, lastX) {
  const before = await page.evaluate(() => vevuviProbe.scene());
  if (!before.Dragging || before.ObjectX !== lastX) {
    throw new Error(`the object did not follow the drag (at x ${before.ObjectX}, the program's last move at x ${lastX})`);
  }
  await page.mouse.move(box.x + kPressAt[0], box.y + kPressAt[1]);
  const back = await page.evaluate(() => vevuviProbe.scene().ObjectX);
  await page.mouse.up();
  if (back !== kPressAt[0]) throw new Error(`the object was not brought back (at x ${back})`);
}
const canvasBox = (page) => page.evaluate(() => {
  const b = vevuviProbe.canvas.getBoundingClientRect();
  return {x: b.left, y: b.top};
});
// The moves of a round: x from 101 to 140 and again, so that every move, and
// every third one (the program's), goes somewhere new.
const moveX = (i) => kPressAt[0] + 1 + (i % 40);
const lastProgramX = (moves, kinds) => {
  for (let i = moves - 1; i >= 0; i--) if (i % kinds === 0) return moveX(i);
  return kPressAt[0];
};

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
    canvas.addEventListener('pointermove', (e) => {
      const which = window.benchMoves.which;
      if (which === 'program') return;
      e.stopImmediatePropagation();
      window.benchBare[which]();
    }, true);
  }, kinds);
  const box = await canvasBox(page);
  const medians = Object.fromEntries(kinds.map((kind) => [kind, []]));
  for (let r = 0; r < kRounds; r++) {
    await pressOnObject(page, box);
    await page.evaluate(() => { window.benchMoves.times = window.benchMoves.empty(); });
    for (let i = 0; i < kMoves; i++) {
      await page.evaluate((w) => { window.benchMoves.which = w; }, kinds[i % kinds.length]);
      await page.mouse.move(box.x + moveX(i), box.y + kPressAt[1]);
      // The frame after the move, before the next move.
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
    }
    const times = await page.evaluate(() => {
      const t = window.benchMoves.times;
      window.benchMoves.which = 'program';
      window.benchMoves.times = window.benchMoves.empty();
      return t;
    });
    await releaseAtStart(page, box, lastProgramX(kMoves, kinds.length));
    for (const kind of kinds) medians[kind].push(median(times[kind].slice(5)));
  }
  await context.close();
  const us = (kind) => median(medians[kind]) * 1000;
  return {
    clear: {ratio: us('program') / us('clear'), draw: us('program'), floor: us('clear')},
    pixel: {ratio: us('program') / us('pixel'), draw: us('program'), floor: us('pixel')},
  };
}

// Input to the screen, from chromium's own trace. Each move of a drag is
// followed from the input event's time stamp (where its EventLatency
// begins) to the compositor's presentation of the frame that shows it: the
// renderer compositor's frame (its PipelineReporter) during which the move
// was dispatched on the main thread, or the next one, the first that was
// presented with the main thread's update. Chromium dispatches moves at
// the start of a frame's main-thread work, so the handler's drawing is in
// that frame's commit. The EventLatency itself follows the program's moves
// up to the same presentation, but it ends a bare handler's at its dispatch:
// so the frames are counted for all alike. A window's animation frame is
// none of these: it comes before the picture is drawn, let alone shown.
// Every third move goes to the program, the others to two bare handlers that
// take the move in front of it, in the page's first listener: one clears
// the canvas, one puts a single pixel. The page marks each move in the trace
// with the handler that took it. Main-thread time per move: the renderer
// main thread's tasks from the move's input event to the next move's.
const kTraceRounds = 7;
const kTraceMoves = 90;  // per round, 30 a handler
async function traceCosts(browser, spacing) {
  const {context, page} = await openAt(browser, 1);
  const kinds = ['program', 'clear', 'pixel'];
  await page.evaluate(() => {
    window.benchPlan = [];  // the handler of each coming move; none: the program, unmarked
    window.addEventListener('pointermove', (e) => {
      const which = window.benchPlan.shift();
      if (which === undefined) return;
      performance.mark('vevuvi-move ' + which);
      if (which === 'program') return;
      e.stopImmediatePropagation();
      window.benchBare[which]();
    }, true);
  });
  const box = await canvasBox(page);
  const pause = (ms) => new Promise((done) => setTimeout(done, ms));
  await browser.startTracing(page, {categories: ['benchmark', 'input', 'toplevel', 'blink.user_timing']});
  for (let r = 0; r < kTraceRounds; r++) {
    await pressOnObject(page, box);
    await page.evaluate((plan) => { window.benchPlan = plan; },
                        Array.from({length: kTraceMoves}, (_, i) => kinds[i % kinds.length]));
    for (let i = 0; i < kTraceMoves; i++) {
      await page.mouse.move(box.x + moveX(i), box.y + kPressAt[1]);
      await pause(spacing);
    }
    await page.waitForFunction(() => window.benchPlan.length === 0);
    await releaseAtStart(page, box, lastProgramX(kTraceMoves, kinds.length));
    await pause(100);
  }
  const trace = JSON.parse(await browser.stopTracing());
  if (process.env.VEVUVI_BENCH_KEEP_TRACE) fs.writeFileSync(process.env.VEVUVI_BENCH_KEEP_TRACE, JSON.stringify(trace));
  await context.close();
  return traceFigures(trace.traceEvents, kinds, spacing);
}

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p * sorted.length) / 100))];
};
function traceFigures(events, kinds, spacing) {
  const marks = events.filter((e) => /^vevuvi-move /.test(e.name) && e.cat === 'blink.user_timing')
      .map((e) => ({kind: e.name.slice('vevuvi-move '.length), ts: e.ts, pid: e.pid}))
      .sort((a, b) => a.ts - b.ts);
  if (marks.length === 0) throw new Error('the trace holds no marked moves');
  const pid = marks[0].pid;
  const ofPage = events.filter((e) => e.pid === pid).sort((a, b) => a.ts - b.ts);
  const mainThread = ofPage.find((e) => e.ph === 'M' && e.name === 'thread_name' && e.args.name === 'CrRendererMain').tid;
  // The inputs: each drag move's EventLatency, begin to end, paired by id.
  const started = new Map(), inputs = [];
  for (const e of ofPage) {
    if (e.name !== 'EventLatency') continue;
    const id = e.id2?.local ?? e.id;
    if (e.ph === 'b') {
      started.set(id, e.args?.event_latency?.event_type === 'MOUSE_DRAGGED' ? e.ts : null);
    } else if (e.ph === 'e' && started.has(id)) {
      if (started.get(id) !== null) inputs.push({begin: started.get(id), end: e.ts});
      started.delete(id);
    }
  }
  // The compositor's frames, begin to presentation, in the order they began.
  const begun = [], frames = [];
  for (const e of ofPage) {
    if (e.name !== 'PipelineReporter') continue;
    if (e.ph === 'b') begun.push({begin: e.ts, presented: e.args?.frame_reporter?.state === 'STATE_PRESENTED_ALL'});
    else if (e.ph === 'e' && begun.length > 0) frames.push({...begun.shift(), end: e.ts});
  }
  const tasks = ofPage.filter((e) => e.tid === mainThread && e.ph === 'X' && e.name === 'ThreadControllerImpl::RunTask');
  // A move's input is the EventLatency whose span holds its mark (the
  // dispatch); its frame, the presented one that holds the mark or the
  // first presented after it.
  let k = 0, f = 0;
  const moves = [];
  for (const mark of marks) {
    while (k < inputs.length && inputs[k].end < mark.ts) k++;
    while (f < frames.length && frames[f].end < mark.ts) f++;
    const input = inputs[k] && inputs[k].begin <= mark.ts ? inputs[k] : null;
    let g = f;
    while (g < frames.length && !(frames[g].presented && frames[g].end >= mark.ts)) g++;
    const shown = frames[g];
    moves.push({kind: mark.kind, input: input && shown ? {begin: input.begin, end: shown.end} : null});
  }
  // The main thread's time from each move's input to the next move's (or one
  // spacing on, for a round's last move), nested tasks counted once.
  let t = 0;
  moves.forEach((move, i) => {
    if (!move.input) return;
    const from = move.input.begin;
    const next = moves[i + 1]?.input?.begin;
    const to = next !== undefined && next - from < 4 * spacing * 1000 ? next : from + spacing * 1000;
    while (t < tasks.length && tasks[t].ts < from) t++;
    let busy = 0, reached = from;
    for (let j = t; j < tasks.length && tasks[j].ts < to; j++) {
      const end = tasks[j].ts + tasks[j].dur;
      if (end > reached) busy += end - Math.max(tasks[j].ts, reached);
      reached = Math.max(reached, end);
    }
    move.main = busy;
  });
  const figures = {};
  for (const kind of kinds) {
    const taken = moves.filter((m) => m.kind === kind);
    const traced = taken.filter((m) => m.input);
    const ms = traced.map((m) => (m.input.end - m.input.begin) / 1000);
    figures[kind] = {moves: taken.length, traced: traced.length, median: median(ms), p90: percentile(ms, 90),
                     main: median(traced.map((m) => m.main))};
  }
  return figures;
}

// The trace's figures of one browser: each handler's input to presented
// frame, median and 90th percentile, and main-thread time per move.
function printTrace(name, f) {
  const row = (kind) => `${f[kind].median.toFixed(1)} (${f[kind].p90.toFixed(1)}) ms`;
  const ratio = (value) => (value('program') / value('clear')).toFixed(2);
  console.log(`${name}: input to presented, median (90th percentile): drag ${row('program')}, ` +
              `bare clear ${row('clear')}, bare one-pixel put ${row('pixel')}`);
  console.log(`  drag / bare clear: median ${ratio((k) => f[k].median)}, 90th percentile ${ratio((k) => f[k].p90)}`);
  const main = (kind) => `${(f[kind].main / 1000).toFixed(3)} ms`;
  console.log(`  main-thread time per move: drag ${main('program')}, bare clear ${main('clear')}, ` +
              `bare one-pixel put ${main('pixel')}; drag / bare clear ${ratio((k) => f[k].main)}`);
  const traced = Object.entries(f).map(([kind, v]) => `${kind} ${v.traced}/${v.moves}`).join(', ');
  console.log(`  moves traced to a presented frame: ${traced}`);
}

(async () => {
  const server = await serve();
  pageUrl = `http://127.0.0.1:${server.address().port}/${path.basename(pagePath)}`;
  const traceOnly = process.argv[4] === 'trace';
  if (!traceOnly) {
    // Frames as soon as they are due, not at a display's rate, so that the
    // frame after a move shows the move's own cost.
    const browser = await launchChromium(modulesDir, ['--disable-frame-rate-limit', '--disable-gpu-vsync']);
    const heaviest1 = await redrawCosts(browser, 1, kHeaviest);
    const divergent = await redrawCosts(browser, 1, kDivergentStartUp);
    const heaviest2 = await redrawCosts(browser, 2, kHeaviest);
    const move = await moveCosts(browser);
    await browser.close();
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
  }
  // The trace at the display's rate (60 frames a second), headless, then
  // with a window on the X display that run.sh started, if any.
  const headless = await launchChromium(modulesDir);
  printTrace('headless, a move every 60 ms', await traceCosts(headless, 60));
  await headless.close();
  if (process.env.VEVUVI_BENCH_DISPLAY) {
    const {chromium} = require(path.join(path.resolve(modulesDir), 'playwright-core'));
    const windowed = await chromium.launch({executablePath: findChromium(), headless: false, args: ['--disable-gpu'],
                                            env: {...process.env, DISPLAY: process.env.VEVUVI_BENCH_DISPLAY}});
    printTrace('a window in Xvfb, a move every 60 ms', await traceCosts(windowed, 60));
    await windowed.close();
  } else {
    console.log('no X display named in VEVUVI_BENCH_DISPLAY: no trace with a window');
  }
  server.close();
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
