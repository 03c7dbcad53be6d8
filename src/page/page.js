// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
//
// The page's window at work. The elements are the window's controls, as the
// page arrives with them; what they do (the marks, the draw, the counts and
// the count's refusal, and what a screen reader hears of them) comes from the
// program's core, compiled to WebAssembly, which this script loads and asks
// after each click or key. What the pupil does before the core has loaded
// waits for it, in order.
'use strict';

(() => {
  const html = document.documentElement;
  const windowElement = document.getElementById('window');
  const note = document.getElementById('note');
  const announcement = document.getElementById('announcement');
  const control = (name) => windowElement.querySelector(`[data-name="${name}"]`);
  const elements = (array, count) => Array.from({ length: count }, (_, i) => control(`${array}(${i})`));
  const suitButtons = elements('Suit', 4);
  const rankButtons = elements('Number', 13);
  const cards = elements('Card', 52);
  const allButton = control('All');
  const countBox = control('Text1');
  const runButton = control('SSCommand1');
  const results = ['TrialLabel', 'HitLabel', 'ProbText'].map(control); // in the core's order
  const grid = windowElement.querySelector('[role=grid]');

  // What keeps the window from opening, said to the pupil where it would be.
  const close = (text) => {
    note.textContent = text;
    note.hidden = false;
    html.classList.add('closed');
  };
  if (typeof WebAssembly !== 'object') {
    close('Velkaro を開けません: このブラウザーでは WebAssembly が使えません。'
          + 'WebAssembly を有効にするか、ほかのブラウザーで開いてください。');
    return;
  }

  let core = null;
  let memory = null;
  const waiting = [];
  const withCore = (action) => (core ? action() : waiting.push(action));
  const decoder = new TextDecoder('utf-16le');
  const text = (pointer, length) => decoder.decode(new Uint16Array(memory.buffer, pointer, length));
  const lastText = (pointer) => text(pointer, core.text_length());

  // A sentence said again is news too: a screen reader speaks a live region
  // only when its text changes.
  const announce = (sentence) => {
    announcement.textContent = announcement.textContent === sentence ? `${sentence}\u00a0` : sentence;
  };

  // A result label draws each character in a cell of its own, as wide as its
  // advance in whole pixels, so that a digit looks the same wherever it stands.
  const showCaption = (label, caption) => {
    label.replaceChildren(...Array.from(caption, (character) => {
      const cell = document.createElement('span');
      cell.className = `c${character.charCodeAt(0)}`;
      cell.textContent = character;
      return cell;
    }));
  };
  // What the core last wrote, put on screen where it changed.
  const shownColours = cards.map((card) => card.style.color);
  const shownCaptions = results.map((label) => label.textContent);
  results.forEach((label, i) => showCaption(label, shownCaptions[i]));
  const cssColour = (bgr) => `rgb(${bgr & 0xff}, ${(bgr >> 8) & 0xff}, ${(bgr >> 16) & 0xff})`;
  function paint() {
    for (let card = 0; card < cards.length; ++card) {
      const colour = cssColour(core.card_colour(card));
      if (colour !== shownColours[card])
        cards[card].style.color = shownColours[card] = colour;
    }
    for (let label = 0; label < results.length; ++label) {
      const caption = text(core.caption(label), core.caption_length(label));
      if (caption !== shownCaptions[label])
        showCaption(results[label], shownCaptions[label] = caption);
    }
  }

  function toggled(announcementOf) {
    paint();
    cards.forEach((card, i) => card.setAttribute('aria-checked', String(!!core.is_marked(i))));
    announce(lastText(announcementOf()));
  }
  const toggleSuit = (suit) => withCore(() => { core.toggle_suit(suit); toggled(() => core.line_announcement(suit, -1)); });
  const toggleRank = (rank) => withCore(() => { core.toggle_rank(rank); toggled(() => core.line_announcement(-1, rank)); });
  const toggleAll = () => withCore(() => { core.toggle_all(); toggled(() => core.line_announcement(-1, -1)); });
  const toggleCard = (card) => withCore(() => { core.toggle_card(card); toggled(() => core.card_announcement(card)); });

  // A run gives the display back once per frame, with as many trials in
  // between as the desktop paints in that time (it paints every trial, some
  // 32767 in 0.41 s), so that the counts are seen to settle as there; a slow
  // machine runs fewer, for at most most of a 60 Hz frame. As on the desktop,
  // nothing takes input until the run ends.
  let running = false;
  const TrialsPerMillisecond = 80;
  const SliceMilliseconds = 14;
  const TrialsPerClockReading = 16;
  let previousFrame = 0;
  function runSlice(now) {
    const trials = Math.max(1, Math.round((now - previousFrame) * TrialsPerMillisecond));
    previousFrame = now;
    const end = performance.now() + SliceMilliseconds;
    let trialsRemain = true;
    for (let trial = 1; trialsRemain && trial <= trials; ++trial) {
      trialsRemain = !!core.run_next_trial();
      if (trial % TrialsPerClockReading === 0 && performance.now() >= end)
        break;
    }
    paint();
    if (trialsRemain) {
      requestAnimationFrame(runSlice);
    } else {
      running = false;
      announce(lastText(core.results_announcement()));
    }
  }
  const startRun = () => withCore(() => {
    if (running || messageBox)
      return;
    const count = countBox.value;
    const room = new Uint16Array(memory.buffer, core.count_text(count.length), count.length);
    for (let i = 0; i < count.length; ++i)
      room[i] = count.charCodeAt(i);
    // A refused count brings the message box, from inside this call.
    if (core.start_run()) {
      running = true;
      const now = performance.now();
      previousFrame = now - 1000 / 60;
      runSlice(now);
    }
  });

  // The refused count's message box: modal, its OK focused, the focus back
  // where it was once it closes.
  let messageBox = null;
  function showMessage(message) {
    const returnTo = document.activeElement;
    messageBox = document.createElement('div');
    messageBox.className = 'message-box';
    messageBox.setAttribute('role', 'alertdialog');
    messageBox.setAttribute('aria-modal', 'true');
    messageBox.setAttribute('aria-labelledby', 'message-title');
    messageBox.setAttribute('aria-describedby', 'message-text');
    const title = document.createElement('h2');
    title.id = 'message-title';
    title.textContent = 'Velkaro';
    const sentence = document.createElement('p');
    sentence.id = 'message-text';
    sentence.textContent = message;
    const ok = document.createElement('button');
    ok.type = 'button';
    ok.className = 'button';
    ok.textContent = 'OK';
    messageBox.append(title, sentence, ok);
    const under = [...windowElement.children];
    for (const element of under)
      element.inert = true;
    windowElement.append(messageBox);
    const dismiss = () => {
      messageBox.remove();
      messageBox = null;
      for (const element of under)
        element.inert = false;
      (returnTo && windowElement.contains(returnTo) ? returnTo : runButton).focus({ preventScroll: true });
    };
    ok.addEventListener('click', dismiss);
    messageBox.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') {
        event.preventDefault();
        dismiss();
      }
    });
    ok.focus({ preventScroll: true });
  }

  // The clicks: each control's, from the mouse, a tap, Space or Enter alike.
  // None comes during a run (the guard below holds it) or from under the message box (inert).
  function onClick(event) {
    const target = event.target.closest('button, [role=checkbox]');
    const suit = suitButtons.indexOf(target);
    const rank = rankButtons.indexOf(target);
    const card = cards.indexOf(target);
    if (suit >= 0)
      toggleSuit(suit);
    else if (rank >= 0)
      toggleRank(rank);
    else if (card >= 0)
      toggleCard(card);
    else if (target === allButton)
      toggleAll();
    else if (target === runButton)
      startRun();
  }

  // Nothing but the run takes input while it goes on.
  for (const type of ['keydown', 'beforeinput', 'paste', 'cut', 'drop', 'pointerdown', 'click']) {
    windowElement.addEventListener(type, (event) => {
      if (running) {
        event.preventDefault();
        event.stopImmediatePropagation();
      }
    }, true);
  }

  // The grid's cards: one stop of Tab, on the card last focused; the arrow
  // keys by one card, Home and End to the row's ends (with Ctrl, the grid's).
  const rowOf = (card) => Math.floor(card / 13);
  function rovingStop(card) {
    cards.forEach((element, i) => { element.tabIndex = i === card ? 0 : -1; });
  }
  function moveInGrid(card, key, ctrl) {
    let row = rowOf(card);
    let column = card % 13;
    switch (key) {
      case 'ArrowLeft': column = Math.max(0, column - 1); break;
      case 'ArrowRight': column = Math.min(12, column + 1); break;
      case 'ArrowUp': row = Math.max(0, row - 1); break;
      case 'ArrowDown': row = Math.min(3, row + 1); break;
      case 'Home': column = 0; if (ctrl) row = 0; break;
      case 'End': column = 12; if (ctrl) row = 3; break;
      default: return false;
    }
    rovingStop(row * 13 + column);
    cards[row * 13 + column].focus();
    return true;
  }
  grid.addEventListener('focusin', (event) => {
    const card = cards.indexOf(event.target);
    if (card >= 0)
      rovingStop(card);
  });

  function onKeydown(event) {
    if (event.altKey || event.metaKey)
      return;
    const card = cards.indexOf(event.target);
    if (card >= 0) {
      if (event.key === ' ')
        toggleCard(card);
      else if (!moveInGrid(card, event.key, event.ctrlKey))
        return;
      event.preventDefault();
      return;
    }
    // A letter or digit on a row's or column's button names one card of it.
    const suit = suitButtons.indexOf(event.target);
    const rank = rankButtons.indexOf(event.target);
    if ((suit < 0 && rank < 0) || event.ctrlKey || !/^[0-9a-z]$/i.test(event.key))
      return;
    withCore(() => {
      const named = core.card_of_key(suit, rank, event.key.charCodeAt(0));
      if (named >= 0)
        toggleCard(named);
    });
    event.preventDefault();
  }
  windowElement.addEventListener('click', onClick);
  windowElement.addEventListener('keydown', onKeydown);
  // What came before this script, in the order it came. A key on a card goes
  // to the card the keys before it have moved to, as it would have then.
  const earlyInput = window.velkaroEarlyInput();
  delete window.velkaroEarlyInput;
  for (const event of earlyInput) {
    if (!windowElement.contains(event.target))
      continue;
    if (event.type === 'click') {
      onClick(event);
    } else if (cards.includes(event.target) && cards.includes(document.activeElement)) {
      const { key, ctrlKey, altKey, metaKey } = event;
      onKeydown({ key, ctrlKey, altKey, metaKey, target: document.activeElement, preventDefault: () => {} });
    } else {
      onKeydown(event);
    }
  }

  // A text field holds no line break: a browser drops a pasted one, or makes
  // it a space, where the desktop's box keeps it, and a count broken across
  // lines would be read otherwise than there. A tab stands in for each: the
  // count's conversion takes both as blanks at its ends and refuses both
  // inside, naming them alike.
  countBox.addEventListener('paste', (event) => {
    const pasted = event.clipboardData?.getData('text/plain');
    if (!pasted || !/[\r\n]/.test(pasted))
      return;
    event.preventDefault();
    countBox.setRangeText(pasted.replace(/[\r\n]/g, '\t').slice(0, countBox.maxLength), countBox.selectionStart,
                          countBox.selectionEnd, 'end');
    countBox.dispatchEvent(new Event('input', { bubbles: true }));
  });

  // Inside another site's page the window scales to fit its frame, as a phone
  // shows it; on its own page it keeps its size, and the browser's zoom its own.
  if (window.top !== window.self) {
    const main = document.querySelector('main');
    const [width, height] = [main.scrollWidth, main.scrollHeight];
    const fit = () => {
      const scale = Math.min(1, innerWidth / width, innerHeight / height);
      main.style.zoom = scale < 1 ? String(scale) : '';
    };
    addEventListener('resize', fit);
    fit();
  }

  suitButtons[0].focus({ preventScroll: true });

  // Once the core runs, the browser keeps the page's files in the background
  // for visits without the network. Where it cannot (a page from disk, over
  // plain HTTP from another host, service workers turned off), the page works
  // as it does without, and says nothing.
  const keepForOffline = () => {
    if (!/^https?:$/.test(location.protocol) || !navigator.serviceWorker)
      return;
    navigator.serviceWorker.register('service-worker.js', { updateViaCache: 'none' })
      // A later visit also asks for a new release, as a browser may not.
      .then((registration) => registration.active && registration.update())
      .catch(() => {});
  };

  (async () => {
    const missing = 'Velkaro を開けません: ページのファイル velkaro.wasm が見つかりません。'
                    + 'ページのフォルダーをそのまま置き直してください。';
    try {
      const response = await fetch('velkaro.wasm').catch(() => null);
      if (!response || !response.ok) {
        close(missing);
        return;
      }
      // Compiled while it downloads; where a server names it otherwise than
      // application/wasm, once it has.
      const module = await WebAssembly.compileStreaming(response.clone())
        .catch(async () => WebAssembly.compile(await response.arrayBuffer()));
      const imports = {
        page: { report_error: (pointer, length) => showMessage(text(pointer, length)) },
        // The memory grew: the script reads it afresh at every call anyway.
        env: { emscripten_notify_memory_growth: () => {} },
      };
      const { exports } = await WebAssembly.instantiate(module, imports);
      memory = exports.memory;
      exports._initialize();
      exports.start(crypto.getRandomValues(new Uint32Array(1))[0]);
      core = exports;
      for (const action of waiting.splice(0))
        action();
      keepForOffline();
    } catch (error) {
      close(`Velkaro を開始できませんでした: ${error.message || error}`);
    }
  })();
})();
