// The help text beside the scene, which stays usable; its text takes the
// focus so that it scrolls with the keyboard, and Escape closes it.
function makeHelpPanel(panel, text, closeButton) {
  text.tabIndex = 0;
  closeButton.addEventListener('click', () => panel.close());
  panel.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') panel.close();
  });
  return {
    show() {
      if (!panel.open) panel.show();
      text.focus();
    },
    close: () => panel.close(),
  };
}
