// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
//
// Input. Where the window is free, a click or key is taken at once. Where it
// is busy (the core still arriving, a run going on, or earlier input not yet
// taken), the input waits, and is taken once the window is free, in the order
// it came, each after the one before it has ended, a whole run included: as
// on the desktop, whose system holds input while a run paints. Waiting input
// does nothing meanwhile, not even what the browser would have done with it
// (move the focus, type into the count box); that is done here when it is taken.
//
// An input is {type: 'click', target, count}, a control clicked or tapped;
// {type: 'key', target, key, ctrlKey, shiftKey, altKey, metaKey}; or
// {type: 'text', text, drop}, text pasted or dropped into the count box, or a
// cut one ('' in place of the selection). `native` marks input whose browser's
// part is done already: what came before this script, or came while the window
// was free; its click brings the count the box held then.
const waiting = [];
const windowBusy = () => !core || running || waiting.length > 0;
const controlOf = (element) => element.closest?.('button, input, [role=checkbox]') ?? null;

// A message box that came of waiting input takes what waits after it once
// its OK has the focus, as the desktop's takes the keys that wait.
const messageBoxComing = () => messageBox && !messageBox.contains(document.activeElement);
function takeWaitingInput() {
  while (core && !running && !messageBoxComing() && waiting.length)
    take(waiting.shift());
}

function take(input) {
  if (input.type === 'click') {
    takeClick(input);
  } else if (input.type === 'key') {
    takeKey(input);
  } else {
    if (input.drop)
      countBox.focus({ preventScroll: true });
    if (document.activeElement === countBox)
      typeIntoCount(input.text);
  }
}

function takeClick({ target, count, native }) {
  // Under the message box, as the desktop's modal box keeps a click from the window.
  if (!target.isConnected || (messageBox && !messageBox.contains(target)))
    return;
  if (!native) {
    target.focus({ preventScroll: true });
    if (target === countBox)
      countBox.setSelectionRange(countBox.value.length, countBox.value.length);
  }
  const suit = suitButtons.indexOf(target);
  const rank = rankButtons.indexOf(target);
  const card = cards.indexOf(target);
  if (messageBox?.contains(target))
    dismissMessage();
  else if (suit >= 0)
    toggleSuit(suit);
  else if (rank >= 0)
    toggleRank(rank);
  else if (card >= 0)
    toggleCard(card);
  else if (target === allButton)
    toggleAll();
  else if (target === runButton)
    startRun(count ?? countBox.value);
}

// Whether the window took the key; one it leaves is the browser's.
function takeKey(input) {
  const { key, ctrlKey, shiftKey, altKey, metaKey, native } = input;
  if (altKey || metaKey)
    return false;
  // A key on a card goes to the card the keys before it have moved to, as it would have then.
  const focused = document.activeElement;
  const target = !native || (cards.includes(input.target) && cards.includes(focused)) ? focused : input.target;
  if (messageBox) {
    if (key === 'Escape' || (!native && (key === ' ' || key === 'Enter') && messageBox.contains(target))) {
      dismissMessage();
      return true;
    }
    // The box's one stop keeps the focus; what the window's controls would take goes nowhere.
    return key === 'Tab' || !messageBox.contains(target);
  }
  const card = cards.indexOf(target);
  if (card >= 0) {
    if (key === ' ')
      toggleCard(card);
    else if (!moveInGrid(card, key, ctrlKey))
      return false;
    return true;
  }
  // A letter or digit on a row's or column's button names one card of it.
  const suit = suitButtons.indexOf(target);
  const rank = rankButtons.indexOf(target);
  if ((suit >= 0 || rank >= 0) && !ctrlKey && /^[0-9a-z]$/i.test(key)) {
    const named = core.card_of_key(suit, rank, key.charCodeAt(0));
    if (named >= 0)
      toggleCard(named);
    return true;
  }
  if (native)
    return false;
  // What the browser would have done with the key, had it come while the window was free.
  if (key === 'Tab')
    moveFocus(shiftKey ? -1 : 1);
  else if (target === countBox)
    editCount(input);
  else if ((key === ' ' || key === 'Enter') && target?.matches('button'))
    takeClick({ target, native: true });
  return true;
}

// Tab's stops in the window's focus order, round from the last to the first as on the desktop.
function moveFocus(step) {
  const stops = [...windowElement.querySelectorAll('button, input, [tabindex="0"]')];
  const at = stops.indexOf(document.activeElement);
  const next = stops[at < 0 ? (step > 0 ? 0 : stops.length - 1) : (at + step + stops.length) % stops.length];
  next.focus({ preventScroll: true });
  if (next === countBox)
    countBox.select();
}

function typeIntoCount(typed) {
  const { selectionStart: start, selectionEnd: end, value, maxLength } = countBox;
  countBox.setRangeText(typed.slice(0, Math.max(0, maxLength - value.length + end - start)), start, end, 'end');
}

