'use strict';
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

module.exports = {openPage};
