// The menu bar. Alt with the underlined letter opens a menu, and so does
// Alt+Shift with it (Firefox keeps some Alt letters for its own menu bar);
// F10 opens the first menu. In an open menu the underlined letter alone
// chooses an item, the arrow keys move, Enter chooses, Escape closes.
// `commands` maps each item's data-command to what it does; `takesKeys`
// says whether the page is taking keys at all (no modal dialog on top).
function attachMenus(menubar, commands, takesKeys) {
  const menus = [...menubar.querySelectorAll('.menu')].map((m) => ({
    title: m.querySelector('.menu-title'),
    list: m.querySelector('.menu-items'),
    items: [...m.querySelectorAll('.menu-items button')],
  }));
  let open = -1;
  function close() {
    if (open < 0) return;
    menus[open].list.hidden = true;
    menus[open].title.setAttribute('aria-expanded', 'false');
    open = -1;
  }
  function openMenu(index, focusFirst) {
    close();
    const menu = menus[index];
    menu.list.hidden = false;
    menu.title.setAttribute('aria-expanded', 'true');
    open = index;
    if (focusFirst) {
      const first = menu.items.find((b) => !b.disabled);
      (first || menu.title).focus();
    }
  }

  menus.forEach((menu, index) => {
    menu.title.addEventListener('click', (e) => {
      if (open === index) {
        close();
      } else {
        openMenu(index, e.detail === 0);  // from the keyboard: focus the first item
      }
    });
    menu.title.addEventListener('pointerenter', () => {
      if (open >= 0 && open !== index) openMenu(index, false);
    });
    menu.title.addEventListener('keydown', (e) => {
      if (e.key === 'ArrowDown') {
        e.preventDefault();
        openMenu(index, true);
      }
    });
    menu.items.forEach((item) => item.addEventListener('click', () => {
      if (item.disabled) return;
      commands[item.dataset.command]();
      // A command that took the focus away (a dialog, the help) leaves the
      // menu on the screen for one more frame: a screen reader reads a focus
      // that comes from an item already gone as nothing.
      if (menu.list.contains(document.activeElement)) {
        close();
      } else {
        requestAnimationFrame(() => setTimeout(() => {
          if (open === index) close();
        }));
      }
    }));
  });
  menubar.addEventListener('keydown', (e) => {
    if (open < 0) return;
    const menu = menus[open];
    const enabled = menu.items.filter((b) => !b.disabled);
    const current = enabled.indexOf(document.activeElement);
    if (e.key === 'Escape') {
      const title = menu.title;
      close();
      title.focus();
    } else if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
      const step = e.key === 'ArrowDown' ? 1 : enabled.length - 1;
      if (enabled.length) {
        enabled[(Math.max(current, e.key === 'ArrowDown' ? -1 : 0) + step) % enabled.length].focus();
      }
    } else if (e.key === 'ArrowLeft' || e.key === 'ArrowRight') {
      openMenu((open + (e.key === 'ArrowRight' ? 1 : menus.length - 1)) % menus.length, true);
    } else if (e.key.length === 1 && !e.altKey && !e.ctrlKey && !e.metaKey) {
      const item = enabled.find((b) => b.dataset.key === e.key.toLowerCase());
      if (item) item.click();
    } else {
      return;
    }
    e.preventDefault();
  });
  window.addEventListener('keydown', (e) => {
    if (!takesKeys() || e.ctrlKey || e.metaKey) return;
    let index = -1;
    if (e.key === 'F10' && !e.altKey && !e.shiftKey) {
      index = 0;
    } else if (e.altKey && e.code.startsWith('Key')) {
      const letter = e.code.slice(3).toLowerCase();  // the key, whatever Alt makes of it
      index = menus.findIndex((m) => m.title.dataset.key === letter);
    }
    if (index < 0) return;
    e.preventDefault();
    openMenu(index, true);
  }, true);
  document.addEventListener('pointerdown', (e) => {
    if (!e.target.closest('#menubar')) close();
  });

  return {close, isOpen: () => open >= 0};
}
