'use strict';
// The web page's part of the scene chain: the window's copied text opened as
// the page's link, and set by a page that embeds the page, each drawn as the
// window drew it (the window's copied PNG). Exits 1 on any difference.
//   node share_chain.cjs PAGE.html NODE_MODULES_DIR TEXT WINDOW.png
const fs = require('fs');
const os = require('os');
const path = require('path');
const {pathToFileURL} = require('url');
const {launchChromium} = require('../web/chromium.cjs');

const [pagePath, modulesDir, text, windowPng] = process.argv.slice(2);
const pageUrl = pathToFileURL(path.resolve(pagePath)).href;
const png = 'data:image/png;base64,' + fs.readFileSync(windowPng).toString('base64');
const kWait = 10000;  // ms, for any one condition
let failures = 0;
function check(condition, what) {
  console.log((condition ? 'ok: ' : 'FAIL: ') + what);
  if (!condition) failures++;
}

async function startUp(frame) {
  await frame.waitForFunction(() => document.getElementById('about').open, null, {timeout: kWait});
  await frame.click('#about-ok');
  await frame.waitForFunction(() => vevuviProbe.frames > 0, null, {timeout: kWait});
}

// The page's canvas beside the window's picture, over the window's client
// area: the pixels that differ below the label rows (the two draw their
// labels with their own font rasterisers), those that differ by more than a
// pixel's shift, and the columns holding most object and image pixels in each.
const compareWithWindow = (frame) => frame.evaluate(async (png) => {
  const image = new Image();
  image.src = png;
  await image.decode();
  const w = image.width, h = image.height;
  const own = document.createElement('canvas');
  own.width = w;
  own.height = h;
  const ctx = own.getContext('2d');
  ctx.drawImage(image, 0, 0);
  const theirs = ctx.getImageData(0, 0, w, h).data;
  const ours = vevuviProbe.canvas.getContext('2d').getImageData(0, 0, w, h).data;
  const busiest = (d, rgb) => {
    const counts = new Array(w).fill(0);
    for (let i = 0; i < d.length; i += 4) {
      if (d[i] === rgb[0] && d[i + 1] === rgb[1] && d[i + 2] === rgb[2]) counts[(i / 4) % w]++;
    }
    return counts.indexOf(Math.max(...counts));
  };
  // A pixel of one picture whose colour the other has nowhere within one
  // pixel: more than the one-pixel steps of a sloped line, which the two
  // rasterisers may place on either side.
  const far = (a, b, x, y) => {
    const i = 4 * (y * w + x);
    for (let dy = -1; dy <= 1; dy++) {
      for (let dx = -1; dx <= 1; dx++) {
        const u = x + dx, v = y + dy;
        if (u < 0 || v < 0 || u >= w || v >= h) continue;
        const j = 4 * (v * w + u);
        if (a[i] === b[j] && a[i + 1] === b[j + 1] && a[i + 2] === b[j + 2]) return false;
      }
    }
    return true;
  };
  let differing = 0, misplaced = 0;
  for (let y = 80; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const i = 4 * (y * w + x);
      if (ours[i] === theirs[i] && ours[i + 1] === theirs[i + 1] && ours[i + 2] === theirs[i + 2]) continue;
      differing++;
      if (far(ours, theirs, x, y) || far(theirs, ours, x, y)) misplaced++;
    }
  }
  const blue = [0, 0, 128], red = [128, 0, 0];
  return {differing, misplaced, size: [w, h], object: [busiest(ours, blue), busiest(theirs, blue)],
          image: [busiest(ours, red), busiest(theirs, red)]};
}, png);

function checkSame(result, where) {
  check(result.object[0] === result.object[1], `${where}: the object in the window's column (${result.object})`);
  check(result.image[0] === result.image[1], `${where}: the image in the window's column (${result.image})`);
  check(result.misplaced === 0,
        `${where}: below the labels, every pixel the window's or one beside it ` +
        `(${result.differing} differ, ${result.misplaced} by more than a pixel)`);
}

(async () => {
  const browser = await launchChromium(modulesDir);
  const host = fs.mkdtempSync(path.join(os.tmpdir(), 'vevuvi-chain-'));
  try {
    const context = await browser.newContext({viewport: {width: 800, height: 480}});
    const page = await context.newPage();
    await page.goto(pageUrl + '#' + text);
    await startUp(page);
    check(new URL(page.url()).hash === '#' + text, `the link keeps the text (${new URL(page.url()).hash})`);
    checkSame(await compareWithWindow(page), 'the link');

    fs.writeFileSync(path.join(host, 'host.html'), `<!doctype html><meta charset="utf-8"><link rel="icon" href="data:,">
<iframe id="lesson" src="${pageUrl}" width="760" height="440"></iframe>
<script>
window.heard = [];
addEventListener('message', (e) => { if (e.data && e.data.type) heard.push(e.data); });
window.ask = (m) => document.getElementById('lesson').contentWindow.postMessage(m, '*');
</script>`);
    const embedding = await context.newPage();
    await embedding.goto(pathToFileURL(path.join(host, 'host.html')).href);
    const heard = (type, id) => embedding.waitForFunction(([type, id]) =>
      heard.find((m) => m.type === type && m.id === id), [type, id], {timeout: kWait}).then((h) => h.jsonValue());
    await embedding.waitForFunction(() => heard.some((m) => m.type === 'vevuvi-ready'), null, {timeout: kWait});
    await embedding.evaluate((text) => ask({type: 'vevuvi-set', id: 1, text}), text);
    check((await heard('vevuvi-scene', 1)).text === text, 'the embedded page takes the text as it is');
    const frame = await (await embedding.$('#lesson')).contentFrame();
    await startUp(frame);
    checkSame(await compareWithWindow(frame), 'the embedded page');
    await embedding.evaluate(() => ask({type: 'vevuvi-get', id: 2}));
    check((await heard('vevuvi-scene', 2)).text === text, 'and answers with the same text');
    await context.close();
  } finally {
    await browser.close();
    fs.rmSync(host, {recursive: true, force: true});
  }
  process.exit(failures === 0 ? 0 : 1);
})().catch((e) => {
  console.log('FAIL: ' + e.message);
  process.exit(1);
});
