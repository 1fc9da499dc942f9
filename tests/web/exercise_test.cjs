'use strict';
// The exercise in the page, in the system's chromium (headless, through
// playwright-core): "Amaga la imatge" from the menu, the prediction by a
// click and by the keys, the check once the image is shown, a fixed lens,
// and a host page that sets an exercise, reads the student's prediction and
// shows the image. Every wait is on a condition with a deadline.
//   VEVUVI_WEB_PAGE=vevuvi_test.html VEVUVI_NODE_MODULES=node_modules node --test exercise_test.cjs
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const {pathToFileURL} = require('url');
const {launchChromium} = require('./chromium.cjs');
const {countColour} = require('./canvas_pixels.cjs');
const {kWait, startServer, hostPage, openPage, startUp} = require('./page_session.cjs');

const pagePath = path.resolve(process.env.VEVUVI_WEB_PAGE);
const pageName = path.basename(pagePath);
const fileUrl = pathToFileURL(pagePath).href;
const hostName = '.exercise-test-host.html';
const kViewport = {width: 900, height: 500};
const Colours = {red: [128, 0, 0], green: [0, 128, 0], blue: [0, 0, 128], purple: [128, 0, 128]};

let browser, server, served;
before(async () => {
  browser = await launchChromium(process.env.VEVUVI_NODE_MODULES);
  let port;
  ({server, port, url: served} = await startServer(path.dirname(pagePath)));
  fs.writeFileSync(path.join(path.dirname(pagePath), hostName), hostPage(`http://localhost:${port}/${pageName}`));
});
after(async () => {
  await browser.close();
  server.kill();
  fs.rmSync(path.join(path.dirname(pagePath), hostName), {force: true});
});

const open = (url) => openPage(browser, url, kViewport);
const hash = (frame) => frame.evaluate(() => location.hash.slice(1));
const waitForHash = (frame, part) =>
  frame.waitForFunction((p) => location.hash.includes(p), part, {timeout: kWait});
const summary = (frame) => frame.evaluate(() => document.getElementById('scene-summary').textContent);
const checked = (frame) =>
  frame.evaluate(() => document.querySelector('[data-command="hideImage"]').getAttribute('aria-checked') === 'true');
async function click(page, frame, x, y) {
  const box = await (await frame.$('#scene')).boundingBox();
  const frames = await frame.evaluate(() => vevuviProbe.frames);
  await page.mouse.click(box.x + x, box.y + y);
  await frame.waitForFunction((f) => vevuviProbe.frames > f, frames, {timeout: kWait});
}
// "Amaga la imatge" from the keyboard: Alt+O, then I.
async function toggleImage(page, frame) {
  const frames = await frame.evaluate(() => vevuviProbe.frames);
  await page.keyboard.press('Alt+o');
  await frame.waitForFunction(() => !document.querySelector('[data-command="hideImage"]').closest('.menu-items').hidden,
                              null, {timeout: kWait});
  await page.keyboard.press('i');
  await frame.waitForFunction((f) => vevuviProbe.frames > f, frames, {timeout: kWait});
}

