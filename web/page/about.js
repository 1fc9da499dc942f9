// The About dialog, modal: the page behind takes no input. show() resolves
// when the dialog closes.
function makeAboutDialog(dialog, button) {
  button.addEventListener('click', () => dialog.close());
  // A click on the dialog's labels or on the page behind it leaves the focus
  // on the button, as a desktop dialog keeps it.
  dialog.addEventListener('mousedown', (e) => {
    if (e.target !== button) e.preventDefault();
  });
  dialog.addEventListener('keydown', (e) => {
    // The button's access key, whatever the browser's accesskey modifier.
    if (e.altKey && e.code === 'KeyA') {
      e.preventDefault();
      dialog.close();
    }
  });
  return {
    show: () => new Promise((resolve) => {
      dialog.addEventListener('close', () => resolve(), {once: true});
      dialog.showModal();
      button.focus();
    }),
    isOpen: () => dialog.open,
  };
}
