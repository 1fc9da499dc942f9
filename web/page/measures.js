// The strip of measures below the canvas: after every picture the module
// hands it the window's own line, or says that it is hidden. Its text is
// what a screen reader reads there.
function attachMeasuresStrip(strip) {
  return {
    show(shown, line) {
      if (strip.textContent !== line) strip.textContent = line;
      if (strip.hidden === shown) strip.hidden = !shown;
    },
  };
}
