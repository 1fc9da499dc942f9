// The About dialog, modal: the page behind takes no input. show() resolves
// as the dialog closes; whoever awaits it gives the focus on at once.
//
// Made for the screen reader as much as for the eye. A modal dialog hides
// the rest of the page from assistive technology at once, and a screen
// reader reads a focus that comes from an element already gone as nothing
// (and stays in browse mode, where the arrows are its own). So the dialog
// itself holds the focus, which is read with its title and text, its
// button showing the focus as the default button (Enter and Space are its,
// Tab reaches it); and the closed dialog stays in the page, unseen and out
// of reach, while the next focus is read as coming from it.
function makeAboutDialog(dialog, button) {
  // Long enough for a screen reader on a busy machine to read the next focus.
  const kLingerMs = 2000;
  let closed = null;  // resolves show()'s promise; null while the dialog is not up
  let lingering = 0;  // the timer that takes the closed dialog away
  const takeAway = () => {
    clearTimeout(lingering);
    lingering = 0;
    dialog.classList.remove('gone');
    button.tabIndex = 0;
    if (dialog.open) dialog.close();
  };
  const settle = () => {
    const resolve = closed;
    closed = null;
    resolve();
  };
  const close = () => {
    if (!closed) return;
    dialog.close();
    dialog.classList.add('gone');
    button.tabIndex = -1;
    dialog.show();
    lingering = setTimeout(takeAway, kLingerMs);
    settle();
  };
  button.addEventListener('click', close);
  dialog.addEventListener('cancel', (e) => {
    e.preventDefault();
    close();
  });
  // Escape before any other input closes it outright: a browser may not let
  // a page keep a dialog open then.
  dialog.addEventListener('close', () => {
    if (closed && !dialog.open) settle();
  });
  // A click on the dialog's labels or on the page behind it leaves the focus
  // on the button, as a desktop dialog keeps it.
  dialog.addEventListener('mousedown', (e) => {
    if (e.target !== button) e.preventDefault();
  });
  dialog.addEventListener('keydown', (e) => {
    // The button's access key, whatever the browser's accesskey modifier.
    if ((e.altKey && e.code === 'KeyA') || (e.target === dialog && (e.key === 'Enter' || e.key === ' '))) {
      e.preventDefault();
      close();
    }
  });
  return {
    show: () => new Promise((resolve) => {
      takeAway();
      closed = resolve;
      dialog.showModal();
      dialog.focus();
    }),
    isOpen: () => closed !== null,
  };
}
