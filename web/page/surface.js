// The drawing surface's side in the page, which the module calls: the module
// draws the picture in its own memory; this puts it on the canvas, and gives
// the module the window font's metrics and the labels' coverage masks.
function makeCanvasSurface(canvas) {
  const ctx = canvas.getContext('2d', {alpha: false});
  const text = document.createElement('canvas').getContext('2d', {willReadFrequently: true});
  let families = 'sans-serif';
  let font = '';
  let image = null;  // the module's picture as an ImageData over its memory
  return {
    fontAscent: 0,  // device pixels
    fontHeight: 0,  // device pixels
    // The window font, for the page's own texts (page.css reads it) and the labels.
    useWindowFont(pixels, familyList) {
      families = familyList;
      const root = document.documentElement.style;
      root.setProperty('--window-font-size', pixels + 'px');
      root.setProperty('--window-font-families', familyList);
    },
    // The window font at `pixels` device pixels, bold, with whole-pixel
    // ascent and height.
    setFont(pixels) {
      font = 'bold ' + pixels + 'px ' + families;
      text.font = font;
      const m = text.measureText('ÉQgjy');
      this.fontAscent = Math.round(m.fontBoundingBoxAscent);
      this.fontHeight = this.fontAscent + Math.round(m.fontBoundingBoxDescent);
    },
    // The advance, or the ink's right edge where the last glyph reaches past
    // it, so that a text fitted inside the canvas by its cell is drawn whole.
    textAdvance(label) {
      const m = text.measureText(label);
      return Math.max(m.width, Math.ceil(m.actualBoundingBoxRight));
    },
    // The coverage of `label` drawn at (x, baseline) on a width x height
    // mask, one byte a pixel, into the module's memory at `out`.
    textMask(label, heap, out, width, height, x, baseline) {
      if (text.canvas.width < width || text.canvas.height < height) {
        text.canvas.width = Math.max(text.canvas.width, width);  // resets the context
        text.canvas.height = Math.max(text.canvas.height, height);
      }
      text.font = font;
      text.clearRect(0, 0, width, height);
      text.fillStyle = '#000';
      text.fillText(label, x, baseline);
      const d = text.getImageData(0, 0, width, height).data;
      for (let i = 0; i < width * height; i++) heap[out + i] = d[4 * i + 3];
    },
    // Puts the regions of the module's picture that changed (x, y, width,
    // height in turns) on the canvas.
    present(heap, pixels, width, height, regions) {
      if (!image || image.width !== width || image.height !== height || image.data.buffer !== heap.buffer ||
          image.data.byteOffset !== pixels) {
        image = new ImageData(new Uint8ClampedArray(heap.buffer, pixels, width * height * 4), width, height);
      }
      for (let i = 0; i < regions.length; i += 4) {
        ctx.putImageData(image, 0, 0, regions[i], regions[i + 1], regions[i + 2], regions[i + 3]);
      }
    },
    setCursor(css) { canvas.style.cursor = css; },
  };
}
