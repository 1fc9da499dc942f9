'use strict';
// Readers of the page's canvas, run in the page or a frame of it (a
// playwright Page or Frame) through the test build's probe; coordinates are
// CSS pixels.

// The colour at (x, y), as [r, g, b].
const colourAt = (frame, x, y) => frame.evaluate(([x, y]) => {
  const r = window.devicePixelRatio;
  const d = vevuviProbe.canvas.getContext('2d').getImageData(Math.floor(x * r), Math.floor(y * r), 1, 1).data;
  return [d[0], d[1], d[2]];
}, [x, y]);

// The CSS x of the canvas column holding the most pixels of `rgb` (the
// image arrow's shaft for the image colour), and how many it holds.
const busiestColumn = (frame, rgb) => frame.evaluate((rgb) => {
  const c = vevuviProbe.canvas;
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  const counts = new Array(c.width).fill(0);
  for (let i = 0; i < d.length; i += 4) {
    if (d[i] === rgb[0] && d[i + 1] === rgb[1] && d[i + 2] === rgb[2]) counts[(i / 4) % c.width]++;
  }
  let best = 0;
  for (let x = 1; x < c.width; x++) if (counts[x] > counts[best]) best = x;
  return {x: best / window.devicePixelRatio, count: counts[best]};
}, rgb);

// How many pixels of the canvas are `rgb`.
const countColour = (frame, rgb) => frame.evaluate((rgb) => {
  const c = vevuviProbe.canvas;
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let n = 0;
  for (let i = 0; i < d.length; i += 4) n += d[i] === rgb[0] && d[i + 1] === rgb[1] && d[i + 2] === rgb[2];
  return n;
}, rgb);

module.exports = {colourAt, busiestColumn, countColour};
