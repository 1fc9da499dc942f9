// The scene's picture for a worksheet, as the desktop window's Ctrl+C gives
// it: a PNG of the canvas's device pixels, without the hover hint or the
// keyboard's mark, with the scene's text beside it on the clipboard; or the
// same PNG saved as a file. Each says in the status line what it did.
function attachPicture(canvas, program, channel, say) {
  // The picture, taken off the canvas between two drawings of the scene.
  function picture() {
    program._vv_draw_picture();
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    copy.getContext('2d').drawImage(canvas, 0, 0);
    program._vv_draw();
    return new Promise((resolve, reject) =>
      copy.toBlob((png) => (png ? resolve(png) : reject(new Error('no PNG'))), 'image/png'));
  }
  // vevuvi-focal_80_trama.png: the scene in the name, in letters any file system takes.
  const fileName = (text) => 'vevuvi' + (text ? '-' + text.replace(/[^a-z0-9.-]+/gi, '_').slice(0, 80) : '') + '.png';

  // Both at once, where the browser lets this page write images (a frame
  // needs allow="clipboard-write"); the promise is handed over at once, so
  // that the key's or the click's permission holds.
  async function copy() {
    const text = channel.current().text;
    try {
      const item = new ClipboardItem({'image/png': picture(), 'text/plain': new Blob([text], {type: 'text/plain'})});
      await navigator.clipboard.write([item]);
      say("Imatge i text de l'escena copiats al porta-retalls.", text);
    } catch (e) {
      say("El navegador no deixa copiar la imatge aquí; deseu-la amb «Desa la imatge».", text);
    }
  }
  async function save() {
    const text = channel.current().text;
    const link = document.createElement('a');
    link.download = fileName(text);
    link.href = URL.createObjectURL(await picture());
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);  // once the browser has the file
    // The browser saves it, or refuses where a frame may not download: the
    // page cannot tell which.
    say('Imatge lliurada al navegador per desar-la com a ' + link.download + '.', text);
  }
  return {copy, save};
}
