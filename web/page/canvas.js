// The canvas: device pixels of the area below the menu bar, and the mouse, a
// finger or a pen on it. Any button drags; a finger or a pen drags as a
// button does, without the hover hint. An open menu has the pointer until it
// closes. The strip of measures, when shown, takes its room at the bottom.
function attachCanvas(canvas, menubar, shareBar, program, menus, strip) {
  // A canvas no bigger than the screen can show: the picture lives in the
  // module's memory, which can grow but never shrink.
  const deviceLimit = (r, side) => (side > 0 ? Math.ceil(side * r) : Infinity);
  // The layout places boxes on a grid of 1/64 CSS pixel. A length of
  // `device` device pixels rounded to whole device pixels that are also on
  // that grid, upward (step 1) or downward (step -1), in CSS pixels; or, at a
  // ratio where none is near, to whole device pixels alone.
  function wholeDevicePixels(device, r, step) {
    const first = step > 0 ? Math.ceil(device - 1 / 64) : Math.floor(device + 1 / 64);
    for (let pixels = first; Math.abs(pixels - first) < 64 && pixels >= 0; pixels += step) {
      const grid = Math.round((pixels * 64) / r);
      if (Math.abs((grid * r) / 64 - pixels) < 1 / 4096) return grid / 64;
    }
    return first / r;
  }
  // The canvas from a whole device pixel row below the menu bar and the
  // share bar beside it (which a long status makes taller), the menu bar
  // grown down to it, as wide and as high as the page leaves it room, in
  // whole device pixels, or as the limit allows.
  function place(r) {
    forgetBox();
    menubar.style.height = '';
    const bottom = Math.max(menubar.getBoundingClientRect().bottom, shareBar.getBoundingClientRect().bottom);
    const top = wholeDevicePixels(bottom * r, r, 1);
    menubar.style.height = top + 'px';
    const page = canvas.parentElement.getBoundingClientRect();
    const below = strip.hidden ? 0 : strip.getBoundingClientRect().height;
    const width = Math.min(page.width * r, deviceLimit(r, screen.width));
    const height = Math.min(Math.max(page.height - top - below, 0) * r, deviceLimit(r, screen.height));
    canvas.style.top = top + 'px';
    canvas.style.width = wholeDevicePixels(width, r, -1) + 'px';
    canvas.style.height = wholeDevicePixels(height, r, -1) + 'px';
  }
  // The projector view: the scene at the largest whole number of times its
  // size that the canvas holds, drawn by the module at that many times the
  // device pixel ratio, so that every line stays on whole device pixels.
  let projector = false, scale = 1;
  const projectorScale = (box) => (!projector || !program.clientArea ? 1
    : Math.max(1, Math.floor(Math.min(box.width / program.clientArea.width, box.height / program.clientArea.height))));
  let deviceWidth = 0, deviceHeight = 0, ratio = 0;
  function fit(entry) {
    forgetBox();
    const r = window.devicePixelRatio || 1;
    if (r !== ratio || !entry) place(r);
    const box = canvas.getBoundingClientRect();
    const k = projectorScale(box);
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
    if (w === deviceWidth && h === deviceHeight && r === ratio && k === scale) return;
    deviceWidth = w; deviceHeight = h; ratio = r; scale = k;
    canvas.width = w;
    canvas.height = h;
    program._vv_resize(w, h, r * k);
    program._vv_draw();
  }
  function watchSize() {
    // The page's size decides the canvas's; the canvas's device pixels, what
    // the module draws.
    const pageChanged = new ResizeObserver(() => place(window.devicePixelRatio || 1));
    pageChanged.observe(canvas.parentElement);
    pageChanged.observe(shareBar);
    pageChanged.observe(strip);  // shown, hidden or wrapped anew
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
  // The canvas's place, read at a press and kept while a button is held: a
  // read after the frame's own changes of the page would lay it out again
  // on every move. Anything that moves the canvas forgets it.
  let heldBox = null;
  const forgetBox = () => { heldBox = null; };
  const pointAt = (e) => {
    const box = (buttons && heldBox) || canvas.getBoundingClientRect();
    heldBox = buttons ? box : null;
    return [(e.clientX - box.left) / scale, (e.clientY - box.top) / scale];
  };
  window.addEventListener('scroll', forgetBox, {capture: true, passive: true});
  window.addEventListener('resize', forgetBox);
  canvas.addEventListener('pointerdown', (e) => {
    if (!e.isPrimary) return;
    e.preventDefault();
    menus.close();
    canvas.setPointerCapture(e.pointerId);  // the drag goes on outside the canvas
    buttons = e.buttons;
    forgetBox();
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
    forgetBox();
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

  return {
    watchSize,
    showProjector(on) {
      projector = on;
      if (ratio) fit(null);
    },
  };
}
