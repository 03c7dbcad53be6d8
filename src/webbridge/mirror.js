// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
//
// The page's side of the program's mirror. The toolkit draws every control into
// one canvas, which tells assistive technology nothing; the program describes
// its windows (names, roles and states, as a screen reader hears them on the
// desktop) and this script makes plain elements of them, transparent, each over
// the control it stands for. Screen readers, the keyboard and touch exploration
// use the elements; what the user does to them goes back to the program, which
// acts as for a click. Pointers pass through the elements to the canvas.
'use strict';

window.velkaroMirror = (() => {
  const layer = document.getElementById('mirror');
  // A live region, outside the layer so that it lasts while the layer is rebuilt.
  const announcement = document.getElementById('announcement');
  // The controls' descriptions, which each element names as its own.
  const descriptions = document.createElement('div');
  descriptions.hidden = true;
  const elements = new Map();
  const nodes = new Map();
  let actions = null;
  let focusFromProgram = false;

  const idOf = (element) => Number(element.closest('[data-id]').dataset.id);

  function place(element, node) {
    element.classList.add('control');
    element.style.left = `${node.x}px`;
    element.style.top = `${node.y}px`;
    element.style.width = `${node.width}px`;
    element.style.height = `${node.height}px`;
  }

  function identify(element, node) {
    element.dataset.id = node.id;
    if (node.description) {
      const description = create('span', { id: `description-${node.id}` });
      description.textContent = node.description;
      descriptions.append(description);
      element.setAttribute('aria-describedby', description.id);
    }
    elements.set(node.id, element);
    nodes.set(node.id, node);
    return element;
  }

  function create(tag, attributes = {}) {
    const element = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes))
      element.setAttribute(name, value);
    return element;
  }

  // An element of each kind; each places itself over its control, where it has one.
  const makers = {
    window: () => create('div'),
    dialog: (node) => create('div', { role: 'alertdialog', 'aria-modal': 'true', 'aria-label': node.name }),
    button: (node) => placed(create('button', { type: 'button' }), node, node.name),
    // One stop of Tab for the whole grid; the arrow keys move inside it.
    grid: () => create('div', { role: 'grid', 'aria-label': 'カード' }),
    row: () => create('div', { role: 'row' }),
    checkbox: (node) => placed(create('div', { role: 'checkbox', 'aria-label': node.name,
                                                'aria-checked': node.checked, tabindex: -1 }), node),
    textfield: (node) => {
      const field = create('input', { type: 'text', inputmode: 'numeric', autocomplete: 'off', spellcheck: 'false',
                                      'aria-label': node.name });
      field.value = node.value;
      return placed(field, node);
    },
    // Read where it stands; what a run ends with is announced by the program.
    status: (node) => placed(create('div'), node, node.value),
    text: (node) => placed(create('p'), node, node.name),
  };

  function placed(element, node, text) {
    if (text !== undefined)
      element.textContent = text;
    place(element, node);
    return element;
  }

  function make(node) {
    const element = makers[node.kind](node);
    if (node.kind === 'checkbox') {
      // A grid's cell holds the check box.
      const cell = create('div', { role: 'gridcell' });
      cell.append(identify(element, node));
      return cell;
    }
    for (const child of node.children)
      element.append(make(child));
    return node.id ? identify(element, node) : element;
  }

  function checkBoxes(from) {
    return [...from.closest('[role=grid]').querySelectorAll('[role=checkbox]')];
  }

  function rovingStop(checkBox) {
    for (const other of checkBoxes(checkBox))
      other.tabIndex = other === checkBox ? 0 : -1;
  }

  // The ARIA grid's keys: arrows by one card, Home and End to the row's ends
  // (with Ctrl, the grid's), Space to toggle.
  function moveInGrid(checkBox, key, ctrl) {
    const rows = [...checkBox.closest('[role=grid]').querySelectorAll('[role=row]')]
      .map((row) => [...row.querySelectorAll('[role=checkbox]')]);
    let row = rows.findIndex((cells) => cells.includes(checkBox));
    let column = rows[row].indexOf(checkBox);
    const last = rows[row].length - 1;
    switch (key) {
      case 'ArrowLeft': column = Math.max(0, column - 1); break;
      case 'ArrowRight': column = Math.min(last, column + 1); break;
      case 'ArrowUp': row = Math.max(0, row - 1); break;
      case 'ArrowDown': row = Math.min(rows.length - 1, row + 1); break;
      case 'Home': column = 0; if (ctrl) row = 0; break;
      case 'End': if (ctrl) row = rows.length - 1; column = rows[row].length - 1; break;
      default: return false;
    }
    const target = rows[row][Math.min(column, rows[row].length - 1)];
    rovingStop(target);
    target.focus();
    return true;
  }

  layer.addEventListener('click', (event) => {
    const control = event.target.closest('button, [role=checkbox]');
    if (control)
      actions.activate(idOf(control));
  });
  layer.addEventListener('keydown', (event) => {
    if (event.altKey || event.metaKey)
      return;
    // A letter or digit on a button may be the control's own key (a row's or
    // column's card); the page's own keys on it, Space and Enter, stay its own.
    const button = event.target.closest('button');
    if (button && !event.ctrlKey && /^[0-9a-z]$/i.test(event.key)) {
      if (actions.typeKey(idOf(button), event.key))
        event.preventDefault();
      return;
    }
    const checkBox = event.target.closest('[role=checkbox]');
    if (!checkBox)
      return;
    if (event.key === ' ')
      actions.activate(idOf(checkBox));
    else if (!moveInGrid(checkBox, event.key, event.ctrlKey))
      return;
    event.preventDefault();
  });
  // The text field's text and selection go to the box, whose caret and
  // selection are what a sighted user sees.
  function edited(event) {
    const field = event.target;
    if (field instanceof HTMLInputElement && document.activeElement === field)
      actions.edit(idOf(field), field.value, field.selectionStart, field.selectionEnd);
  }
  for (const type of ['input', 'select', 'keyup', 'pointerup'])
    layer.addEventListener(type, edited);
  // The toolkit takes the clipboard's events at the document, ahead of the
  // page's elements, and cancels a paste there where it reads the clipboard
  // itself (Chromium): the mirror's text field, which has the clipboard, keeps
  // its own, so that a paste arrives as typing does.
  for (const type of ['paste', 'copy', 'cut']) {
    window.addEventListener(type, (event) => {
      if (!layer.contains(event.target))
        return;
      event.stopPropagation();
      if (type === 'paste')
        pasteLineBreaks(event);
    }, true);
  }
  // A text field holds no line break: a browser drops a pasted one, or makes
  // it a space, where the window's box keeps it, and a count broken across
  // lines would be read otherwise than there. A tab stands in for each: the
  // count's conversion takes both as blanks at its ends and refuses both
  // inside, naming them alike.
  function pasteLineBreaks(event) {
    const field = event.target;
    const text = event.clipboardData?.getData('text/plain');
    if (!(field instanceof HTMLInputElement) || !text || !/[\r\n]/.test(text))
      return;
    event.preventDefault();
    field.setRangeText(text.replace(/[\r\n]/g, '\t'), field.selectionStart, field.selectionEnd, 'end');
    field.dispatchEvent(new Event('input', { bubbles: true }));
  }
  layer.addEventListener('focusin', (event) => {
    if (event.target.getAttribute('role') === 'checkbox')
      rovingStop(event.target);
    if (!focusFromProgram && event.target.dataset.id) {
      actions.focus(idOf(event.target));
      edited(event);
    }
  });

  // What a change of state, value or text does to an element of each kind that has one.
  const updaters = {
    checkbox: (element, node) => element.setAttribute('aria-checked', String(node.checked)),
    textfield: (element, node) => {
      if (element.value !== node.value)
        element.value = node.value;
      showSelection(element, node);
    },
    status: (element, node) => { element.textContent = node.value; },
  };

  // The program sends what mirror-elements.json describes, which the build puts
  // here; a page whose script reads other kinds or fields mirrors nothing.
  const description = @MIRROR_ELEMENTS@;
  const fieldsRead = ['kind', 'id', 'name', 'description', 'x', 'y', 'width', 'height', 'checked', 'value',
                      'selectionStart', 'selectionEnd', 'children'];
  function sameNames(described, known, what) {
    if (described.length !== known.length || !described.every((name) => known.includes(name)))
      throw new Error(`mirror: the script knows the ${what} ${known}, the program sends ${described}`);
  }
  sameNames(description.kinds, Object.keys(makers), 'kinds');
  sameNames(description.fields, fieldsRead, 'fields');
  if (!Object.keys(updaters).every((kind) => description.kinds.includes(kind)))
    throw new Error(`mirror: the script updates kinds the program does not send: ${Object.keys(updaters)}`);

  // The toolkit draws the window inside a shadow root of the screen's element,
  // where it also keeps a button that would build an accessible tree of its
  // own, and makes its canvases editable, for the clipboard, which lets them
  // take the focus: it focuses one whenever it activates the window, on every
  // click too, away from the element of the control that took the program's
  // focus. The screen's element is hidden from assistive technology; the
  // button goes, and the canvases, new ones too, are plain pictures (the
  // mirror's text field has the clipboard).
  function adoptScreen() {
    const shadow = document.querySelector('#window #qt-shadow-container')?.shadowRoot;
    if (!shadow)
      return;
    const style = document.createElement('style');
    style.textContent = '.qt-window-a11y-container { display: none !important; }';
    shadow.append(style);
    const plainPictures = () => {
      for (const canvas of shadow.querySelectorAll('canvas[contenteditable]'))
        canvas.removeAttribute('contenteditable');
    };
    plainPictures();
    new MutationObserver(plainPictures).observe(shadow, { childList: true, subtree: true });
  }

  function showSelection(field, node) {
    if (document.activeElement === field
        && (field.selectionStart !== node.selectionStart || field.selectionEnd !== node.selectionEnd))
      field.setSelectionRange(node.selectionStart, node.selectionEnd);
  }

  return {
    connect(programActions) {
      actions = programActions;
      adoptScreen();
    },
    build(windows) {
      const focused = document.activeElement && layer.contains(document.activeElement)
        ? Number(document.activeElement.dataset.id) : null;
      elements.clear();
      nodes.clear();
      descriptions.replaceChildren();
      const tops = windows.map(make);
      layer.replaceChildren(...tops, descriptions);
      // A message box is modal: what lies under it takes no action until it closes.
      const dialogOpen = windows.some((top) => top.kind === 'dialog');
      for (const top of tops)
        top.inert = dialogOpen && top.getAttribute('role') !== 'alertdialog';
      for (const grid of layer.querySelectorAll('[role=grid]')) {
        const first = grid.querySelector('[role=checkbox]');
        if (first)
          rovingStop(first);
      }
      if (focused !== null && elements.has(focused))
        this.focus(focused);
    },
    update(node) {
      const element = elements.get(node.id);
      if (!element)
        return;
      nodes.set(node.id, node);
      updaters[node.kind]?.(element, node);
    },
    focus(id) {
      const element = elements.get(id);
      if (!element || document.activeElement === element)
        return;
      if (element.getAttribute('role') === 'checkbox')
        rovingStop(element);
      focusFromProgram = true;
      try {
        element.focus({ preventScroll: true });
        if (element instanceof HTMLInputElement)
          showSelection(element, nodes.get(id));
      } finally {
        focusFromProgram = false;
      }
    },
    // A sentence said again is news too: a screen reader speaks a live region
    // only when its text changes.
    announce(text) {
      announcement.textContent = announcement.textContent === text ? `${text}\u00a0` : text;
    },
    // The program asks once until the flush it asked for.
    requestFlush() {
      requestAnimationFrame(() => actions.flush());
    },
  };
})();
