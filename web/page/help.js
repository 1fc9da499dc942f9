// The help text beside the scene, which stays usable and, where the page is
// wide enough, in sight beside it; its text takes the focus so that it
// scrolls with the keyboard, and Escape closes it.
function makeHelpPanel(panel, text, closeButton) {
  text.tabIndex = 0;
  closeButton.addEventListener('click', () => panel.close());
  // Escape closes it wherever the keyboard is, unless a menu or a modal
  // dialog takes that Escape for itself.
  document.addEventListener('keydown', (e) => {
    if (e.key === 'Escape' && panel.open && !e.defaultPrevented && !document.querySelector('dialog:modal')) {
      panel.close();
    }
  });
  return {
    show() {
      if (!panel.open) panel.show();
      text.focus();
    },
    close: () => panel.close(),
  };
}
