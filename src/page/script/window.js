// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
//
// The page's window at work. The elements are the window's controls, as the
// page arrives with them; what they do (the marks, the draw, the counts and
// the count's refusal, and what a screen reader hears of them) comes from the
// program's core, compiled to WebAssembly, which this script loads and asks
// after each click or key. This part: the window's controls, and the note that
// stands in its place where it cannot open.
const html = document.documentElement;
const windowElement = document.getElementById('window');
const note = document.getElementById('note');
const control = (name) => windowElement.querySelector(`[data-name="${name}"]`);
const elements = (array, count) => Array.from({ length: count }, (_, i) => control(`${array}(${i})`));
// The window's make-up as its description gives it, written in by the build.
const description = @WINDOW_DATA@;
const suitButtons = elements('Suit', description.suits);
const rankButtons = elements('Number', description.ranks);
const cards = elements('Card', description.suits * description.ranks);
const allButton = control('All');
const countBox = control('Text1');
const runButton = control('SSCommand1');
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