test('hidden, the image and its rays leave no pixel; a click and the keys place the prediction; shown, the distance',
     async () => {
  const {context, page, problems} = await open(fileUrl);
  try {
    await startUp(page);
    assert.equal(await checked(page), false, 'off at start');
    assert.equal(await countColour(page, Colours.purple), 0, 'no mark without an exercise');
    assert.ok(await countColour(page, Colours.red) > 0);

    await toggleImage(page, page);
    assert.equal(await checked(page), true);
    assert.equal(await countColour(page, Colours.red), 0, "no pixel of the image's colour");
    assert.equal(await countColour(page, Colours.green), 0, 'no ray');
    assert.ok(await countColour(page, Colours.blue) > 0, 'the object stays');
    await waitForHash(page, 'sense-imatge');

    await click(page, page, 450, 250);
    await waitForHash(page, 'prediccio-x=450&prediccio-y=250');
    assert.ok(await countColour(page, Colours.purple) > 0, 'the mark is drawn');
    // Tab through the five things to the mark, then the arrows.
    await page.keyboard.press('Tab');
    for (let i = 0; i < 5; i++) await page.keyboard.press('Tab');
    // The mark is a control of its own, which a screen reader reads with its place.
    const focused = () => page.evaluate(() => {
      const control = document.activeElement;
      return {name: control.getAttribute('aria-label'), words: control.getAttribute('aria-valuetext'),
              shown: !control.hidden, inScene: document.getElementById('scene-keys').contains(control)};
    });
    assert.deepEqual(await focused(), {name: 'Predicció', words: 'a x 450, y 250', shown: true, inScene: true});
    await page.keyboard.press('Shift+ArrowRight');
    await page.keyboard.press('Shift+ArrowRight');
    await waitForHash(page, 'prediccio-x=470&prediccio-y=250');
    await page.waitForFunction(() => document.activeElement.getAttribute('aria-valuetext') === 'a x 470, y 250', null,
                               {timeout: kWait});

    await toggleImage(page, page);
    // Shown, the mark is no control: the keyboard is back on a thing of the scene.
    await page.waitForFunction(() => {
      const controls = [...document.querySelectorAll('#scene-keys input')];
      return controls[5].hidden && controls.slice(0, 5).includes(document.activeElement);
    }, null, {timeout: kWait});
    assert.ok(await countColour(page, Colours.red) > 0, 'the image is back');
    assert.ok(await countColour(page, Colours.purple) > 0, 'the mark is kept');
    await page.waitForFunction(() => document.getElementById('scene-summary').textContent
      .includes('La predicció és a 39 píxels de la punta de la imatge'), null, {timeout: kWait});
    assert.equal(await hash(page), 'prediccio-x=470&prediccio-y=250');
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

// What the news region tells while the student predicts: nothing of the
// image, though the object crosses the focus; once shown, the image and why.
test('hidden, a move that changes the image tells nothing of it; shown, it is told', async () => {
  const {context, page, problems} = await open(fileUrl);
  try {
    await startUp(page);
    await toggleImage(page, page);
    const news = () => page.evaluate(() => document.getElementById('scene-news').textContent);
    await page.waitForFunction(() => document.getElementById('scene-news').textContent === 'La imatge és amagada.',
                               null, {timeout: kWait});
    const told = [];
    await page.evaluate(() => {
      window.toldNews = [];
      new MutationObserver(() => window.toldNews.push(document.getElementById('scene-news').textContent))
          .observe(document.getElementById('scene-news'), {childList: true, characterData: true, subtree: true});
    });
    await page.focus('#scene-keys input');  // the object
    for (let i = 0; i < 10; i++) await page.keyboard.press('Shift+ArrowRight');  // to the focus: no image
    await page.waitForFunction(() => vevuviProbe.scene().ObjectX === 200, null, {timeout: kWait});
    await page.waitForFunction(() => document.getElementById('scene-summary').textContent.includes('Objecte a 100'),
                               null, {timeout: kWait});
    told.push(...await page.evaluate(() => window.toldNews));
    assert.deepEqual(told.filter((t) => /imatge/i.test(t) && t !== 'La imatge és amagada.'), [],
                     'nothing of the image is told while it is hidden');
    await toggleImage(page, page);
    await page.waitForFunction(() => document.getElementById('scene-news').textContent.startsWith('No hi ha imatge'),
                               null, {timeout: kWait});
    assert.match(await news(), /^No hi ha imatge: l'objecte és al focus/);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('a link sets the exercise; a fixed lens ignores a drag and Tab passes it', async () => {
  const {context, page, problems} = await open(fileUrl + '#sense-imatge&fixa=lent');
  try {
    await startUp(page);
    assert.equal(await checked(page), true, 'the menu shows what the link set');
    assert.equal(await countColour(page, Colours.red), 0);
    const box = await (await page.$('#scene')).boundingBox();
    await page.mouse.move(box.x + 300, box.y + 60);
    await page.mouse.down();
    await page.mouse.move(box.x + 350, box.y + 60);
    await page.mouse.up();
    assert.equal((await page.evaluate(() => vevuviProbe.scene())).LensX, 300, 'the fixed lens stays');
    // The press on the fixed lens was a press on nothing: the prediction.
    await waitForHash(page, 'prediccio-x=350&prediccio-y=60');
    await page.keyboard.press('Tab');  // the mark on the object
    await page.keyboard.press('Tab');  // the height
    await page.keyboard.press('Tab');  // the focus, past the lens
    await page.keyboard.press('ArrowRight');
    await waitForHash(page, 'focal=101');
    assert.equal((await page.evaluate(() => vevuviProbe.scene())).LensX, 300);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test("Copia l'enllaç hands in the prediction", async () => {
  const {context, page, problems} = await open(served + pageName + '#sense-imatge');
  try {
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    await startUp(page);
    await click(page, page, 480, 230);
    await page.click('#copy-link');
    await page.waitForFunction(() => document.getElementById('share-status').textContent.startsWith('Enllaç copiat'),
                               null, {timeout: kWait});
    assert.match(await page.evaluate(() => navigator.clipboard.readText()),
                 /#sense-imatge&prediccio-x=480&prediccio-y=230$/);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test('a host sets an exercise, reads the prediction, shows the image and hears the distance; a bad exercise is refused',
     async () => {
  const {context, page, problems} = await open(served + hostName);
  try {
    const frame = await (await page.waitForSelector('#lesson')).contentFrame();
    const heard = (predicate) => page.waitForFunction(predicate, null, {timeout: kWait}).then((h) => h.jsonValue());
    await heard(() => window.heard.find((m) => m.type === 'vevuvi-ready'));
    await page.evaluate(() => ask({type: 'vevuvi-set', id: 1, text: 'sense-imatge&fixa=lent,focus'}));
    const {measures: hiddenMeasures, ...set} = await heard(() => window.heard.find((m) => m.id === 1));
    assert.deepEqual(set, {id: 1, type: 'vevuvi-scene', text: 'sense-imatge&fixa=lent,focus', imageHidden: true,
                           prediction: null, distance: null, check: ''});
    // The host's numbers give the student's data, and nothing of the image.
    const {u, f, v, A, yPrime, noImage} = hiddenMeasures;
    assert.deepEqual({u, f, v, A, yPrime, noImage}, {u: 200, f: 100, v: null, A: null, yPrime: null, noImage: null});
    await startUp(frame);

    // The student marks a point: the host hears it, with no distance yet.
    await page.evaluate(() => { window.heard.length = 0; });
    await click(page, frame, 488, 225);
    const marked = await heard(() => window.heard.find((m) => m.type === 'vevuvi-change' && m.prediction));
    assert.deepEqual(marked.prediction, {x: 488, y: 225});
    assert.equal(marked.distance, null, 'nothing of the image is told while it is hidden');
    assert.equal(marked.check, '');
    assert.equal(marked.measures.v, null);

    // A text that cannot be read changes nothing.
    for (const [id, text, field] of [[2, 'sense-imatge&prediccio-x=5', 'prediccio-x'], [3, 'fixa=lents', 'fixa'],
                                     [4, 'fixa=lent&fixa=focus', 'fixa'], [5, 'prediccio-x=-3&prediccio-y=4', 'prediccio-x']]) {
      await page.evaluate(([id, text]) => ask({type: 'vevuvi-set', id, text}), [id, text]);
      const error = await page.waitForFunction((id) => window.heard.find((m) => m.id === id), id, {timeout: kWait})
        .then((h) => h.jsonValue());
      assert.equal(error.type, 'vevuvi-error', text);
      assert.equal(error.field, field, text);
    }
    await page.evaluate(() => ask({type: 'vevuvi-get', id: 'g'}));
    const now = await heard(() => window.heard.find((m) => m.id === 'g'));
    assert.equal(now.text, 'sense-imatge&prediccio-x=488&prediccio-y=225&fixa=lent,focus', 'refused texts changed nothing');

    // The teacher shows the image: the same scene without sense-imatge.
    await page.evaluate((text) => ask({type: 'vevuvi-set', id: 6, text: text.replace(/^sense-imatge&/, '')}), now.text);
    const shown = await heard(() => window.heard.find((m) => m.id === 6));
    assert.equal(shown.imageHidden, false);
    assert.equal(shown.distance, 12);
    assert.equal(shown.check, 'La predicció és a 12 píxels de la punta de la imatge');
    assert.equal(shown.measures.v, 200, "the image's numbers come back with it");
    assert.ok(await countColour(frame, Colours.red) > 0, 'the image is drawn');
    assert.equal(await checked(frame), false, "the menu's check mark follows");
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});
