'use strict';
// What the page's browser tests share: a web server on 127.0.0.1 for the
// wasm build's directory, a host page that embeds the page as a Moodle page
// would, a fresh browser context on a page with its problems collected, and
// the start-up through the About dialog.
const assert = require('node:assert/strict');
const {spawn} = require('child_process');

const kWait = 10000;  // ms, for any one condition
// What a scene with no exercise tells a host of it, beside its text.
const kNoExercise = {imageHidden: false, prediction: null, distance: null, check: ''};

// Python's http.server on a free port; resolves to {server, port, url}.
function startServer(directory) {
  const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', directory],
                       {stdio: ['ignore', 'pipe', 'ignore']});
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('the web server did not start')), kWait);
    server.stdout.on('data', (d) => {
      const m = /port (\d+)/.exec(String(d));
      if (m) {
        clearTimeout(timer);
        resolve({server, port: m[1], url: `http://127.0.0.1:${m[1]}/`});
      }
    });
    server.on('exit', () => reject(new Error('the web server stopped')));
  });
}

// A page that embeds the scene at `src` in a frame with `frameAttributes`,
// and keeps every message it hears.
function hostPage(src, frameAttributes = '') {
  return `<!doctype html><meta charset="utf-8"><title>host</title><link rel="icon" href="data:,">
<iframe id="lesson" src="${src}" width="800" height="420" style="border:0" ${frameAttributes}></iframe>
<script>
window.heard = [];
addEventListener('message', (e) => { if (e.data && e.data.type) heard.push(e.data); });
window.ask = (message) => document.getElementById('lesson').contentWindow.postMessage(message, '*');
</script>`;
}

// A fresh browser context on the page at `url`, with every uncaught error
// and console error the page reports gathered in `problems`.
async function openPage(browser, url, viewport, options = {}) {
  const context = await browser.newContext({viewport, ...options});
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push('uncaught: ' + e.message));
  page.on('console', (m) => {
    // In a frame of another origin the browser leaves the About dialog's
    // button to the page, which focuses it itself as the dialog opens.
    if (m.type() === 'error' && !/^Blocked autofocusing .* cross-origin subframe/.test(m.text())) {
      problems.push('console: ' + m.text());
    }
  });
  await page.goto(url);
  return {context, page, problems};
}

// The About dialog first; its button closes it, then the first frame.
async function startUp(frame) {
  await frame.waitForFunction(() => document.getElementById('about').open, null, {timeout: kWait});
  assert.equal(await frame.evaluate(() => vevuviProbe.frames), 0, 'nothing drawn under the About dialog');
  await frame.click('#about-ok');
  await frame.waitForFunction(() => vevuviProbe.frames > 0, null, {timeout: kWait});
}

module.exports = {kWait, kNoExercise, startServer, hostPage, openPage, startUp};