// The count box's own keys: characters, deleting, the caret and the selection.
function editCount({ key, ctrlKey, shiftKey }) {
  const { selectionStart: start, selectionEnd: end, selectionDirection, value } = countBox;
  if (ctrlKey) {
    if (key.toLowerCase() === 'a')
      countBox.select();
    return;
  }
  if ([...key].length === 1) {
    typeIntoCount(key);
    return;
  }
  if (key === 'Backspace' || key === 'Delete') {
    if (start === end)
      countBox.setRangeText('', key === 'Backspace' ? Math.max(0, start - 1) : start, Math.min(value.length, end + 1));
    else
      typeIntoCount('');
    countBox.setSelectionRange(countBox.selectionStart, countBox.selectionStart);
    return;
  }
  const anchor = selectionDirection === 'backward' ? end : start;
  const caret = selectionDirection === 'backward' ? start : end;
  const moved = { ArrowLeft: caret - 1, ArrowRight: caret + 1, Home: 0, End: value.length, ArrowUp: 0,
                  ArrowDown: value.length }[key];
  if (moved === undefined)
    return;
  let to = Math.min(value.length, Math.max(0, moved));
  if (shiftKey) {
    countBox.setSelectionRange(Math.min(anchor, to), Math.max(anchor, to), to < anchor ? 'backward' : 'forward');
    return;
  }
  if (start !== end && (key === 'ArrowLeft' || key === 'ArrowRight'))
    to = key === 'ArrowLeft' ? start : end;
  countBox.setSelectionRange(to, to);
}

// The grid's cards: one stop of Tab, on the card last focused; the arrow
// keys by one card, Home and End to the row's ends (with Ctrl, the grid's).
function rovingStop(card) {
  cards.forEach((element, i) => { element.tabIndex = i === card ? 0 : -1; });
}
function moveInGrid(card, key, ctrl) {
  const { ranks, suits } = description;
  let row = Math.floor(card / ranks);
  let column = card % ranks;
  switch (key) {
    case 'ArrowLeft': column = Math.max(0, column - 1); break;
    case 'ArrowRight': column = Math.min(ranks - 1, column + 1); break;
    case 'ArrowUp': row = Math.max(0, row - 1); break;
    case 'ArrowDown': row = Math.min(suits - 1, row + 1); break;
    case 'Home': column = 0; if (ctrl) row = 0; break;
    case 'End': column = ranks - 1; if (ctrl) row = suits - 1; break;
    default: return false;
  }
  rovingStop(row * ranks + column);
  cards[row * ranks + column].focus();
  return true;
}
grid.addEventListener('focusin', (event) => {
  const card = cards.indexOf(event.target);
  if (card >= 0)
    rovingStop(card);
});

// What came before this script, in the order it came.
for (const { event, count } of window.velkaroEarlyInput()) {
  if (!windowElement.contains(event.target))
    continue;
  const { key, ctrlKey, shiftKey, altKey, metaKey } = event;
  const target = controlOf(event.target);
  if (event.type !== 'click')
    waiting.push({ type: 'key', target: event.target, key, ctrlKey, shiftKey, altKey, metaKey, native: true });
  else if (target)
    waiting.push({ type: 'click', target, count, native: true });
}
delete window.velkaroEarlyInput;

const stop = (event) => {
  event.preventDefault();
  event.stopImmediatePropagation();
};
windowElement.addEventListener('click', (event) => {
  const target = controlOf(event.target);
  if (!windowBusy()) {
    if (target)
      takeClick({ target, count: countBox.value, native: true });
  } else {
    stop(event);
    if (target)
      waiting.push({ type: 'click', target });
  }
}, true);
windowElement.addEventListener('keydown', (event) => {
  const { key, ctrlKey, shiftKey, altKey, metaKey } = event;
  const input = { type: 'key', key, ctrlKey, shiftKey, altKey, metaKey };
  if (!windowBusy()) {
    if (takeKey({ ...input, target: event.target, native: true }))
      event.preventDefault();
  } else if (!(ctrlKey || altKey || metaKey) || (ctrlKey && key.toLowerCase() === 'a')) {
    // The browser's own shortcuts stay the browser's, and the clipboard's keys
    // go on to the clipboard's events, which wait in their turn.
    stop(event);
    waiting.push(input);
  }
}, true);
// A press moves neither the focus nor the caret, and a key released clicks
// no button, while the window is busy; under the message box, nothing
// but its OK takes them.
for (const type of ['pointerdown', 'mousedown', 'keyup', 'beforeinput']) {
  windowElement.addEventListener(type, (event) => {
    if (windowBusy() || (messageBox && !messageBox.contains(event.target)))
      stop(event);
  }, true);
}

// A text field holds no line break: a browser drops a pasted one, or makes
// it a space, where the desktop's box keeps it, and a count broken across
// lines would be read otherwise than there. A tab stands in for each: the
// count's conversion takes both as blanks at its ends and refuses both
// inside, naming them alike.
const withoutLineBreaks = (pasted) => pasted.replace(/[\r\n]/g, '\t');
// A paste while the window is busy goes wherever the focus is then, before
// the input waiting ahead of it has put it there: the pasted text waits too,
// for the count box if it has the focus by its turn.
windowElement.addEventListener('paste', (event) => {
  const pasted = event.clipboardData?.getData('text/plain') ?? '';
  if (windowBusy()) {
    stop(event);
    waiting.push({ type: 'text', text: withoutLineBreaks(pasted) });
  } else if (event.target === countBox && /[\r\n]/.test(pasted)) {
    event.preventDefault();
    typeIntoCount(withoutLineBreaks(pasted));
  }
}, true);
windowElement.addEventListener('cut', (event) => {
  if (!windowBusy() || document.activeElement !== countBox)
    return;
  // On the clipboard at once; out of the box in its turn.
  const { selectionStart: start, selectionEnd: end, value } = countBox;
  event.clipboardData.setData('text/plain', value.slice(start, end));
  stop(event);
  waiting.push({ type: 'text', text: '' });
}, true);
countBox.addEventListener('drop', (event) => {
  if (!windowBusy())
    return;
  stop(event);
  waiting.push({ type: 'text', text: withoutLineBreaks(event.dataTransfer?.getData('text/plain') ?? ''), drop: true });
});
