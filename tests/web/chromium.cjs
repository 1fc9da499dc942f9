'use strict';
// The system's chromium, driven by playwright-core (which downloads none):
// the browser named by VEVUVI_CHROMIUM, or the first chromium on PATH.
const fs = require('fs');
const path = require('path');

function findChromium() {
  if (process.env.VEVUVI_CHROMIUM) return process.env.VEVUVI_CHROMIUM;
  const names = ['chromium', 'chromium-browser', 'google-chrome', 'google-chrome-stable'];
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch (e) { /* not here */ }
    }
  }
  throw new Error('no chromium on PATH: install it, or name it in VEVUVI_CHROMIUM');
}

// Playwright passes --no-sandbox itself where the sandbox cannot run.
function launchChromium(modulesDir, args = []) {
  const {chromium} = require(path.join(path.resolve(modulesDir), 'playwright-core'));
  return chromium.launch({executablePath: findChromium(), args: ['--disable-gpu', ...args]});
}

module.exports = {findChromium, launchChromium};
