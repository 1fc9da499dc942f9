// The canvas: device pixels of the area below the menu bar, and the mouse, a
// finger or a pen on it. Any button drags; a finger or a pen drags as a
// button does, without the hover hint. An open menu has the pointer until it
// closes.
function attachCanvas(canvas, program, menus) {
  let deviceWidth = 0, deviceHeight = 0, ratio = 0;
  function fit(entry) {
    const r = window.devicePixelRatio || 1;
    const box = canvas.getBoundingClientRect();
    let w = Math.round(box.width * r), h = Math.round(box.height * r);
    // The browser's own count of device pixels, where it agrees with the
    // ratio (an emulated ratio can leave it at CSS pixels).
    const exact = entry && entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
    if (exact && Math.abs(exact.inlineSize - w) <= 1 && Math.abs(exact.blockSize - h) <= 1) {
      w = exact.inlineSize;
      h = exact.blockSize;
    }
    w = Math.max(1, w);
    h = Math.max(1, h);
    if (w === deviceWidth && h === deviceHeight && r === ratio) return;
    deviceWidth = w; deviceHeight = h; ratio = r;
    canvas.width = w;
    canvas.height = h;
    program._vv_resize(w, h, r);
    program._vv_draw();
  }
  function watchSize() {
    const observer = new ResizeObserver((entries) => fit(entries[entries.length - 1]));
    try {
      observer.observe(canvas, {box: 'device-pixel-content-box'});
    } catch (e) {
      observer.observe(canvas);
    }
    // A new ratio with the same device size (a window dragged to another screen).
    const watchRatio = () => {
      matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)')
          .addEventListener('change', () => { fit(null); watchRatio(); }, {once: true});
    };
    watchRatio();
  }

  let buttons = 0;
  const pointAt = (e) => {
    const box = canvas.getBoundingClientRect();
    return [e.clientX - box.left, e.clientY - box.top];
  };
  canvas.addEventListener('pointerdown', (e) => {
    if (!e.isPrimary) return;
    e.preventDefault();
    menus.close();
    canvas.setPointerCapture(e.pointerId);  // the drag goes on outside the canvas
    buttons = e.buttons;
    const [x, y] = pointAt(e);
    program._vv_press(x, y);
  });
  canvas.addEventListener('pointermove', (e) => {
    if (!e.isPrimary || (menus.isOpen() && !buttons)) return;
    const [x, y] = pointAt(e);
    if (e.pointerType !== 'mouse') {
      program._vv_move(x, y, 0);
      return;
    }
    // A second button pressed or released while one is held comes as a move.
    const gained = e.buttons & ~buttons, lost = buttons & ~e.buttons;
    buttons = e.buttons;
    if (lost) program._vv_release();
    if (gained) program._vv_press(x, y);
    if (!gained && !lost) program._vv_move(x, y, 1);
  });
  const release = (e) => {
    if (!e.isPrimary) return;
    buttons = 0;
    program._vv_release();
  };
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);
  // Capture taken away without a release (the page hidden, say) ends the drag too.
  canvas.addEventListener('lostpointercapture', (e) => { if (buttons) release(e); });
  canvas.addEventListener('pointerleave', (e) => {
    if (e.pointerType === 'mouse' && e.buttons === 0) program._vv_leave();
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());  // the right button drags too

  return {watchSize};
}
